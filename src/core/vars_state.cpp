// The lesson variables' start values and the one bound every write of a variable keeps.
#include "core/vars_state.h"

namespace slate::vars {

void ResetVariables(VarsState& vars) {
  vars.VarTable.fill(0);
  vars.VarTable[kLevelVariable] = 3;
  vars.VarTable[10] = 2;
}

void StoreVariable(VarsState& vars, int n, std::int16_t v) {
  if (n >= 1 && n <= kVariableCount) vars.VarTable[static_cast<std::size_t>(n)] = v;
}

}  // namespace slate::vars
