// The pick wait: the one mouse loop of the lesson engines.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/runtime_fwd.h"

namespace slate::input {

// Button codes 0..3 that end a wait although nothing was picked (a bit per code).
struct ButtonSet {
  std::uint8_t bits = 0;
  // Whether the set holds button code `code`.
  bool Has(std::uint8_t code) const { return code < 8 && ((bits >> code) & 1U) != 0; }
};

// What a pick wait ended on.
struct PickResult {
  bool toolbar_picked = false;  // hot_spot is then the toolbar button 1..3
  std::uint8_t hot_spot = 0;    // the hot spot (or toolbar button) picked, 0 for none
  std::uint8_t button = 0;      // the button code of the press: 1 left, 2 right, 3 both
};

// Polls the pointer until a press picks a toolbar button, a hot spot of `window` or a hot spot
// of a window in another slot (PickedWindow and PickedElsewhere then say which), or ends on one
// of `end_buttons`. While a reminder is pending, a press shows it instead, unless it falls on
// the reminder's own button. A drag set up in DragWindow / DragHotSpot / DragAreaWindow follows
// the pointer inside its area meanwhile. A press that picks nothing sounds the click.
PickResult WaitForPick(Runtime& rt, std::int16_t window, ButtonSet end_buttons);
// The toolbar button (1..3) whose box holds the point, corners included; 0 when none does.
std::uint8_t ToolbarButtonAt(const Runtime& rt, std::int16_t x, std::int16_t y);
// Beeps, clears the two feedback slots and runs the reminder window in its flashed slot.
void ShowReminder(Runtime& rt, std::string_view name);
// Whether (x, y) lies in the box (x1, y1)-(x2, y2), edges included; an inverted box holds nothing.
bool PointInBox(std::int16_t x, std::int16_t y, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                std::int16_t y2);

}  // namespace slate::input
