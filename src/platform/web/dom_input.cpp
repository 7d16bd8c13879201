// The page's events in the player's terms: canvas points as screen pixels, keys as codes.
#include "platform/web/dom_input.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/platform.h"

namespace slate::platform::web {

namespace {

// The DOM's names of the keys that input scripts name otherwise.
constexpr std::array<std::array<std::string_view, 2>, 6> kNamedKeys = {{
    {"Enter", "ENTER"},
    {"Escape", "ESC"},
    {"ArrowUp", "UP"},
    {"ArrowDown", "DOWN"},
    {"ArrowLeft", "LEFT"},
    {"ArrowRight", "RIGHT"},
}};

// The name of the key in an input script, or empty when scripts cannot name it.
std::string ScriptKeyName(std::string_view key) {
  for (const auto& [dom, script] : kNamedKeys) {
    if (key == dom) return std::string(script);
  }
  // One character: the script's own rules decide which are keys (the blank is not).
  if (key.size() == 1) return std::string(key);
  return {};
}

}  // namespace

std::optional<ScreenPoint> CanvasToScreen(double css_x, double css_y, double css_w, double css_h) {
  if (!(css_w > 0) || !(css_h > 0)) return std::nullopt;
  if (!(css_x >= 0) || !(css_y >= 0) || css_x >= css_w || css_y >= css_h) return std::nullopt;
  const int x = static_cast<int>(std::floor(css_x * kScreenWidth / css_w));
  const int y = static_cast<int>(std::floor(css_y * kScreenHeight / css_h));
  // Rounding at the far edge can land one past the last pixel.
  return ScreenPoint{x < kScreenWidth ? x : kScreenWidth - 1, y < kScreenHeight ? y : kScreenHeight - 1};
}

// The codes come from the script format, so that a key pressed in the page and the same key
// in a script are one event.
std::optional<ScriptEvent> KeyEvent(std::string_view key, bool ctrl, bool alt, bool meta) {
  if (ctrl || alt || meta) return std::nullopt;
  const std::string name = ScriptKeyName(key);
  if (name.empty()) return std::nullopt;
  auto events = ParseScript("key " + name, nullptr);
  if (!events || events->size() != 1) return std::nullopt;
  ScriptEvent event = std::move(events->front());
  event.line = 0;
  return event;
}

}  // namespace slate::platform::web
