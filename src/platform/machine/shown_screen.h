// What a window shows of the display memory, so that a present draws only the lines that changed.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/files/display_memory.h"

namespace slate::platform {

// Screen lines first..last (inclusive) to draw; none when `first` is above `last`. `whole` when
// every line is to be drawn anew (the first present, a new background colour, a window that
// lost its picture), so that a backend repaints around the picture too.
struct ChangedLines {
  int first = kScreenHeight;
  int last = -1;
  bool whole = false;

  // True when no line is to be drawn.
  bool Empty() const { return first > last; }
  // How many lines first..last are.
  int Count() const { return Empty() ? 0 : last - first + 1; }
};

// The screen as a window shows it now.
class ShownScreen {
 public:
  // The lines of `vram` that differ from what is shown, every line when `whole` is asked or the
  // background colour (CGA 0..15) is not the one shown; they count as shown from then on.
  ChangedLines Update(std::span<const std::uint8_t, kDisplayBytes> vram, int background_cga, bool whole);
  // Nothing counts as shown any more: the next update gives every line (a present that failed).
  void Forget() { shown_background_ = -1; }

 private:
  std::array<std::uint8_t, kDisplayBytes> shown_{};
  int shown_background_ = -1;  // nothing shown yet
};

}  // namespace slate::platform
