// Placeholder bodies until this file is written.
#include "engines/presentation.h"

#include "shell/runtime.h"

namespace slate::engines {
void RunPresentation([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view entry_name, [[maybe_unused]] std::uint8_t& item) { }
bool HasLasLine([[maybe_unused]] const Runtime& rt, [[maybe_unused]] std::int16_t window) { return {}; }

}  // namespace slate::engines
