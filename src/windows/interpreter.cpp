// Placeholder bodies until this file is written.
#include "windows/interpreter.h"

#include "shell/runtime.h"

namespace slate::windows {
void RunWindow([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::int16_t& index) { }
void RunNamedWindow([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view name) { }

}  // namespace slate::windows
