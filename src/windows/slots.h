// Frame slots: clearing a slot and its owners, and the area under a modal window's slot.
#pragma once

#include <cstdint>

#include "core/gfx_state.h"
#include "core/runtime_fwd.h"

namespace slate::windows {

// Fills the slot's box in its colour (or, when that is 0, the colour found just inside its
// top-left corner) and forgets its window; a slot that shows no window is left alone, slot 4
// aside.
void ClearSlot(Runtime& rt, std::uint8_t slot);
// Forgets which window every slot shows, so that each window asked for next is drawn anew.
void ClearSlotOwners(Runtime& rt);
// The screen under the part of the slot's box that lies on the screen (empty for a slot out of
// range or wholly off the screen).
gfx::Image SaveUnderSlot(Runtime& rt, std::uint8_t slot);
// Puts back what SaveUnderSlot took from the same slot, then shows the pointer.
void RestoreUnderSlot(Runtime& rt, std::uint8_t slot, const gfx::Image& saved);

}  // namespace slate::windows
