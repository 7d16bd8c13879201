// How findings show the text of a lesson: in double quotes, Hebrew as Hebrew (UTF-8, in reading
// order) and what cannot be seen written out, so that a message names what the author must look
// for in the file.
#pragma once

#include <string>
#include <string_view>

namespace slate::check {

// A name, a field or any text of a line that keeps its reading order in the file (window, file
// and lesson names, fields, conditions), in double quotes: the code page's characters in UTF-8,
// a tab as \t and every other control character as \xNN, and blanks at its end counted after
// the closing quote. Text that is UTF-8 already (a file not yet converted) is shown as it is.
std::string Quote(std::string_view s);

// Text the player draws (a plain line, a BAR title), which the file holds in the order it is
// drawn, left to right: quoted as Quote quotes, in the order it is read.
std::string QuoteDrawn(std::string_view s);

// Whether the text holds one of the code page's Hebrew letters.
bool HoldsHebrew(std::string_view s);

// Whether the character is a control character (a tab among them), which no field reader
// takes for a blank and no reader of a message sees.
bool IsControl(char c);
// The text without its control characters: a name as its author sees it.
std::string WithoutControls(std::string_view s);

}  // namespace slate::check
