// The 50 numbered lesson variables and the ASS line that sets them.
#include "vars/variables.h"

#include "defs/lines.h"
#include "shell/runtime.h"

namespace slate::vars {

void ResetVariables(Runtime& rt) {
  rt.vars.VarTable.fill(0);
  rt.vars.VarTable[1] = 3;   // the learner's level
  rt.vars.VarTable[10] = 2;
}

// The number is cut to its low 8 bits before the range test, so 257 names variable 1.
void SetVariable(Runtime& rt, std::string_view line, int position) {
  const std::int16_t raw = defs::NextNumber(line, position, 1);
  const int n = static_cast<std::uint16_t>(raw) & 0xFF;
  const std::int16_t v = defs::NextNumber(line, position, 0);
  if (n >= 1 && n <= kVariableCount) rt.vars.VarTable[static_cast<std::size_t>(n)] = v;
}

}  // namespace slate::vars
