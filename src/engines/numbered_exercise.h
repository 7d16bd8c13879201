// The numbered exercise: a question whose answers are marked and commented as picked.
#pragma once

#include <string_view>

#include "core/runtime_fwd.h"

namespace slate::engines {

// Runs the question named by `prefix` until it is finished, a window names the next lesson,
// or the side-pick assessment ends it; returns at once when the question window is missing.
void RunNumberedExercise(Runtime& rt, std::string_view prefix);

}  // namespace slate::engines
