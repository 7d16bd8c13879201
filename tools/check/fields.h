// The checker's reading of a command line's keyword and fields as the player reads them: fields
// that land elsewhere than the author meant, fields read as numbers that are none, and markers
// followed by letters that are no command.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "defs/lines.h"

namespace slate::check {

// What is wrong with the positional fields of the command line `c` classifies, as the player
// reads them: a finding's message for each problem, none for a line without a command.
std::vector<std::string> FieldProblems(std::string_view line, const defs::Classified& c);

// The three letters after the line's first marker when they look like a command and are none
// (a misspelt or lower-case keyword), or nothing. INC, which the include search reads, is known.
std::optional<std::string> UnknownKeyword(std::string_view line);

}  // namespace slate::check
