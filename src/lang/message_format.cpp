// Filling in the directives of a message.
#include "lang/message_format.h"

#include <vector>

namespace slate::lang {

namespace {

// Zero is left out because positions count from 1: "%0$s" stays as text, and subtracting '1' below
// cannot wrap.
bool IsDigit(char c) { return c >= '1' && c <= '9'; }
bool IsConversion(char c) { return c == 's' || c == 'd' || c == 'u' || c == 'c'; }

}  // namespace

std::string FormatMessage(std::string_view pattern, std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> given(args);
  std::string out;
  out.reserve(pattern.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 >= pattern.size()) {
      out += pattern[i];
      continue;
    }
    if (pattern[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // "%N$s": the Nth argument; "%s": the next one.
    std::size_t end = i + 1;
    // The position is a single digit, so "%10$s" finds no '$' after the 1 and stays as written.
    const bool numbered = end + 1 < pattern.size() && IsDigit(pattern[end]) && pattern[end + 1] == '$';
    const std::size_t index = numbered ? static_cast<std::size_t>(pattern[end] - '1') : next;
    if (numbered) end += 2;
    if (end < pattern.size() && IsConversion(pattern[end]) && index < given.size()) {
      out += given[index];
      // A numbered directive leaves `next` alone: "%2$s %s" with a and b gives "b a".
      if (!numbered) ++next;
      i = end;
      continue;
    }
    // Only the '%' is copied here; later passes copy the rest of the directive as plain text.
    out += pattern[i];
  }
  return out;
}

}  // namespace slate::lang
