// The presentation engine: a walk through windows linked by CHA lines, counted by chapter.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/runtime_fwd.h"

namespace slate::engines {

// Walks from the window `entry_name` by the CHA lines of the hot spots picked until an "X"
// ends it; LAS windows count their chapter as completed. item 0 makes a free presentation;
// item n holds it to chapter n until that chapter is completed, and is 0 again once it is.
// A missing window, an Esc from the wait or a CHA line naming another lesson ends the run early.
void RunPresentation(Runtime& rt, std::string_view entry_name, std::uint8_t& item);
// Whether any of the window's stored lines is a LAS line; false for no window.
bool HasLasLine(const Runtime& rt, std::int16_t window);

}  // namespace slate::engines
