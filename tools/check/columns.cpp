// Columns of stored lines and fields, with the player's lead character rule.
#include "check/columns.h"

#include <algorithm>

#include "defs/lines.h"

namespace slate::check {

int ExpandedColumn(std::string_view raw, std::size_t index) {
  if (raw.empty()) return 1;
  const int blanks = std::clamp(static_cast<int>(static_cast<unsigned char>(raw[0])) - defs::kLeadBase, 0,
                                static_cast<int>(defs::kMaxLine));
  const int i = static_cast<int>(index);
  return i < blanks ? 1 : i - blanks + 2;
}

int FieldColumn(std::string_view line, int position) {
  std::size_t i = static_cast<std::size_t>(std::max(position, 0));  // the 0-based index after `position`
  while (i < line.size() && (line[i] == ',' || line[i] == '=')) ++i;
  const std::size_t start = i;
  while (i < line.size() && line[i] == ' ') ++i;
  if (i < line.size() && (line[i] == ',' || line[i] == '=')) i = start;  // a field of blanks
  return static_cast<int>(i) + 1;
}

int NthFieldColumn(std::string_view line, int position, int n) {
  for (int k = 1; k < n; ++k) (void)defs::NextField(line, position);
  return FieldColumn(line, position);
}

}  // namespace slate::check
