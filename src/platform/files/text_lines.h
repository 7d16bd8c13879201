// The lines of the small text files the programs read: input scripts, the settings file, the
// desktop's folder list.
#pragma once

#include <string_view>
#include <vector>

namespace slate::platform {

// The lines of `text`, split at each "\n" and without it: a last line with no "\n" counts, and
// nothing follows a final "\n". Line n of the file is element n - 1.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace slate::platform
