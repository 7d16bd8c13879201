// The tables of the manual as rows of cells, found by the heading they stand under.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "docs/manual.h"

namespace slate::docs {

using Row = std::vector<std::string>;

// The cells of a table line ("| a | b |"), trimmed; empty for a line that is no table row.
inline Row CellsOf(std::string_view line) {
  Row cells;
  if (line.size() < 2 || line.front() != '|' || line.back() != '|') return cells;
  std::size_t start = 1;
  for (std::size_t bar = line.find('|', start); bar != std::string_view::npos; bar = line.find('|', start)) {
    std::string cell(line.substr(start, bar - start));
    const std::size_t first = cell.find_first_not_of(' ');
    const std::size_t last = cell.find_last_not_of(' ');
    cells.push_back(first == std::string::npos ? std::string() : cell.substr(first, last - first + 1));
    start = bar + 1;
  }
  return cells;
}

// Whether a row is the line under a table's head ("|---|---|").
inline bool IsRule(const Row& row) {
  return !row.empty() && row.front().find_first_not_of('-') == std::string::npos;
}

// The body rows of the first table under the heading whose text begins with `heading`, before
// the next heading; empty when there is none.
inline std::vector<Row> TableUnder(const Manual& m, std::string_view heading) {
  std::vector<Row> rows;
  for (std::size_t k = 0; k < m.headings.size(); ++k) {
    if (m.headings[k].text.rfind(heading, 0) != 0) continue;
    const std::size_t end = k + 1 < m.headings.size() ? static_cast<std::size_t>(m.headings[k + 1].line) : m.lines.size();
    bool in_table = false;
    for (std::size_t i = static_cast<std::size_t>(m.headings[k].line); i < end; ++i) {
      const Row row = CellsOf(m.lines[i]);
      if (row.empty() && in_table) break;
      if (row.empty()) continue;
      if (in_table && !IsRule(row)) rows.push_back(row);
      in_table = true;
    }
    break;
  }
  return rows;
}

// The text between the first pair of backquotes in a cell, or the cell itself.
inline std::string Unquoted(const std::string& cell) {
  const std::size_t open = cell.find('`');
  const std::size_t close = open == std::string::npos ? open : cell.find('`', open + 1);
  if (close == std::string::npos) return cell;
  return cell.substr(open + 1, close - open - 1);
}

}  // namespace slate::docs
