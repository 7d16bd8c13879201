// The window interpreter: the one place where a window comes to the screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/runtime_fwd.h"

namespace slate::windows {

// Runs window `index` (nothing for an index that names no window) and returns the window that
// ran last: `index`, or the window an IFI line put in its place.
std::int16_t RunWindow(Runtime& rt, std::int16_t index);
// Looks the window up, flashes its slot (not for modal windows) and runs it.
void RunNamedWindow(Runtime& rt, std::string_view name);

}  // namespace slate::windows
