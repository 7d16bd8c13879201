// The pick wait: polls the pointer until a press lands on a toolbar button or a hot spot.
#include "input/pick.h"

#include <algorithm>
#include <array>

#include "core/runtime.h"
#include "defs/window_table.h"
#include "gfx/pointer.h"
#include "gfx/sound.h"
#include "gfx/surface.h"
#include "input/drag_picture.h"
#include "windows/hot_spots.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::input {

namespace {

// Reminders are examined in this order of their bound buttons.
constexpr std::array<std::uint8_t, 3> kReminderOrder = {2, 1, 3};

// A drag picture never gets narrower or lower than this, so a tiny hot spot stays visible.
constexpr int kMinDragSide = 10;
constexpr int kDragStepMs = 20;

// The picture that follows the pointer inside the drag area, and what lies under it.
struct Drag {
  bool active = false;
  int w = 0, h = 0;
  int last_x = 0, last_y = 0;
  DragPicture picture;
  DragPicture background;
  const defs::FrameSlot* area = nullptr;
};

// Captures the source hot spot and shows it inverted in place. A source that names no
// window or hot spot of the table drags nothing.
Drag PrepareDrag(Runtime& rt) {
  Drag d;
  const InputState& in = rt.input;
  const defs::HotSpot* source = defs::HotSpotOf(rt, in.DragWindow, in.DragHotSpot);
  if (source == nullptr) return d;
  d.active = true;
  gfx::MouseHide(rt);
  const defs::HotSpot& hs = *source;
  const defs::FrameSlot& s = defs::SlotOf(rt, *defs::WindowAt(rt, in.DragWindow));
  const int x = hs.X1 + s.X1;
  const int y = hs.Y1 + s.Y1;
  d.w = std::max(hs.X2 - hs.X1 + 1, kMinDragSide);
  d.h = std::max(hs.Y2 - hs.Y1 + 1, kMinDragSide);
  d.picture = CaptureDragPicture(rt, x, y, x + d.w, y + d.h);
  d.background = d.picture;
  PutDragPicture(rt, x, y, d.picture, gfx::PutMode::kInverse);
  d.last_x = x;
  d.last_y = y;
  // An area window without a slot gives the drag no area: the picture never follows.
  if (const defs::WindowDef* area = defs::WindowAt(rt, in.DragAreaWindow)) d.area = defs::FindSlot(rt, *area);
  return d;
}

// Moves the picture with the pointer while it is inside the area; true when it is.
bool FollowPointer(Runtime& rt, Drag& d, std::int16_t& x, std::int16_t& y) {
  if (d.area == nullptr || !PointInBox(x, y, d.area->X1, d.area->Y1, d.area->X2, d.area->Y2)) {
    return false;
  }
  // Near the right and bottom edges the picture is pulled back so that all of it stays on
  // the screen; the pulled-back point is where the press counts.
  if (x > gfx::kMaxX - d.w) x = static_cast<std::int16_t>(gfx::kMaxX - 4 - d.w);
  if (y > gfx::kMaxY - d.h) y = static_cast<std::int16_t>(gfx::kMaxY - 4 - d.h);
  if (x != d.last_x || y != d.last_y) {
    gfx::MouseHide(rt);
    PutDragPicture(rt, d.last_x, d.last_y, d.background, gfx::PutMode::kCopy);
    d.last_x = x;
    d.last_y = y;
    d.background = CaptureDragPicture(rt, x, y, x + d.w, y + d.h);
    PutDragPicture(rt, x, y, d.picture, gfx::PutMode::kInverse);
    rt.plat.PauseMs(kDragStepMs);
  }
  return true;
}

std::uint8_t ButtonCode(std::int16_t buttons) {
  const bool left = (buttons & 1) != 0;
  const bool right = (buttons & 2) != 0;
  if (left && right) return 3;
  if (left) return 1;
  if (right) return 2;
  return 0;
}

// The hot spot under the point in another slot's window, the lowest slot number first.
std::uint8_t SearchOtherSlots(Runtime& rt, std::int16_t window, std::int16_t x, std::int16_t y) {
  const defs::WindowDef* own = defs::WindowAt(rt, window);
  const int own_slot = own ? own->SlotNo : 0;
  for (int slot = 1; slot <= defs::kSlotCount; ++slot) {
    if (slot == own_slot) continue;
    const std::int16_t shown = defs::SlotAt(rt, slot)->ShownWindow;
    const defs::WindowDef* w = defs::WindowAt(rt, shown);
    if (w == nullptr || w->HotCount == 0) continue;
    rt.input.PickedWindow = shown;
    const std::uint8_t hs = windows::HotSpotAt(rt, *w, x, y);
    if (hs > 0) return hs;
  }
  rt.input.PickedWindow = 0;
  return 0;
}

// Tells the platform while a picture is being dragged, however the wait ends.
class DraggingNotice {
 public:
  DraggingNotice(Runtime& rt, bool active) : rt_(rt), active_(active) {
    if (active_) rt_.plat.SetDragging(true);
  }
  ~DraggingNotice() {
    if (active_) rt_.plat.SetDragging(false);
  }
  DraggingNotice(const DraggingNotice&) = delete;
  DraggingNotice& operator=(const DraggingNotice&) = delete;

 private:
  Runtime& rt_;
  bool active_;
};

// Throws away a key that the pointer read left in the buffer (an extended key is two codes).
void DiscardKey(Runtime& rt) {
  if (!rt.plat.KeyWaiting()) return;
  if (rt.plat.ReadKey() == 0) rt.plat.ReadKey();
}

// What a press of `button` at (x, y) picks: a toolbar button, else (while no reminder is pending)
// a hot spot of the window or of a window in another slot. A pending reminder is shown instead,
// unless the press falls on its own button; a press that picks nothing sounds the click.
PickResult PickAt(Runtime& rt, std::int16_t window, std::uint8_t button, std::int16_t x, std::int16_t y) {
  InputState& in = rt.input;
  PickResult pick{false, ToolbarButtonAt(rt, x, y), button};
  pick.toolbar_picked = pick.hot_spot > 0;
  bool any_reminder = false;
  for (std::uint8_t b : kReminderOrder) {
    if (in.ReminderNames[b].empty()) continue;
    any_reminder = true;
    if (b == pick.hot_spot) continue;  // a press on the reminder's own button passes it by
    ShowReminder(rt, in.ReminderNames[b]);
    pick.hot_spot = 0;
    pick.button = 0;
    break;
  }
  if (!any_reminder && pick.hot_spot == 0) {
    if (const defs::WindowDef* w = defs::WindowAt(rt, window)) pick.hot_spot = windows::HotSpotAt(rt, *w, x, y);
    if (pick.hot_spot > 0) {
      in.PickedWindow = window;
    } else {
      pick.hot_spot = SearchOtherSlots(rt, window, x, y);
      in.PickedElsewhere = pick.hot_spot > 0;
    }
  }
  if (pick.hot_spot == 0) gfx::ToneClick(rt);
  return pick;
}

}  // namespace

PickResult WaitForPick(Runtime& rt, std::int16_t window, ButtonSet end_buttons) {
  InputState& in = rt.input;
  const seen::WaitingOn waiting(rt, window, windows::HotSpotBoxes(rt, window));
  gfx::MouseShow(rt);
  PickResult pick;
  in.PickedElsewhere = false;
  in.PickedWindow = 0;

  Drag drag = PrepareDrag(rt);
  const DraggingNotice notice(rt, drag.active);

  for (;;) {
    gfx::PointerRead read = gfx::MouseRead(rt);
    const bool in_area = drag.active && FollowPointer(rt, drag, read.x, read.y);
    // Inside the drag area the inverted picture stands in for the pointer.
    if (!in_area) gfx::MouseShow(rt);

    if (read.buttons > 0) {
      gfx::MouseHide(rt);
      if (in_area) PutDragPicture(rt, drag.last_x, drag.last_y, drag.background, gfx::PutMode::kCopy);
      const std::uint8_t button = ButtonCode(read.buttons);
      // A press of no button code (the middle button alone) picks nothing and keeps the toolbar's answer.
      pick = button != 0 ? PickAt(rt, window, button, read.x, read.y) : PickResult{pick.toolbar_picked, 0, 0};
    }

    DiscardKey(rt);
    if (pick.hot_spot > 0 || end_buttons.Has(pick.button)) break;
  }

  if (drag.active) PutDragPicture(rt, drag.last_x, drag.last_y, drag.background, gfx::PutMode::kCopy);
  return pick;
}

std::uint8_t ToolbarButtonAt(const Runtime& rt, std::int16_t x, std::int16_t y) {
  for (std::uint8_t b = 1; b <= kToolbarButtons; ++b) {
    const defs::HotSpot& t = rt.input.Toolbar[b];
    if (PointInBox(x, y, t.X1, t.Y1, t.X2, t.Y2)) return b;
  }
  return 0;
}

void ShowReminder(Runtime& rt, std::string_view name) {
  gfx::ToneBeep(rt);
  for (std::uint8_t slot : defs::kFeedbackSlots) windows::ClearSlot(rt, slot);
  windows::RunNamedWindow(rt, name);
}

bool PointInBox(std::int16_t x, std::int16_t y, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                std::int16_t y2) {
  return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

}  // namespace slate::input
