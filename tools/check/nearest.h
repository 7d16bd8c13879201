// How near two window names are, to name the one an author most likely meant.
#pragma once

#include <string_view>

namespace slate::check {

// The number of one-character edits that turn `a` into `b`: a character put in, taken out or
// changed, or two neighbours swapped ("M1AY1" and "M1YA1" are one edit apart).
int EditDistance(std::string_view a, std::string_view b);

// Whether `b` is near enough to `a` to be taken for a slip of the keyboard: one edit for names
// of up to four characters, two for longer ones, never all of a name.
bool NearEnough(std::string_view a, std::string_view b);

}  // namespace slate::check
