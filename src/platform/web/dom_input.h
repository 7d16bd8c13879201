// What the page's pointer, touch and key events mean to the player.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/files/script.h"
#include "platform/machine/platform.h"

namespace slate::platform::web {

// The screen pixel under a point given in CSS pixels from the canvas's top-left corner, for
// a canvas shown `css_w` by `css_h` CSS pixels large (any scale); nothing when the point lies
// outside the canvas or the canvas has no size.
std::optional<ScreenPoint> CanvasToScreen(double css_x, double css_y, double css_w, double css_h);

// The key event of a key press, by the event's `key` value, as an input script's `key` line
// gives it: Enter, Escape, the arrows and the printable characters. Nothing for every other
// key and for presses with Ctrl, Alt or Meta, which belong to the browser (Ctrl+R, Alt+Left).
std::optional<ScriptEvent> KeyEvent(std::string_view key, bool ctrl, bool alt, bool meta);

// What a touch event is: a finger landed, moved, left the screen, or was taken by the browser.
enum class TouchPhase { kStart, kMove, kEnd, kCancel };

// One touch of a touch event: the finger's identifier, and whether this event is about it.
struct TouchPoint {
  long id = 0;
  bool changed = false;
};

// What a touch event does to the player's one pointer.
enum class FingerAction { kNone, kPress, kMove, kRelease, kLift };

// The action, and which of the event's touches (an index) gives its place.
struct FingerStep {
  FingerAction action = FingerAction::kNone;
  std::size_t index = 0;
};

// The player has one pointer, so only one finger drives it: the first that lands while none
// does, until it leaves. Other fingers (a second one, a palm) neither click nor move nor drop.
class Finger {
 public:
  // What the touch event of `phase`, with every touch on the screen in `touches`, does: the
  // pointer's finger pressing, moving, leaving (kRelease, which may drop what it drags) or
  // cancelled by the browser (kLift, which drops nothing).
  FingerStep Follow(TouchPhase phase, std::span<const TouchPoint> touches);

 private:
  std::optional<long> id_;  // the finger that is the pointer, while it is down
};

}  // namespace slate::platform::web
