// Whether a definitions line is written in UTF-8, as today's editors write Hebrew, rather than in
// the DOS Hebrew code page the player draws: UTF-8 Hebrew draws as other characters.
#pragma once

#include <string_view>

namespace slate::check {

// True when the line holds a Hebrew letter, alef to tav, in UTF-8 (bytes D7 90 to D7 AA) and
// every other byte above 127 is part of a well-formed UTF-8 sequence too (one cut short at the
// line's end, where the reader cuts a long line, aside). The code page's Hebrew letters are
// bytes 80h to 9Ah, which UTF-8 allows only after a lead byte, so a line of them passes only
// when every letter follows a lead byte (such as box drawing), which lesson text does not do.
bool HoldsUtf8Hebrew(std::string_view line);

}  // namespace slate::check
