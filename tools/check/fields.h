// The checker's reading of a command line's keyword and fields as the player reads them: fields
// that land elsewhere than the author meant, fields read as numbers that are none, and markers
// followed by letters that are no command.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "defs/lines.h"

namespace slate::check {

// A problem of a line's fields: the finding's message and the column (from 1) in the line it
// points at, 0 for the whole line.
struct FieldProblem {
  std::string message;
  int column = 0;
};

// What is wrong with the positional fields of the command line `c` classifies, as the player
// reads them: one for each problem, none for a line without a command.
std::vector<FieldProblem> FieldProblems(std::string_view line, const defs::Classified& c);

// The length of a command's keyword.
inline constexpr std::size_t kKeywordLength = 3;

// Whether every character of `word` is an ASCII letter, as a keyword's are in any letter case.
bool AllLetters(std::string_view word);

// The three letters after the line's first marker when they look like a command and are none
// (a misspelt or lower-case keyword), or nothing. INC, which the include search reads, is known.
std::optional<std::string> UnknownKeyword(std::string_view line);

// The command a word of three letters is in another letter case ("end" is END), or kPlain.
int CommandInOtherCase(std::string_view word);

// What a marker and a word that is no command are, for a finding that goes on with what the
// player does with the line: "#tex is TEX in lower case, which the player does not know
// (keywords are upper case)" or "#TXE is not a command (commands are upper case)".
std::string NotACommand(std::string_view word);

}  // namespace slate::check
