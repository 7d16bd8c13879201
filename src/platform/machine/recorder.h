// Live input written down as a script that replays the session.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/script.h"

namespace slate::platform {

// Collects the input events a session applied, with `wait` lines between them.
class InputRecorder {
 public:
  // Notes `event`, applied at a pointer read when `real_ms` of real time and `player_ms` of the
  // player's own time (1 ms a pointer read plus pauses and tones, as a headless run counts it)
  // had passed. The wait before it is the larger of the two gaps since the previous event, so
  // that a headless replay never applies an event before the player has got as far as it had.
  void Add(const ScriptEvent& event, std::uint64_t real_ms, std::uint64_t player_ms);
  // Notes a shot line naming `file`, reached at those times.
  void AddShot(const std::string& file, std::uint64_t real_ms, std::uint64_t player_ms);
  // The events noted so far, each after its wait.
  const Script& Events() const { return events_; }

 private:
  // Notes the wait before an event at those times.
  void AddWait(std::uint64_t real_ms, std::uint64_t player_ms);

  Script events_;
  std::uint64_t last_real_ms_ = 0;
  std::uint64_t last_player_ms_ = 0;
};

}  // namespace slate::platform
