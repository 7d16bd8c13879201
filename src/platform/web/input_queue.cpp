// The page's input queue: what one pointer read takes from the script and the learner.
#include "platform/web/input_queue.h"

#include <algorithm>

namespace slate::platform::web {

namespace {

// The mouse driver counts two units a screen pixel across (640 over 320 pixels).
constexpr int kUnitsPerPixel = 2;

bool IsPointerEvent(ScriptEvent::Kind kind) {
  return kind == ScriptEvent::Kind::kClick || kind == ScriptEvent::Kind::kRightClick ||
         kind == ScriptEvent::Kind::kMove;
}

}  // namespace

InputQueue::InputQueue(std::vector<ScriptEvent> script, bool no_mouse)
    : no_mouse_(no_mouse), script_(script.begin(), script.end()) {
  // Where a mouse driver puts its pointer after a reset: the middle of the screen.
  mouse_ = MouseState{0, kUnitsPerPixel * kScreenWidth / 2, kScreenHeight / 2};
}

bool InputQueue::PushLive(const ScriptEvent& event) {
  // While the script plays, the learner's input would land between its events.
  if (!script_.empty() || live_.size() >= kMaxPending) return false;
  if (no_mouse_ && IsPointerEvent(event.kind)) return false;
  live_.push_back(event);
  return true;
}

bool InputQueue::PointerAt(int x, int y) {
  if (no_mouse_ || !script_.empty()) return false;
  x = std::clamp(x, 0, kScreenWidth - 1);
  y = std::clamp(y, 0, kScreenHeight - 1);
  if (x == live_x_ && y == live_y_) return false;
  live_x_ = x;
  live_y_ = y;
  return true;
}

// Like a mouse driver, keeps the pointer on the screen; the learner's pointer is taken to be
// there too until it moves again (the page cannot move the system pointer).
void InputQueue::MoveTo(int x_units, int y) {
  mouse_.x = std::clamp(x_units, 0, kUnitsPerPixel * kScreenWidth - 1);
  mouse_.y = std::clamp(y, 0, kScreenHeight - 1);
  live_x_ = mouse_.x / kUnitsPerPixel;
  live_y_ = mouse_.y;
}

bool InputQueue::Apply(std::uint64_t now_ms, const std::function<void(const std::string&)>& take_shot) {
  if (release_pending_) {
    mouse_.buttons = 0;
    release_pending_ = false;
    return true;
  }
  while (!script_.empty()) {
    const ScriptEvent event = script_.front();
    if (event.kind == ScriptEvent::Kind::kWait) {
      if (!script_waiting_) {
        script_waiting_ = true;
        script_due_ms_ = now_ms + static_cast<std::uint64_t>(std::max(event.wait_ms, 0));
      }
      if (now_ms < script_due_ms_) return false;
      script_waiting_ = false;
      script_.pop_front();
      continue;
    }
    script_.pop_front();
    if (event.kind == ScriptEvent::Kind::kShot) {
      take_shot(event.file);
      continue;
    }
    ApplyEvent(event, false);
    return true;
  }
  if (live_.empty()) return false;
  const ScriptEvent event = live_.front();
  live_.pop_front();
  ApplyEvent(event, true);
  return true;
}

void InputQueue::Rest() {
  mouse_.buttons = 0;
  if (no_mouse_) return;
  mouse_.x = kUnitsPerPixel * live_x_;
  mouse_.y = live_y_;
}

int InputQueue::WaitMs(std::uint64_t now_ms, int idle_ms) const {
  if (release_pending_ || !live_.empty()) return 0;
  if (!script_waiting_) return script_.empty() ? idle_ms : 0;
  if (now_ms >= script_due_ms_) return 0;
  return static_cast<int>(std::min<std::uint64_t>(script_due_ms_ - now_ms, static_cast<std::uint64_t>(idle_ms)));
}

std::uint8_t InputQueue::ReadKey() {
  if (keys_.empty()) return 0;
  const std::uint8_t code = keys_.front();
  keys_.pop_front();
  return code;
}

std::size_t InputQueue::Pending() const { return live_.size() + script_.size() + (release_pending_ ? 1 : 0); }

void InputQueue::ApplyEvent(const ScriptEvent& event, bool live) {
  if (event.kind == ScriptEvent::Kind::kKey) {
    keys_.insert(keys_.end(), event.key_codes.begin(), event.key_codes.end());
    return;
  }
  if (no_mouse_ || !IsPointerEvent(event.kind)) return;
  const int x = std::clamp(event.x, 0, kScreenWidth - 1);
  const int y = std::clamp(event.y, 0, kScreenHeight - 1);
  mouse_.x = kUnitsPerPixel * x;
  mouse_.y = y;
  if (!live) {
    // A script moves the pointer; a live press leaves it where the learner's goes next.
    live_x_ = x;
    live_y_ = y;
  }
  if (event.kind == ScriptEvent::Kind::kMove) {
    mouse_.buttons = 0;
    return;
  }
  mouse_.buttons = event.kind == ScriptEvent::Kind::kClick ? 1 : 2;
  release_pending_ = true;
}

}  // namespace slate::platform::web
