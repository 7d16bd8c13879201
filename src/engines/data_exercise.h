// The data exercise: a selection window of items, graded checks and a finish step.
#pragma once

#include <string_view>

namespace slate {
struct Runtime;
}

namespace slate::engines {

void RunDataExercise(Runtime& rt, std::string_view prefix);

}  // namespace slate::engines
