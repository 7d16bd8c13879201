// Playing an input script: waits measured from the read that reaches them.
#include "platform/machine/script_player.h"

#include <algorithm>

namespace slate::platform {

// Feeds out a script against the caller's clock, dropping each line from the front as it is
// played. A wait stays at the front until it is over, then the loop goes straight on to the line
// behind it.
std::optional<ScriptEvent> ScriptPlayer::Next(std::uint64_t now_ms) {
  while (!script_.empty()) {
    const ScriptEvent front = script_.front();
    if (front.kind != ScriptEvent::Kind::kWait) {
      script_.PopFront();
      return front;
    }
    if (!waiting_) {
      waiting_ = true;
      // A wait of 100 first reached at 1030 ends at 1130; a negative one ends at once.
      due_ms_ = now_ms + static_cast<std::uint64_t>(std::max<std::int32_t>(front.wait_ms, 0));
    }
    if (now_ms < due_ms_) return std::nullopt;
    waiting_ = false;
    script_.PopFront();
  }
  return std::nullopt;
}

std::optional<std::uint64_t> ScriptPlayer::WaitEndsMs() const {
  if (!waiting_) return std::nullopt;
  return due_ms_;
}

}  // namespace slate::platform
