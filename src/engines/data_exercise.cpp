// Placeholder bodies until this file is written.
#include "engines/data_exercise.h"

#include "shell/runtime.h"

namespace slate::engines {
void RunDataExercise([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view prefix) { }

}  // namespace slate::engines
