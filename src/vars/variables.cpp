// The ASS line that sets a lesson variable.
#include "vars/variables.h"

#include "core/runtime.h"
#include "defs/command_fields.h"

namespace slate::vars {

void SetVariable(Runtime& rt, std::string_view line, int position) {
  const defs::AssFields ass = defs::ReadAssFields(line, position);
  StoreVariable(rt.vars, ass.variable, ass.value);
}

}  // namespace slate::vars
