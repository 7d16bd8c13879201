// Playing an input script: which event is due at a pointer read, the waits between them kept.
// Both backends play their scripts through it, each on its own clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/files/script.h"

namespace slate::platform {

class ScriptPlayer {
 public:
  // Plays `script` from its first line; the player keeps the script's only copy and lets each
  // line go once it is played.
  explicit ScriptPlayer(Script script = {}) : script_(std::move(script)) {}

  // The next event due at `now_ms`: a wait line starts its wait when it is first reached and is
  // passed once the wait is over; shot and input events come one a call. Nothing while a wait is
  // not over, or when the script is used up.
  std::optional<ScriptEvent> Next(std::uint64_t now_ms);
  // The file a shot event that Next gave names.
  const std::string& ShotFile(const ScriptEvent& shot) const { return script_.ShotFile(shot); }
  // When the wait in progress ends, if one is in progress.
  std::optional<std::uint64_t> WaitEndsMs() const;
  // Whether every line has been reached and applied.
  bool Done() const { return script_.empty(); }
  // Lines not yet reached or applied (a wait being waited out counts).
  std::size_t Left() const { return script_.size(); }
  // Queues more lines after the ones left.
  void Append(Script more) { script_.Append(std::move(more)); }

 private:
  Script script_;
  bool waiting_ = false;       // the wait line at the front has been reached
  std::uint64_t due_ms_ = 0;   // and ends then
};

}  // namespace slate::platform
