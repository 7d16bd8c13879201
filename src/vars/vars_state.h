// The lesson variables.
#pragma once

#include <array>
#include <cstdint>

namespace slate::vars {

inline constexpr int kVariableCount = 50;

struct VarsState {
  std::array<std::int16_t, kVariableCount + 1> VarTable{};  // 1..50; index 0 unused
};

}  // namespace slate::vars
