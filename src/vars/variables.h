// The ASS line, which sets one of the lesson variables.
#pragma once

#include <string_view>

#include "core/runtime_fwd.h"

namespace slate::vars {

// Carries out one ASS line, fields taken from `position` (the line's first "=").
void SetVariable(Runtime& rt, std::string_view line, int position);

}  // namespace slate::vars
