// The screen read aloud: words as a voice takes them, a run of one language at a time, where the
// words come from (the shell keeps them) and the voice that reads them (a window backend's).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace slate::platform {

// A run of words in one language: UTF-8 in reading order, and the language's tag as speech
// services name voices by it ("he", "en").
struct SpokenRun {
  std::string utf8;
  std::string language;
  bool operator==(const SpokenRun&) const = default;
};

// What a voice reads at once, run after run.
using Utterance = std::vector<SpokenRun>;

// The screen's words for a learner who listens. The shell keeps them as the lesson draws; a
// backend that reads aloud asks for them, from inside the player's calls to it.
class SpokenScreen {
 public:
  virtual ~SpokenScreen() = default;
  // What came to the screen since the last call, in the order it came: each window drawn, each
  // mark a pick gave, the hot spot Tab moved to; empty when nothing did.
  virtual Utterance TakeNews() = 0;
  // The screen as it stands: the window the player waits on, its title, its lines and its choices
  // with their labels and marks; when it waits on none, what came last.
  virtual Utterance Whole() = 0;
};

// Why a voice cannot speak, in the learner's language: a short notice for the window, and the
// line for standard error, which may say more.
struct VoiceProblem {
  std::string notice;
  std::string line;
};

// A voice that reads words aloud. Nothing it does waits for the speech, nor for a speech service
// that is slow to start: the player's loop goes on at once.
class Voice {
 public:
  virtual ~Voice() = default;
  // Gets ready to speak (starts the speech service if it must be started).
  virtual void Prepare() = 0;
  // Reads `words` aloud in place of anything it is still reading.
  virtual void Say(const Utterance& words) = 0;
  // Stops reading.
  virtual void Hush() = 0;
  // Why it cannot speak, once it knows it cannot; nothing while it can, or may yet.
  virtual std::optional<VoiceProblem> Problem() const = 0;
};

}  // namespace slate::platform
