// The pick wait: polls the pointer until a press lands on a toolbar button or a hot spot.
#include "input/pick.h"

#include <algorithm>
#include <array>

#include "gfx/pointer.h"
#include "gfx/surface.h"
#include "shell/runtime.h"
#include "shell/screens.h"
#include "windows/commands.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::input {

namespace {

// Reminders are examined in this order of their bound buttons.
constexpr std::array<std::uint8_t, 3> kReminderOrder = {2, 1, 3};

// A drag picture never gets narrower or lower than this, so a tiny hot spot stays visible.
constexpr int kMinDragSide = 10;
constexpr int kDragStepMs = 20;

const defs::WindowDef* WindowAt(const Runtime& rt, int index) {
  if (index < 1 || index > defs::kMaxWindows) return nullptr;
  return &rt.defs.windows[static_cast<std::size_t>(index)];
}

// The slot record a window draws into; nullptr for slot 0 or a number out of range.
const defs::FrameSlot* SlotOf(const Runtime& rt, const defs::WindowDef& w) {
  if (w.SlotNo < 1 || w.SlotNo > defs::kSlotCount) return nullptr;
  return &rt.defs.slots[w.SlotNo];
}

// The picture that follows the pointer inside the drag area, and what lies under it.
struct Drag {
  bool active = false;
  int w = 0, h = 0;
  int last_x = 0, last_y = 0;
  gfx::Image picture;
  gfx::Image background;
  const defs::FrameSlot* area = nullptr;
};

// Captures the source hot spot and shows it inverted in place. A source that names no
// window or hot spot of the table drags nothing.
Drag PrepareDrag(Runtime& rt) {
  Drag d;
  const InputState& in = rt.input;
  const defs::WindowDef* src = WindowAt(rt, in.DragWindow);
  if (in.DragHotSpot == 0 || in.DragHotSpot > defs::kMaxHotSpots || src == nullptr) return d;
  d.active = true;
  gfx::MouseHide(rt);
  const defs::HotSpot& hs = src->Hot[in.DragHotSpot];
  const defs::FrameSlot* s = SlotOf(rt, *src);
  const int x = hs.X1 + (s ? s->X1 : 0);
  const int y = hs.Y1 + (s ? s->Y1 : 0);
  d.w = std::max(hs.X2 - hs.X1 + 1, kMinDragSide);
  d.h = std::max(hs.Y2 - hs.Y1 + 1, kMinDragSide);
  d.picture = gfx::GetImage(rt, x, y, x + d.w, y + d.h);
  d.background = gfx::GetImage(rt, x, y, x + d.w, y + d.h);
  gfx::PutImage(rt, x, y, d.picture, 4);
  d.last_x = x;
  d.last_y = y;
  if (const defs::WindowDef* area = WindowAt(rt, in.DragAreaWindow)) d.area = SlotOf(rt, *area);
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
    gfx::PutImage(rt, d.last_x, d.last_y, d.background, 0);
    d.last_x = x;
    d.last_y = y;
    d.background = gfx::GetImage(rt, x, y, x + d.w, y + d.h);
    gfx::PutImage(rt, x, y, d.picture, 4);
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
  const defs::WindowDef* own = WindowAt(rt, window);
  const int own_slot = own ? own->SlotNo : 0;
  for (int slot = 1; slot <= defs::kSlotCount; ++slot) {
    if (slot == own_slot) continue;
    const std::int16_t shown = rt.defs.slots[static_cast<std::size_t>(slot)].ShownWindow;
    const defs::WindowDef* w = WindowAt(rt, shown);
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

}  // namespace

// Waits until a press picks a toolbar button or a hot spot (or ends on one of end_buttons).
void WaitForPick(Runtime& rt, std::int16_t window, bool& toolbar_picked, std::uint8_t& hot_spot,
                 std::uint8_t& button, ButtonSet end_buttons) {
  InputState& in = rt.input;
  gfx::MouseShow(rt);
  hot_spot = 0;
  button = 0;
  toolbar_picked = false;
  in.PickedElsewhere = false;
  in.PickedWindow = 0;

  Drag drag = PrepareDrag(rt);
  const DraggingNotice notice(rt, drag.active);

  for (;;) {
    std::int16_t buttons = 0, x = 0, y = 0;
    gfx::MouseRead(rt, buttons, x, y);
    bool in_area = false;
    if (drag.active) in_area = FollowPointer(rt, drag, x, y);
    // Inside the drag area the inverted picture stands in for the pointer.
    if (!in_area) gfx::MouseShow(rt);

    if (buttons > 0) {
      gfx::MouseHide(rt);
      if (in_area) gfx::PutImage(rt, drag.last_x, drag.last_y, drag.background, 0);
      hot_spot = 0;
      button = ButtonCode(buttons);
      if (button != 0) {
        hot_spot = ToolbarButtonAt(rt, x, y, toolbar_picked);
        bool any_reminder = false;
        for (std::uint8_t b : kReminderOrder) {
          if (in.ReminderNames[b].empty()) continue;
          any_reminder = true;
          if (b == hot_spot) continue;  // a press on the reminder's own button passes it by
          ShowReminder(rt, in.ReminderNames[b]);
          hot_spot = 0;
          button = 0;
          break;
        }
        if (!any_reminder && hot_spot == 0) {
          if (const defs::WindowDef* w = WindowAt(rt, window)) hot_spot = windows::HotSpotAt(rt, *w, x, y);
          if (hot_spot > 0) {
            in.PickedWindow = window;
          } else {
            hot_spot = SearchOtherSlots(rt, window, x, y);
            in.PickedElsewhere = hot_spot > 0;
          }
        }
        if (hot_spot == 0) shell::ToneClick(rt);
      }
    }

    DiscardKey(rt);
    if (hot_spot > 0 || end_buttons.Has(button)) break;
  }

  if (drag.active) gfx::PutImage(rt, drag.last_x, drag.last_y, drag.background, 0);
}

std::uint8_t ToolbarButtonAt(const Runtime& rt, std::int16_t x, std::int16_t y, bool& on_toolbar) {
  std::uint8_t found = 0;
  for (std::uint8_t b = 1; b <= 3 && found == 0; ++b) {
    const defs::HotSpot& t = rt.input.Toolbar[b];
    if (PointInBox(x, y, t.X1, t.Y1, t.X2, t.Y2)) found = b;
  }
  on_toolbar = found > 0;
  return found;
}

// Beeps, clears the two feedback slots and runs the reminder window in its flashed slot.
void ShowReminder(Runtime& rt, std::string_view name) {
  shell::ToneBeep(rt);
  windows::ClearSlot(rt, 4);
  windows::ClearSlot(rt, 8);
  windows::RunNamedWindow(rt, name);
}

bool PointInBox(std::int16_t x, std::int16_t y, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                std::int16_t y2) {
  return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

}  // namespace slate::input
