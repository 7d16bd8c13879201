// The lines of display memory that differ from what a window shows.
#include "platform/machine/shown_screen.h"

#include <algorithm>
#include <cstring>

namespace slate::platform {

// Compares display memory with a copy of what was last given out and returns one span of lines to
// redraw. The copy and the background are updated on every call, so a caller that fails to draw
// must call Forget.
ChangedLines ShownScreen::Update(std::span<const std::uint8_t, kDisplayBytes> vram, int background_cga, bool whole) {
  background_cga &= 15;
  ChangedLines changed;
  changed.whole = whole || background_cga != shown_background_;
  if (changed.whole) {
    changed.first = 0;
    changed.last = kScreenHeight - 1;
  } else {
    for (int line = 0; line < kScreenHeight; ++line) {
      const std::size_t offset = DisplayRowOffset(line);
      if (std::memcmp(vram.data() + offset, shown_.data() + offset, kDisplayRowBytes) == 0) continue;
      changed.first = std::min(changed.first, line);
      changed.last = line;
    }
  }
  std::copy(vram.begin(), vram.end(), shown_.begin());
  shown_background_ = background_cga;
  return changed;
}

}  // namespace slate::platform
