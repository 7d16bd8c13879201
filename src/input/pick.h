// The pick wait: the one mouse loop of the lesson engines.
#pragma once

#include <cstdint>
#include <string_view>

namespace slate {
struct Runtime;
}

namespace slate::input {

// Button codes 0..3 that end a wait although nothing was picked (a bit per code).
struct ButtonSet {
  std::uint8_t bits = 0;
  bool Has(std::uint8_t code) const { return code < 8 && ((bits >> code) & 1U) != 0; }
};

void WaitForPick(Runtime& rt, std::int16_t window, bool& toolbar_picked, std::uint8_t& hot_spot,
                 std::uint8_t& button, ButtonSet end_buttons);
std::uint8_t ToolbarButtonAt(const Runtime& rt, std::int16_t x, std::int16_t y, bool& on_toolbar);
void ShowReminder(Runtime& rt, std::string_view name);
bool PointInBox(std::int16_t x, std::int16_t y, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                std::int16_t y2);

}  // namespace slate::input
