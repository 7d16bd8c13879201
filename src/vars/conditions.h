// The condition language of IFI and CON lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/runtime_fwd.h"

namespace slate::vars {

extern const std::array<std::string_view, 7> OperatorTable;  // 1..6; index 0 unused

// Whether the condition (its first 255 characters) holds; name_term_seen tells whether a bare
// window-name term was evaluated and held.
bool EvalCondition(Runtime& rt, std::string_view text, bool& name_term_seen);
// One AND list: true while every term holds, stopping at the first that does not.
bool EvalAllOf(Runtime& rt, std::string_view text, bool& name_term_seen);
// One term: "[" comparison "]", window "@" hot spot, or a bare window name.
bool EvalTerm(Runtime& rt, std::string_view part, bool& name_term_seen);
// A comparison "n op v" as the evaluator splits it: each part at most 10 characters.
struct Comparison {
  std::string variable;  // the left part
  std::string op;        // the operator characters
  std::string value;     // the right part
  int op_index = 0;      // the operator's place in OperatorTable (1..6), 0 for no operator of it
  std::int16_t variable_number = 0;  // the left part read as a number (low 16 bits), 0 when none
  std::int16_t number = 0;           // the right part read likewise
};
// Splits the text between "[" and "]" into the parts of a comparison.
Comparison SplitComparison(std::string_view u);
// Whether the comparison's left part names one of the 50 variables.
bool NamesVariable(const Comparison& c);
// A comparison "n op v" of variable n; false for an unknown operator or n outside 1 to 50.
bool CompareVariable(const Runtime& rt, std::string_view u);
// True when the window does not exist or has been shown.
bool ShownOrMissing(Runtime& rt, std::string_view name);
// Clears the Shown flag of the window found from CurrentWindow - 1 on.
void ForgetShown(Runtime& rt, std::string_view name);
// The part of s before the first occurrence of word (all of s when it does not occur).
std::string TextBefore(std::string_view s, std::string_view word);
// The part of s after the first occurrence of word (empty when it does not occur).
std::string TextAfter(std::string_view s, std::string_view word);

}  // namespace slate::vars
