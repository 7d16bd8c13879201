// What the page's pointer, touch and key events mean to the player.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/script.h"

namespace slate::platform::web {

// The screen pixel under a point given in CSS pixels from the canvas's top-left corner, for
// a canvas shown `css_w` by `css_h` CSS pixels large (any scale); nothing when the point lies
// outside the canvas or the canvas has no size.
std::optional<ScreenPoint> CanvasToScreen(double css_x, double css_y, double css_w, double css_h);

// The key event of a key press, by the event's `key` value, as an input script's `key` line
// gives it: Enter, Escape, the arrows and the printable characters. Nothing for every other
// key and for presses with Ctrl, Alt or Meta, which belong to the browser (Ctrl+R, Alt+Left).
std::optional<ScriptEvent> KeyEvent(std::string_view key, bool ctrl, bool alt, bool meta);

}  // namespace slate::platform::web
