// Finding a window by name: the circular search, the SEE redirections and the missing-window note.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/runtime_fwd.h"

namespace slate::defs {

// One circular pass over the table for exactly `name`: windows start + 1 .. WindowCount, then
// 1 .. start; 0 when none has the name. Reports nothing.
std::int16_t SearchWindows(const Runtime& rt, std::string_view name, std::uint8_t start);
// Index of the window called `name` (first 10 characters), searched circularly after `start`,
// following the SEE lines of windows without a slot; 0 when there is none, which writes a
// `missing` trace line and, in authoring mode, the "NOT FOUND" note on the screen.
std::int16_t LookupWindow(Runtime& rt, std::string_view name, std::uint8_t start);

}  // namespace slate::defs
