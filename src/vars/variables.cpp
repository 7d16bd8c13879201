// The ASS line that sets a lesson variable.
#include "vars/variables.h"

#include "core/runtime.h"
#include "defs/lines.h"

namespace slate::vars {

// The number is cut to its low 8 bits before the range test, so 257 names variable 1.
void SetVariable(Runtime& rt, std::string_view line, int position) {
  const std::int16_t raw = defs::NextNumber(line, position, 1);
  const int n = static_cast<std::uint16_t>(raw) & 0xFF;
  const std::int16_t v = defs::NextNumber(line, position, 0);
  StoreVariable(rt.vars, n, v);
}

}  // namespace slate::vars
