// The mouse driver's pointer, or without a mouse a cross cursor moved by the arrow keys; Tab and
// Shift+Tab take it from hot spot to hot spot of the window waited on. With a mouse the keys move
// the driver's pointer, and the cross shows where they put it.
#include "gfx/pointer.h"

#include <algorithm>
#include <utility>

#include "core/runtime.h"
#include "gfx/surface.h"
#include "platform/files/keys.h"

namespace slate::gfx {
namespace {

// The arrow keys move the pointer five units; the letters whose codes are their scan codes do too.
constexpr int kStep = 5;
constexpr int kRightEdgeUnits = 640;
constexpr int kBottomEdge = 200;

// Pixels of the cross around the pointer, in the order they are inverted; the centre stays.
constexpr int kCross[12][2] = {{-1, 0}, {-2, 0}, {-3, 0}, {1, 0},  {2, 0},  {3, 0},
                               {0, -1}, {0, -2}, {0, -3}, {0, 1}, {0, 2}, {0, 3}};

// A key value, or nothing when the buffer ran dry inside a discarded extended key.
struct KeyValue {
  bool present = false;
  std::uint8_t value = 0;
  bool extended = false;  // the value is an extended key's scan code
};

// True while the cross cursor is the pointer the learner sees: always without a mouse, and with
// one from a key that moved the pointer until the mouse moves again.
bool CrossIsPointer(const GfxState& g) { return g.no_mouse || g.key_cross; }

// True for the key values that move the pointer: the arrows' scan codes (and the letters with
// the same codes), Tab and Shift+Tab.
bool MovesPointer(std::uint8_t value) {
  return value == platform::kUpScan || value == platform::kLeftScan || value == platform::kDownScan ||
         value == platform::kRightScan || value == platform::kTabKey || value == platform::kBackTabScan;
}

// The mouse moved away from where the keys put it: the driver's pointer is the learner's again.
void GiveBackToMouse(Runtime& rt) {
  GfxState& g = rt.gfx;
  if (g.soft_cursor_drawn) ToggleSoftCursor(rt);
  g.key_cross = false;
  if (!g.pointer_hidden) rt.plat.MouseShowPointer();
}

// The first key that moves the pointer puts the cross in the driver's pointer's place.
void LetCrossStandIn(Runtime& rt) {
  rt.gfx.key_cross = true;
  rt.plat.MouseHidePointer();
}

// An extended key's scan code stands for the key; scan codes above 127 are skipped.
KeyValue ReadKeyValue(Runtime& rt) {
  for (;;) {
    const std::uint8_t code = rt.plat.ReadKey();
    if (code != 0) return {true, code};
    const std::uint8_t scan = rt.plat.ReadKey();
    if (scan <= 127) return {true, scan, true};
    if (!rt.plat.KeyWaiting()) return {};
  }
}

// Tab and Shift+Tab put the pointer (px, py: mouse units with a mouse, else pixels) on the centre
// of the next or the previous hot spot of the window waited on: the one after the hot spot Tab
// put it on last while it stays there, else after the first whose box holds it; from none, the
// first (Shift+Tab: the last). Without a wait, or a wait on a window without hot spots, nothing.
void TabToHotSpot(Runtime& rt, bool forward, int& px, int& py) {
  seen::SeenState& seen = rt.seen;
  const int n = static_cast<int>(seen.waiting_boxes.size());
  if (n == 0) return;
  const int units = rt.gfx.no_mouse ? 1 : 2;
  const auto centre = [&](int i) {
    const defs::CornerBox& b = seen.waiting_boxes[static_cast<std::size_t>(i)];
    return std::pair{std::clamp((b.X1 + b.X2) / 2, 0, kMaxX), std::clamp((b.Y1 + b.Y2) / 2, 0, kMaxY)};
  };
  const int x = px / units, y = py;
  int current = -1;
  if (seen.tabbed >= 0 && seen.tabbed < n && centre(seen.tabbed) == std::pair{x, y}) current = seen.tabbed;
  for (int i = 0; current < 0 && i < n; ++i) {
    const defs::CornerBox& b = seen.waiting_boxes[static_cast<std::size_t>(i)];
    if (b.X1 <= x && x <= b.X2 && b.Y1 <= y && y <= b.Y2) current = i;
  }
  const int next = current < 0 ? (forward ? 0 : n - 1) : (current + (forward ? 1 : n - 1)) % n;
  const auto [cx, cy] = centre(next);
  px = cx * units;
  py = cy;
  seen.tabbed = next;
}

}  // namespace

MouseStatus MouseReset(Runtime& rt) {
  const bool present = rt.plat.MouseReset();
  return present ? MouseStatus{-1, 2} : MouseStatus{0, 0};
}

void MouseShow(Runtime& rt) {
  GfxState& g = rt.gfx;
  g.pointer_hidden = false;
  if (CrossIsPointer(g)) {
    if (!g.soft_cursor_drawn) ToggleSoftCursor(rt);
  } else {
    rt.plat.MouseShowPointer();
  }
}

void MouseHide(Runtime& rt) {
  GfxState& g = rt.gfx;
  g.pointer_hidden = true;
  if (CrossIsPointer(g)) {
    if (g.soft_cursor_drawn) ToggleSoftCursor(rt);
  } else {
    rt.plat.MouseHidePointer();
  }
}

// Every read first lets the platform apply waiting input; a waiting key wins over the mouse.
PointerRead MouseRead(Runtime& rt) {
  rt.plat.BeginPointerRead();
  GfxState& g = rt.gfx;
  if (g.no_mouse || rt.plat.KeyWaiting()) return KeyboardPointer(rt);
  const platform::MouseState state = rt.plat.MouseReadState();
  if (g.key_cross && (state.x / 2 != g.key_cross_x || state.y != g.key_cross_y)) GiveBackToMouse(rt);
  g.pointer_x = static_cast<std::int16_t>(state.x);
  g.pointer_y = static_cast<std::int16_t>(state.y);
  return PointerRead{static_cast<std::int16_t>(state.buttons), static_cast<std::int16_t>(g.pointer_x / 2), g.pointer_y};
}

void MouseMoveTo(Runtime& rt, std::int16_t x, std::int16_t y) { rt.plat.MouseMoveTo(x, y); }

// Arrow keys (and the letters with the same codes) move the pointer five units, stopping at
// the edges; Enter is the left button. With a mouse the driver's pointer follows, and from the
// first key that moves it the cross shows where it is.
PointerRead KeyboardPointer(Runtime& rt) {
  GfxState& g = rt.gfx;
  std::int16_t buttons = 0, x = 0, y = 0;
  if (!g.soft_cursor_drawn) ToggleSoftCursor(rt);
  if (!rt.plat.KeyWaiting()) {
    // The position is reported even without a key, so that a caller never sees stale values.
    buttons = 0;
    x = g.pointer_x;
    y = g.pointer_y;
  } else {
    const KeyValue key = ReadKeyValue(rt);
    ToggleSoftCursor(rt);
    // F1 (not the ";" its scan code also is) shows the shell's help over the screen, which
    // comes back as it was.
    if (key.present && key.extended && key.value == platform::kF1Scan && rt.shell.help_screen) rt.shell.help_screen(rt);
    int px = g.pointer_x;
    int py = g.pointer_y;
    if (key.present && !g.no_mouse && !g.key_cross && MovesPointer(key.value)) LetCrossStandIn(rt);
    if (key.present) {
      switch (key.value) {
        case platform::kUpScan: py -= py < kStep ? py : kStep; break;
        case platform::kLeftScan: px -= px < kStep ? px : kStep; break;
        case platform::kDownScan: py += (kBottomEdge - py) < kStep ? kBottomEdge - py : kStep; break;
        case platform::kRightScan: px += (kRightEdgeUnits - px) < kStep ? kRightEdgeUnits - px : kStep; break;
        case platform::kTabKey: TabToHotSpot(rt, true, px, py); break;
        case platform::kBackTabScan: TabToHotSpot(rt, false, px, py); break;
        default: break;
      }
    }
    g.pointer_x = static_cast<std::int16_t>(px);
    g.pointer_y = static_cast<std::int16_t>(py);
    x = g.pointer_x;
    y = g.pointer_y;
    ToggleSoftCursor(rt);
    buttons = key.present && key.value == platform::kEnterKey ? std::int16_t{1} : std::int16_t{0};
  }
  if (!g.no_mouse) {
    MouseMoveTo(rt, x, y);
    x = static_cast<std::int16_t>(x / 2);
    if (g.key_cross) {
      // The driver keeps its pointer on the screen: its own answer is where the keys left it.
      const platform::MouseState at = rt.plat.MouseReadState();
      g.key_cross_x = static_cast<std::int16_t>(at.x / 2);
      g.key_cross_y = static_cast<std::int16_t>(at.y);
    }
  }
  return PointerRead{buttons, x, y};
}

// Inverting twice restores every pixel, so the same call draws and erases. With a mouse the
// pointer's x is in mouse units, twice the screen's.
void ToggleSoftCursor(Runtime& rt) {
  GfxState& g = rt.gfx;
  if (!CrossIsPointer(g)) return;
  if (g.pointer_hidden && !g.soft_cursor_drawn) return;
  g.soft_cursor_drawn = !g.soft_cursor_drawn;
  const int centre_x = g.no_mouse ? g.pointer_x : g.pointer_x / 2;
  for (const auto& d : kCross) {
    const int px = centre_x + d[0];
    const int py = g.pointer_y + d[1];
    PutPixel(rt, px, py, ~GetPixel(rt, px, py));
  }
}

}  // namespace slate::gfx
