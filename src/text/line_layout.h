// Which characters of a definitions line are text that the player draws, read with the
// player's own line readers, so that text conversion cannot drift from what the player does.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "defs/lines.h"

namespace slate::text {

// Characters [begin, end) of a line.
struct Range {
  std::size_t begin = 0;
  std::size_t end = 0;

  bool operator==(const Range&) const = default;
};

// What the player makes of one (joined) line of a definitions file.
struct LineLayout {
  defs::Classified loader;      // as the loader classifies the line
  int executed = defs::kPlain;  // as the interpreter classifies the stored line, when stored
  bool stored = false;          // kept as a window body line
  std::vector<Range> text;      // the drawn text, in reading order in the source
  bool in_window_after = false; // whether the next line stands inside a window

  // Whether the player makes the same of both lines: classification, storing, text ranges.
  bool SameMeaning(const LineLayout& other) const;
};

// Lays out a line the loader reads with `in_window` set as it is there. The text of a line is
// what the player draws of it: a plain body line after its lead character (as much as the
// interpreter draws of it) and a BAR line's title. Everything else (lines outside windows,
// which the player drops, markers, keywords, numbers, window, file and variable names,
// conditions, and text before a marker) is never drawn and stays as it is.
LineLayout LayOutLine(std::string_view line, bool in_window);

}  // namespace slate::text
