// The numbered exercise: a question whose answers are marked and commented as picked.
#pragma once

#include <string_view>

namespace slate {
struct Runtime;
}

namespace slate::engines {

void RunNumberedExercise(Runtime& rt, std::string_view prefix);

}  // namespace slate::engines
