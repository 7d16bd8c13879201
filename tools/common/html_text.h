// Text put into the tools' HTML pages and XML files.
#pragma once

#include <string>
#include <string_view>

namespace slate::tools {

// UTF-8 text for HTML (and XML): &, <, >, " and ' written as references.
std::string EscapeHtml(std::string_view utf8);

// Bytes as UTF-8 that HTML and XML take: each well-formed character as it is, a control
// character other than a tab, or any byte that begins no well-formed character, as U+FFFD.
std::string Utf8(std::string_view bytes);

// A lesson's text as the player draws it (the lessons' code page, drawing order) in UTF-8 in
// reading order, as the learner reads it.
std::string LessonText(std::string_view player_bytes);

}  // namespace slate::tools
