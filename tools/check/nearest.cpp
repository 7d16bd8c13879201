// The edit distance of two names (optimal string alignment), small enough for window names.
#include "check/nearest.h"

#include <algorithm>
#include <vector>

namespace slate::check {

namespace {

constexpr std::size_t kShortName = 4;
constexpr int kShortNameEdits = 1;
constexpr int kLongNameEdits = 2;

}  // namespace

int EditDistance(std::string_view a, std::string_view b) {
  const std::size_t n = a.size(), m = b.size();
  // d[i][j]: the edits between the first i characters of a and the first j of b.
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1, 0));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const int change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);  // two neighbours swapped
      }
    }
  }
  return d[n][m];
}

bool NearEnough(std::string_view a, std::string_view b) {
  const std::size_t shorter = std::min(a.size(), b.size());
  const int allowed = shorter <= kShortName ? kShortNameEdits : kLongNameEdits;
  const int edits = EditDistance(a, b);
  return edits > 0 && edits <= allowed && static_cast<std::size_t>(edits) < shorter;
}

}  // namespace slate::check
