// Frame slots and window look-up by name.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/gfx_state.h"

namespace slate {
struct Runtime;
}

namespace slate::windows {

// Index of the window called `name` (first 10 characters), searched circularly after
// `start`, following SEE redirections; 0 when there is none.
std::int16_t LookupWindow(Runtime& rt, std::string_view name, std::uint8_t start);
void ClearSlot(Runtime& rt, std::uint8_t slot);
// Forgets which window every slot shows, so that each window asked for next is drawn anew.
void ClearSlotOwners(Runtime& rt);
gfx::Image SaveUnderSlot(Runtime& rt, std::uint8_t slot);
void RestoreUnderSlot(Runtime& rt, std::uint8_t slot, const gfx::Image& saved);

}  // namespace slate::windows
