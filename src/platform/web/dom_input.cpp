// The page's events in the player's terms: canvas points as screen pixels, keys as codes.
#include "platform/web/dom_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/files/keys.h"
#include "platform/machine/platform.h"

namespace slate::platform::web {

namespace {

// A key the DOM names by a word, and its code: a scan code after kExtendedKey when `extended`.
struct NamedKey {
  std::string_view dom;
  std::uint8_t code;
  bool extended;
};

// The blank and Backspace are the typed path's, F1 the player's help: a page's control that has
// the focus keeps them, since the canvas hears only the keys pressed while it has the focus.
constexpr std::array<NamedKey, 9> kNamedKeys = {{
    {"Enter", kEnterKey, false},
    {"Escape", kEscKey, false},
    {"Backspace", kBackspaceKey, false},
    {" ", kSpaceKey, false},
    {"F1", kF1Scan, true},
    {"ArrowUp", kUpScan, true},
    {"ArrowDown", kDownScan, true},
    {"ArrowLeft", kLeftScan, true},
    {"ArrowRight", kRightScan, true},
}};

// The codes of a key, by its DOM `key` value; empty for a key the player does not know.
std::vector<std::uint8_t> KeyCodes(std::string_view key) {
  for (const NamedKey& named : kNamedKeys) {
    if (key != named.dom) continue;
    if (named.extended) return {kExtendedKey, named.code};
    return {named.code};
  }
  // One character (a byte of UTF-8: a Hebrew letter is two) is a key when it types one code.
  if (key.size() == 1 && IsCharacterKey(static_cast<unsigned char>(key[0]))) {
    return {static_cast<std::uint8_t>(key[0])};
  }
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

// The codes are the keyboard buffer's own (platform/keys.h), which input scripts name too, so
// that a key pressed in the page and the same key in a script are one event.
std::optional<ScriptEvent> KeyEvent(std::string_view key, bool ctrl, bool alt, bool meta) {
  if (ctrl || alt || meta) return std::nullopt;
  const std::vector<std::uint8_t> codes = KeyCodes(key);
  if (codes.empty()) return std::nullopt;
  ScriptEvent event;
  event.kind = ScriptEvent::Kind::kKey;
  event.SetKeys(codes);
  return event;
}

// A finger whose end never came (the page lost the event) is no longer among the touches of
// the next event: the next finger to land takes its place.
FingerStep Finger::Follow(TouchPhase phase, std::span<const TouchPoint> touches) {
  const auto is_finger = [this](const TouchPoint& t) { return id_ && t.id == *id_; };
  if (id_ && std::none_of(touches.begin(), touches.end(), is_finger)) id_.reset();
  for (std::size_t i = 0; i < touches.size(); ++i) {
    const TouchPoint& t = touches[i];
    if (!t.changed) continue;
    if (phase == TouchPhase::kStart) {
      if (id_) return {};
      id_ = t.id;
      return {FingerAction::kPress, i};
    }
    if (!is_finger(t)) continue;
    if (phase == TouchPhase::kMove) return {FingerAction::kMove, i};
    id_.reset();
    return {phase == TouchPhase::kEnd ? FingerAction::kRelease : FingerAction::kLift, i};
  }
  return {};
}

}  // namespace slate::platform::web
