// Placeholder bodies until this file is written.
#include "engines/match_exercise.h"

#include "shell/runtime.h"

namespace slate::engines {
void RunMatchExercise([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view prefix) { }
PairPick PickPair([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::int16_t source_window, [[maybe_unused]] std::int16_t dest_window) { return {}; }

}  // namespace slate::engines
