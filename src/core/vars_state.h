// The lesson variables: fifty numbered signed 16-bit values that ASS lines set and conditions read.
#pragma once

#include <array>
#include <cstdint>

namespace slate::vars {

inline constexpr int kVariableCount = 50;
// Variable 1 holds the learner's level: the engines read its chapter counter, and a review
// request names it.
inline constexpr int kLevelVariable = 1;

struct VarsState {
  std::array<std::int16_t, kVariableCount + 1> VarTable{};  // 1..50; index 0 unused
};

// Puts every variable at its start value: the level 3, variable 10 at 2, the rest 0.
void ResetVariables(VarsState& vars);
// Sets variable n to v; a number outside 1 to 50 names no variable and sets nothing.
void StoreVariable(VarsState& vars, int n, std::int16_t v);
// The learner's level (variable 1).
inline std::int16_t Level(const VarsState& vars) { return vars.VarTable[kLevelVariable]; }

}  // namespace slate::vars
