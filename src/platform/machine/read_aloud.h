// Reading the screen aloud in a window: what the learner's key reads, what a window that reads
// each new one reads when the player comes to rest, and what the learner is told when the voice
// cannot speak.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/machine/voice.h"

namespace slate::platform {

// Whether a window reads each newly drawn window aloud, or only when the learner asks.
enum class ReadEach { kWhenAsked, kNewWindow };

// What the window tells the learner: a notice, and a line on standard error (none when empty).
struct Telling {
  std::string notice;
  std::string line;
};

// The screen read aloud for one window. Whatever it reads cuts off what it read before, and a
// new window cuts off the reading of the last one even when nothing reads it: the words would be
// stale. A voice that cannot speak is told in a notice each time the learner asks, on standard
// error only the first time, and once for all when the window reads each new window.
class ReadAloud {
 public:
  explicit ReadAloud(ReadEach each) : each_(each) {}

  // The voice that reads; with none, the window cannot read aloud.
  void UseVoice(std::unique_ptr<Voice> voice);
  // The words come from `screen` from now on (nowhere when it is null). A window that reads each
  // new window gets its voice ready for them.
  std::optional<Telling> From(SpokenScreen* screen);
  // The learner asks to hear the screen.
  std::optional<Telling> ReadWhole();
  // The player has come to rest, waiting for input: what came since is read, or cuts off what
  // was read.
  std::optional<Telling> Rested();
  // The voice has found out on its own that it cannot speak.
  std::optional<Telling> VoiceLost();

 private:
  // The voice's problem told: its notice, and standard error's line the first time.
  Telling Told();
  std::optional<VoiceProblem> Problem() const;

  ReadEach each_;
  std::unique_ptr<Voice> voice_;
  SpokenScreen* screen_ = nullptr;
  bool reading_ = false;         // the voice may still be reading what it was given
  bool said_ = false;            // the problem has had its line on standard error
  bool told_each_ = false;       // reading each new window has told of the problem
};

}  // namespace slate::platform
