// Placeholder bodies until this file is written.
#include "windows/slots.h"

#include "shell/runtime.h"

namespace slate::windows {
std::int16_t LookupWindow([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view name, [[maybe_unused]] std::uint8_t start) { return {}; }
void ClearSlot([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::uint8_t slot) { }
gfx::Image SaveUnderSlot([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::uint8_t slot) { return {}; }
void RestoreUnderSlot([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::uint8_t slot, [[maybe_unused]] const gfx::Image& saved) { }

}  // namespace slate::windows
