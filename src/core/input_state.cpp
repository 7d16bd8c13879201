// The toolbar's fixed buttons.
#include "core/input_state.h"

namespace slate::input {

void ResetToolbar(InputState& state) {
  // Row 0 is filler, so a button's number indexes its own row.
  constexpr std::int16_t kCorners[kToolbarButtons + 1][4] = {
      {0, 0, 0, 0}, {19, 6, 47, 30}, {58, 6, 86, 30}, {97, 6, 125, 30}};
  for (int b = 1; b <= kToolbarButtons; ++b) {
    defs::HotSpot& h = state.Toolbar[b];
    // Clears Look and Marked, which no line below sets, so it must come first.
    h = defs::HotSpot{};
    h.X1 = kCorners[b][0];
    h.Y1 = kCorners[b][1];
    h.X2 = kCorners[b][2];
    h.Y2 = kCorners[b][3];
    h.MarkLetter = 'D';
    // Button 2 gets the character '2', code 50.
    h.Key = static_cast<std::uint8_t>('0' + b);
  }
}

}  // namespace slate::input
