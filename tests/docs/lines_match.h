// Lines as the manual shows them against the lines a program wrote: a line "..." in the
// manual stands for any number of lines left out, every other line must be there as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace slate::docs {

// The manual's mark for lines left out.
inline constexpr std::string_view kLeftOut = "...";

// Whether `actual` from index a on is `expected` from index e on.
inline bool MatchFrom(const std::vector<std::string>& expected, std::size_t e, const std::vector<std::string>& actual,
                      std::size_t a) {
  if (e == expected.size()) return a == actual.size();
  if (expected[e] == kLeftOut) {
    // The gap takes as few lines as it can, then one more at a time.
    for (std::size_t skip = a; skip <= actual.size(); ++skip) {
      if (MatchFrom(expected, e + 1, actual, skip)) return true;
    }
    return false;
  }
  return a < actual.size() && expected[e] == actual[a] && MatchFrom(expected, e + 1, actual, a + 1);
}

// Whether the lines written are the lines shown, gaps and all.
inline bool LinesMatch(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
  return MatchFrom(expected, 0, actual, 0);
}

// The lines one under the other, for a failure message.
inline std::string Listed(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "    " + l + "\n";
  return out;
}

}  // namespace slate::docs
