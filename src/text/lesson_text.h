// Lesson text between UTF-8 (or Windows-1255) in reading order, what editors write, and the
// lessons' code page in the order the player draws it, a whole definitions file at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/bidi.h"

namespace slate::text {

// Where a conversion failed or what it noticed: a line of the input (1-based) and, when it is
// about one character, its column (1-based, in characters); 0 when not.
struct Problem {
  int line = 0;
  int column = 0;
  std::string what;
};

struct Conversion {
  std::string bytes;               // the converted file; meaningless when `error` is set
  std::vector<Problem> error;      // every place the conversion failed, in the order of the file
  std::vector<Problem> notes;      // things the conversion did that the user should know

  bool ok() const { return error.empty(); }
};

// What the text to encode is written in.
enum class SourceEncoding { kUtf8, kWindows1255 };

// Text in reading order to the code page, each drawn text in drawing order, lines ending in CR
// LF. A direction mark (U+200E, U+200F) at the start of a drawn text gives its direction, and
// marks inside steer it; they are not written. Every line that cannot be written is named: a
// character that is not text of the encoding or has no place in the code page, a line longer
// than the player reads, a mark outside drawn text, and a drawn order that would not read back
// as it was written or that would change what its line does for the player.
Conversion EncodeLessonText(std::string_view input, Direction direction,
                            SourceEncoding encoding = SourceEncoding::kUtf8);

// Code-page bytes to UTF-8, each drawn text in reading order, lines ending in LF; lines the
// player never draws (comments, the fields of command lines) keep their order. A text that
// reads back only in the direction its first letter does not give starts with that direction's
// mark, so that encoding the result without a forced direction gives back the same bytes. The
// text ends where the player's reading ends (an end-of-file mark, 1Ah); a text whose drawn
// order no reading gives exactly is turned round as well as it can be and named in the notes.
Conversion DecodeLessonText(std::string_view bytes, Direction direction);

}  // namespace slate::text
