// Recording live input as a script.
#include "platform/machine/recorder.h"

#include <algorithm>
#include <climits>

namespace slate::platform {

// Turns events stamped on two clocks into a script of waits and events. Add and AddShot both call
// this first, so the wait lands before its event: gaps of 500 ms real and 120 ms player give a
// wait of 500. A clock reading below its last stamp counts as no gap, and the stamps never go
// back.
void InputRecorder::AddWait(std::uint64_t real_ms, std::uint64_t player_ms) {
  const std::uint64_t real_gap = real_ms > last_real_ms_ ? real_ms - last_real_ms_ : 0;
  const std::uint64_t player_gap = player_ms > last_player_ms_ ? player_ms - last_player_ms_ : 0;
  const std::uint64_t gap = std::min<std::uint64_t>(std::max(real_gap, player_gap), INT_MAX);
  if (gap > 0) {
    ScriptEvent wait;
    wait.kind = ScriptEvent::Kind::kWait;
    wait.wait_ms = static_cast<std::int32_t>(gap);
    events_.Add(wait);
  }
  last_real_ms_ = std::max(last_real_ms_, real_ms);
  last_player_ms_ = std::max(last_player_ms_, player_ms);
}

void InputRecorder::Add(const ScriptEvent& event, std::uint64_t real_ms, std::uint64_t player_ms) {
  AddWait(real_ms, player_ms);
  events_.Add(event);
}

void InputRecorder::AddShot(const std::string& file, std::uint64_t real_ms, std::uint64_t player_ms) {
  AddWait(real_ms, player_ms);
  events_.AddShot(file, 0);
}

}  // namespace slate::platform
