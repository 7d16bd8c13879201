// Hot spots: how they are drawn and which one a point on the screen hits.
#pragma once

#include <cstdint>

#include "core/defs_state.h"
#include "core/runtime_fwd.h"
#include "core/seen_state.h"

namespace slate::windows {

// Draws hot spot k of the window in its slot: a box in the window's colours or its image of
// list 3 by its look, then, once it is marked, its mark's tone and image. Silent hot spots only
// beep; a window whose C mark image is negative never draws its hot spots. Numbers outside the
// table draw nothing. True when a mark was shown (its tone sounded).
bool DrawHotSpot(Runtime& rt, std::int16_t window, std::uint8_t k);
// The screen boxes of the window's counted hot spots, in their order; none for no window.
seen::BoxList HotSpotBoxes(const Runtime& rt, std::int16_t window);
// The first of the window's counted hot spots whose box, placed in the window's slot, holds the
// point; 0 when none does.
std::uint8_t HotSpotAt(const Runtime& rt, const defs::WindowDef& w, std::int16_t x, std::int16_t y);

}  // namespace slate::windows
