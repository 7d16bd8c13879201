// Placeholder bodies until this file is written.
#include "input/pick.h"

#include "shell/runtime.h"

namespace slate::input {
void WaitForPick([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::int16_t window, [[maybe_unused]] bool& toolbar_picked, [[maybe_unused]] std::uint8_t& hot_spot, [[maybe_unused]] std::uint8_t& button, [[maybe_unused]] ButtonSet end_buttons) { }
std::uint8_t ToolbarButtonAt([[maybe_unused]] const Runtime& rt, [[maybe_unused]] std::int16_t x, [[maybe_unused]] std::int16_t y, [[maybe_unused]] bool& on_toolbar) { return {}; }
void ShowReminder([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view name) { }
bool PointInBox([[maybe_unused]] std::int16_t x, [[maybe_unused]] std::int16_t y, [[maybe_unused]] std::int16_t x1, [[maybe_unused]] std::int16_t y1, [[maybe_unused]] std::int16_t x2, [[maybe_unused]] std::int16_t y2) { return {}; }

}  // namespace slate::input
