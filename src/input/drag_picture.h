// The pictures of a drag in the matching exercise: the dragged item and what lies under it,
// kept only as far as the screen can show them.
#pragma once

#include "core/gfx_state.h"
#include "core/runtime_fwd.h"
#include "gfx/surface.h"

namespace slate::input {

// A captured box of the screen of any size, as GetImage would give it, holding only the part
// that lay on the screen: every other pixel of the box reads as 0. A hot spot far off the
// screen so costs no more than the screen.
struct DragPicture {
  int width = 0;     // of the whole box, as GetImage would capture it
  int height = 0;
  int kept_x = 0;    // where the kept part begins inside the box
  int kept_y = 0;
  gfx::Image kept;   // the part of the box that lay on the screen; empty when none did
};

// Captures the box (x1, y1)-(x2, y2) as GetImage would, keeping only its part on the screen.
DragPicture CaptureDragPicture(const Runtime& rt, int x1, int y1, int x2, int y2);
// Puts the picture with its top-left corner at (x, y) as PutImage would put the whole box, in
// kCopy or kInverse mode (the two a drag uses; another mode puts nothing).
void PutDragPicture(Runtime& rt, int x, int y, const DragPicture& picture, gfx::PutMode mode);

}  // namespace slate::input
