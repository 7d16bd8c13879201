// Text put into the tools' HTML pages.
#pragma once

#include <string>
#include <string_view>

namespace slate::tools {

// UTF-8 text for HTML (and XML): &, <, >, " and ' written as references.
std::string EscapeHtml(std::string_view utf8);

}  // namespace slate::tools
