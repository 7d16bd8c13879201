// The data exercise: a selection window of items, graded checks and a finish step.
#pragma once

#include <string_view>

#include "core/runtime_fwd.h"

namespace slate::engines {

// Runs the exercise named by `prefix` until its finish step or an "x" from an item ends it; it
// returns at once when its selection window cannot be shown.
void RunDataExercise(Runtime& rt, std::string_view prefix);

}  // namespace slate::engines
