// The speaker's three tones: the click of a miss, the beep of a pick, the rising sweep of a mark.
#pragma once

#include <cstdint>

#include "core/runtime_fwd.h"

namespace slate::gfx {

// A 1000 Hz tone of 100 ms, sounded even while the tones are muted.
void ToneClick(Runtime& rt);
// A 250 Hz tone of 100 ms, unless the tones are muted.
void ToneBeep(Runtime& rt);
// A glide through base + 1 .. base + count - 1 Hz, then 100 ms of silence; nothing while muted.
void ToneSweep(Runtime& rt, std::uint16_t count, std::int16_t base);

}  // namespace slate::gfx
