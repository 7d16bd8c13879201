// Whether a definitions file is written in UTF-8, as today's editors write Hebrew, or in the
// Windows Hebrew code page (1255), rather than in the DOS Hebrew code page the player draws:
// Hebrew in either draws as other characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace slate::check {

// True when the line holds a Hebrew letter, alef to tav, in UTF-8 (bytes D7 90 to D7 AA) and
// every other byte above 127 is part of a well-formed UTF-8 sequence too (one cut short at the
// line's end, where the reader cuts a long line, aside). The code page's Hebrew letters are
// bytes 80h to 9Ah, which UTF-8 allows only after a lead byte, so a line of them passes only
// when every letter follows a lead byte (such as box drawing), which lesson text does not do.
bool HoldsUtf8Hebrew(std::string_view line);

// The column (from 1, in UTF-8 characters, as an editor counts them) of the first UTF-8 Hebrew
// letter of a line that HoldsUtf8Hebrew.
int Utf8HebrewColumn(std::string_view line);

// Whether a file holds none of the code page's letters (bytes 80h to 9Ah): then runs of bytes
// E0h to FAh are Hebrew in Windows-1255, whose letters lie there, and draw as other characters.
bool FreeOfCodePageLetters(std::span<const std::uint8_t> bytes);

// Where the line's first run of two or more Windows-1255 letters (bytes E0h to FAh) begins
// (from 0), or nothing.
std::optional<std::size_t> Windows1255Run(std::string_view line);

}  // namespace slate::check
