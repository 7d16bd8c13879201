// Setting and reading the 50 numbered lesson variables.
#pragma once

#include <cstdint>
#include <string_view>

namespace slate {
struct Runtime;
}

namespace slate::vars {

// Start values: variable 1 is 3, variable 10 is 2, the rest 0.
void ResetVariables(Runtime& rt);
// Carries out one ASS line, fields taken from `position` (the line's first "=").
void SetVariable(Runtime& rt, std::string_view line, int position);

}  // namespace slate::vars
