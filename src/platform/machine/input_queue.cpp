// A window backend's input queue: what one pointer read takes from the script and the learner.
#include "platform/machine/input_queue.h"

#include <algorithm>
#include <cstdlib>

namespace slate::platform {

namespace {

// The mouse driver counts two units a screen pixel across (640 over 320 pixels).
constexpr int kUnitsPerPixel = 2;

}  // namespace

InputQueue::InputQueue(Script script, bool no_mouse) : no_mouse_(no_mouse), script_(std::move(script)) {
  // Where a mouse driver puts its pointer after a reset: the middle of the screen.
  mouse_ = MouseState{0, kUnitsPerPixel * pointer_.x, pointer_.y};
}

// While the replay or the script plays, the learner's input would land between its events.
bool InputQueue::TakesLive(const ScriptEvent& event) const {
  if (ScriptPlaying() || live_.size() >= kMaxPendingInput) return false;
  return !(no_mouse_ && IsPointerEvent(event.kind));
}

bool InputQueue::PushLive(const ScriptEvent& event) {
  if (!TakesLive(event)) return false;
  live_.push_back(LiveInput{event, false});
  if (event.kind == ScriptEvent::Kind::kClick) left_press_ = ScreenPoint{event.x, event.y};
  return true;
}

// A hand that did not move means click-then-click, so only a release well away is a drop.
bool InputQueue::Release(std::optional<ScreenPoint> at) {
  const std::optional<ScreenPoint> press = left_press_;
  left_press_.reset();
  if (!press || !at) return false;
  if (std::abs(at->x - press->x) < kDropDistance && std::abs(at->y - press->y) < kDropDistance) return false;
  ScriptEvent drop;
  drop.kind = ScriptEvent::Kind::kClick;
  drop.x = static_cast<std::int16_t>(at->x);
  drop.y = static_cast<std::int16_t>(at->y);
  if (!TakesLive(drop)) return false;
  live_.push_back(LiveInput{drop, true});
  return true;
}

bool InputQueue::PointerAt(int x, int y) {
  if (no_mouse_ || ScriptPlaying()) return false;
  const ScreenPoint at{std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1)};
  if (at.x == pointer_.x && at.y == pointer_.y) return false;
  pointer_ = at;
  return true;
}

// Like a mouse driver, keeps the pointer on the screen.
bool InputQueue::MoveTo(int x_units, int y) {
  mouse_.x = std::clamp(x_units, 0, kUnitsPerPixel * kScreenWidth - 1);
  mouse_.y = std::clamp(y, 0, kScreenHeight - 1);
  const ScreenPoint at{mouse_.x / kUnitsPerPixel, mouse_.y};
  if (at.x == pointer_.x && at.y == pointer_.y) return false;
  pointer_ = at;
  return true;
}

void InputQueue::Reset() {
  pointer_ = ScreenPoint{kScreenWidth / 2, kScreenHeight / 2};
  mouse_ = MouseState{0, kUnitsPerPixel * pointer_.x, pointer_.y};
}

void InputQueue::TypeKeys(std::span<const std::uint8_t> codes) {
  keys_.insert(keys_.end(), codes.begin(), codes.end());
  key_activity_ = true;
}

void InputQueue::ForgetLive() {
  live_.clear();
  keys_.clear();
  release_pending_ = false;
  dragging_ = false;
  left_press_.reset();
}

Taken InputQueue::Apply(std::uint64_t now_ms, const ShotTaker& take_shot) {
  Taken taken;
  if (release_pending_) {
    mouse_.buttons = 0;
    release_pending_ = false;
    taken.applied = true;
    return taken;
  }
  // The replay comes first: its wait holds back the script's lines too.
  ScriptPlayer& playing = Replaying() ? replay_ : script_;
  while (auto event = playing.Next(now_ms)) {
    if (event->kind == ScriptEvent::Kind::kShot) {
      take_shot(playing.ShotFile(*event));
      continue;
    }
    ApplyEvent(*event, false);
    taken.event = std::move(event);
    taken.applied = true;
    return taken;
  }
  // A replay that has just ended lets the script's next line come at the next read; a wait line
  // holds back the live input too.
  if (ScriptPlaying()) return taken;
  while (!live_.empty()) {
    LiveInput input = std::move(live_.front());
    live_.pop_front();
    // A drop that comes when no picture is dragged any more is only a release.
    if (input.drop && !dragging_) continue;
    ApplyEvent(input.event, true);
    taken.event = std::move(input.event);
    taken.applied = true;
    return taken;
  }
  return taken;
}

void InputQueue::Rest() {
  mouse_.buttons = 0;
  if (no_mouse_) return;
  if (mouse_.x / kUnitsPerPixel == pointer_.x && mouse_.y == pointer_.y) return;
  mouse_.x = kUnitsPerPixel * pointer_.x;
  mouse_.y = pointer_.y;
}

int InputQueue::WaitMs(std::uint64_t now_ms, int idle_ms) const {
  if (release_pending_ || !live_.empty()) return 0;
  const auto due = ScriptWaitEndsMs();
  if (!due) return ScriptPlaying() ? 0 : idle_ms;
  if (now_ms >= *due) return 0;
  return static_cast<int>(std::min<std::uint64_t>(*due - now_ms, static_cast<std::uint64_t>(idle_ms)));
}

std::uint8_t InputQueue::ReadKey() {
  if (keys_.empty()) return 0;
  const std::uint8_t code = keys_.front();
  keys_.pop_front();
  key_activity_ = true;
  return code;
}

std::size_t InputQueue::Pending() const { return live_.size() + ScriptLeft() + (release_pending_ ? 1 : 0); }

void InputQueue::ApplyEvent(const ScriptEvent& event, bool live) {
  if (event.kind == ScriptEvent::Kind::kKey) {
    TypeKeys(event.Keys());
    return;
  }
  if (no_mouse_ || !IsPointerEvent(event.kind)) return;
  const ScreenPoint at{std::clamp<int>(event.x, 0, kScreenWidth - 1), std::clamp<int>(event.y, 0, kScreenHeight - 1)};
  mouse_.x = kUnitsPerPixel * at.x;
  mouse_.y = at.y;
  // A script moves the learner's pointer; a live press leaves it where the learner's goes next.
  if (!live) pointer_ = at;
  if (event.kind == ScriptEvent::Kind::kMove) {
    mouse_.buttons = 0;
    return;
  }
  mouse_.buttons = event.kind == ScriptEvent::Kind::kClick ? 1 : 2;
  release_pending_ = true;
}

}  // namespace slate::platform
