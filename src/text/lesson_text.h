// Lesson text between UTF-8 in reading order (what editors write) and the lessons' code page
// in the order the player draws it, a whole definitions file at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/bidi.h"

namespace slate::text {

// Where a conversion stopped or what it noticed: a line of the input (1-based) and, when it
// is about one character, its column (1-based, in characters); 0 when not.
struct Problem {
  int line = 0;
  int column = 0;
  std::string what;
};

struct Conversion {
  std::string bytes;               // the converted file; meaningless when `error` is set
  std::vector<Problem> error;      // at most one: the conversion failed there
  std::vector<Problem> notes;      // things the conversion did that the user should know

  bool ok() const { return error.empty(); }
};

// UTF-8 text to the code page, each line's text in drawing order, lines ending in CR LF. Fails
// on the first character that is not UTF-8 or has no place in the code page, on a line longer
// than the player reads, and on a line whose drawn order would not read back as it was written.
Conversion EncodeLessonText(std::string_view utf8, Direction direction);

// Code-page bytes to UTF-8, each line's text in reading order, lines ending in LF. The text
// ends where the player's reading ends (an end-of-file mark, 1Ah); a line whose drawn order
// no reading gives exactly is turned round as well as it can be and named in the notes.
Conversion DecodeLessonText(std::string_view bytes, Direction direction);

}  // namespace slate::text
