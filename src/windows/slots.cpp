// Frame slots: clearing a slot and its owners, saving and restoring the area under a slot.
#include "windows/slots.h"

#include <algorithm>

#include "core/runtime.h"
#include "defs/window_table.h"
#include "gfx/pointer.h"
#include "gfx/surface.h"

namespace slate::windows {

namespace {

// The part of a slot's box that lies on the screen.
struct ScreenPart {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool empty = true;
};

// The surface draws a box given with swapped corners like any other, so the saved area takes
// the corners in order too; otherwise a modal window over such a slot would stay on screen.
ScreenPart OnScreen(const defs::FrameSlot& s) {
  ScreenPart p;
  p.x1 = std::max<int>(std::min(s.X1, s.X2), 0);
  p.y1 = std::max<int>(std::min(s.Y1, s.Y2), 0);
  p.x2 = std::min<int>(std::max(s.X1, s.X2), gfx::kMaxX);
  p.y2 = std::min<int>(std::max(s.Y1, s.Y2), gfx::kMaxY);
  p.empty = p.x1 > p.x2 || p.y1 > p.y2;
  return p;
}

}  // namespace

void ClearSlot(Runtime& rt, std::uint8_t slot) {
  defs::FrameSlot* found = defs::SlotAt(rt, slot);
  if (found == nullptr) return;
  defs::FrameSlot& s = *found;
  if (s.ShownWindow == 0 && slot != defs::kFeedbackSlot) return;
  gfx::MouseHide(rt);
  std::uint8_t colour = s.FillColor;
  if (colour == 0) colour = gfx::GetPixel(rt, s.X1 + 4, s.Y1 + 3);
  gfx::FillBox(rt, s.X1, s.Y1, s.X2, s.Y2, colour);
  s.ShownWindow = 0;
  s.CondFailed = 0;
}

void ClearSlotOwners(Runtime& rt) {
  for (int s = 1; s <= defs::kSlotCount; ++s) defs::SlotAt(rt, s)->ShownWindow = 0;
}

// Only the part of the slot that lies on the screen is kept: the rest holds no pixels, and a
// slot declared far larger than the screen must not reserve memory for it.
gfx::Image SaveUnderSlot(Runtime& rt, std::uint8_t slot) {
  const defs::FrameSlot* s = defs::SlotAt(rt, slot);
  if (s == nullptr) return {};
  const ScreenPart part = OnScreen(*s);
  gfx::MouseHide(rt);
  if (part.empty) return {};
  return gfx::GetImage(rt, part.x1, part.y1, part.x2, part.y2);
}

void RestoreUnderSlot(Runtime& rt, std::uint8_t slot, const gfx::Image& saved) {
  const defs::FrameSlot* s = defs::SlotAt(rt, slot);
  if (s == nullptr) return;
  const ScreenPart part = OnScreen(*s);
  gfx::MouseHide(rt);
  if (!part.empty && !saved.empty()) gfx::PutImage(rt, part.x1, part.y1, saved, gfx::PutMode::kCopy);
  gfx::MouseShow(rt);
}

}  // namespace slate::windows
