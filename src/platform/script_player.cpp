// Playing an input script: waits measured from the read that reaches them.
#include "platform/script_player.h"

#include <algorithm>

namespace slate::platform {

// Hands out events in order and uses up waits itself, returning nothing while one runs or the
// queue is empty.
std::optional<ScriptEvent> ScriptPlayer::Next(std::uint64_t now_ms) {
  while (!events_.empty()) {
    const ScriptEvent& front = events_.front();
    if (front.kind != ScriptEvent::Kind::kWait) {
      ScriptEvent event = front;
      events_.pop_front();
      return event;
    }
    if (!waiting_) {
      waiting_ = true;
      due_ms_ = now_ms + static_cast<std::uint64_t>(std::max(front.wait_ms, 0));
    }
    if (now_ms < due_ms_) return std::nullopt;
    // The next wait starts from this call's time: two waits of 100 first reached at 1000, with a
    // call at 1150, end at 1250.
    waiting_ = false;
    events_.pop_front();
  }
  return std::nullopt;
}

std::optional<std::uint64_t> ScriptPlayer::WaitEndsMs() const {
  if (!waiting_) return std::nullopt;
  return due_ms_;
}

}  // namespace slate::platform
