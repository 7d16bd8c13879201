// Splitting a text into its lines.
#include "platform/files/text_lines.h"

namespace slate::platform {

// Cuts the text into views of the caller's characters, which must outlive the result.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // An unterminated "ab" leaves start at 3, past size 2, so the loop tests with <.
    start = end + 1;
  }
  return lines;
}

}  // namespace slate::platform
