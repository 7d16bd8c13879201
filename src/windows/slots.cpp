// Frame slots: window look-up by name, clearing a slot, saving and restoring the area under it.
#include "windows/slots.h"

#include <algorithm>
#include <string>

#include "defs/lines.h"
#include "defs/loader.h"
#include "gfx/font.h"
#include "gfx/pointer.h"
#include "gfx/surface.h"
#include "core/runtime.h"

namespace slate::windows {

namespace {

constexpr std::size_t kNameLength = 10;

bool ValidSlot(std::uint8_t slot) { return slot >= 1 && slot <= defs::kSlotCount; }

// One circular pass over the table: start + 1 .. WindowCount, then 1 .. start.
std::int16_t SearchOnce(const Runtime& rt, const std::string& wanted, std::uint8_t start) {
  const int count = std::min<int>(rt.defs.WindowCount, defs::kMaxWindows);
  auto matches = [&](int i) { return rt.defs.windows[static_cast<std::size_t>(i)].Name == wanted; };
  for (int i = start + 1; i <= count; ++i) {
    if (matches(i)) return static_cast<std::int16_t>(i);
  }
  for (int i = 1; i <= start && i <= count; ++i) {
    if (matches(i)) return static_cast<std::int16_t>(i);
  }
  return 0;
}

// What a failed look-up shows: the trace line always, the note on screen for authors.
void ReportMissing(Runtime& rt, const std::string& wanted) {
  rt.trace.Line("missing", {wanted});
  if (!rt.shell.AuthoringMode) return;
  gfx::FillBox(rt, 1, 1, 150, 20, 8);
  gfx::SetColor(rt, 0);
  gfx::DrawSmallText(rt, 1, 1, "NOT FOUND " + wanted, 0);
}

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

std::int16_t LookupWindow(Runtime& rt, std::string_view name, std::uint8_t start) {
  const std::string asked = defs::Cut(name, kNameLength);
  std::string wanted = asked;
  // Each redirection leads to another window; following more of them than the table holds
  // windows means the chain has come round to itself.
  int redirections = 0;
  for (;;) {
    const std::int16_t found = SearchOnce(rt, wanted, start);
    if (found == 0) {
      ReportMissing(rt, wanted);
      return 0;
    }
    if (rt.defs.windows[static_cast<std::size_t>(found)].SlotNo != 0) return found;
    const std::string target = defs::Cut(defs::FindSeeTarget(rt, found), kNameLength);
    if (target.empty()) return found;
    if (++redirections > rt.defs.WindowCount) {
      ReportMissing(rt, asked);
      return 0;
    }
    wanted = target;
  }
}

void ClearSlot(Runtime& rt, std::uint8_t slot) {
  if (!ValidSlot(slot)) return;
  defs::FrameSlot& s = rt.defs.slots[slot];
  // Slot 4 is cleared even when it records no window: the engines use it for feedback that
  // is drawn without going through the interpreter.
  if (s.ShownWindow == 0 && slot != 4) return;
  gfx::MouseHide(rt);
  std::uint8_t colour = s.FillColor;
  if (colour == 0) colour = gfx::GetPixel(rt, s.X1 + 4, s.Y1 + 3);
  gfx::FillBox(rt, s.X1, s.Y1, s.X2, s.Y2, colour);
  s.ShownWindow = 0;
  s.CondFailed = 0;
}

void ClearSlotOwners(Runtime& rt) {
  for (int s = 1; s <= defs::kSlotCount; ++s) rt.defs.slots[static_cast<std::size_t>(s)].ShownWindow = 0;
}

// Only the part of the slot that lies on the screen is kept: the rest holds no pixels, and a
// slot declared far larger than the screen must not reserve memory for it.
gfx::Image SaveUnderSlot(Runtime& rt, std::uint8_t slot) {
  if (!ValidSlot(slot)) return {};
  const ScreenPart part = OnScreen(rt.defs.slots[slot]);
  gfx::MouseHide(rt);
  if (part.empty) return {};
  return gfx::GetImage(rt, part.x1, part.y1, part.x2, part.y2);
}

void RestoreUnderSlot(Runtime& rt, std::uint8_t slot, const gfx::Image& saved) {
  if (!ValidSlot(slot)) return;
  const ScreenPart part = OnScreen(rt.defs.slots[slot]);
  gfx::MouseHide(rt);
  if (!part.empty && !saved.empty()) gfx::PutImage(rt, part.x1, part.y1, saved, 0);
  gfx::MouseShow(rt);
}

}  // namespace slate::windows
