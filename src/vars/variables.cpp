// Placeholder bodies until this file is written.
#include "vars/variables.h"

#include "shell/runtime.h"

namespace slate::vars {
void ResetVariables([[maybe_unused]] Runtime& rt) { }
void SetVariable([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view line, [[maybe_unused]] int position) { }

}  // namespace slate::vars
