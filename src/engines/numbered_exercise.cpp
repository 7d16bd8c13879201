// Placeholder bodies until this file is written.
#include "engines/numbered_exercise.h"

#include "shell/runtime.h"

namespace slate::engines {
void RunNumberedExercise([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view prefix) { }

}  // namespace slate::engines
