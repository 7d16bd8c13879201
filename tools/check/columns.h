// Where in a line of the file a finding points: the column of a character of a stored line as
// the interpreter expands it, and of a field as the field readers find it.
#pragma once

#include <cstddef>
#include <string_view>

namespace slate::check {

// The column (from 1) of the file's line on which character `index` (from 0) of the stored
// line `raw`, expanded as the interpreter expands it, was written; the blanks that the lead
// character stands for are at the lead character's own column, 1.
int ExpandedColumn(std::string_view raw, std::size_t index);

// The column (from 1) at which the field that NextField reads after `position` begins: its
// first character that is neither a separator nor a blank (one past the line for none).
int FieldColumn(std::string_view line, int position);

// The column (from 1) at which field `n` (from 1) after `position` begins, as FieldColumn.
int NthFieldColumn(std::string_view line, int position, int n);

}  // namespace slate::check
