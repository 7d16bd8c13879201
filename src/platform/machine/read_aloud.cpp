// The screen read aloud for one window: the learner's request, the rests of a window that reads
// each new window, and the voice's problem told once where it would otherwise be told at every
// window.
#include "platform/machine/read_aloud.h"

#include <utility>

#include "lang/words.h"

namespace slate::platform {

using lang::Tr;

void ReadAloud::UseVoice(std::unique_ptr<Voice> voice) {
  voice_ = std::move(voice);
  reading_ = false;
}

// A course left takes its words with it: what is read of them stops.
std::optional<Telling> ReadAloud::From(SpokenScreen* screen) {
  if (screen == nullptr && reading_ && voice_) voice_->Hush();
  if (screen == nullptr) reading_ = false;
  screen_ = screen;
  if (screen_ == nullptr || each_ != ReadEach::kNewWindow) return std::nullopt;
  if (voice_) voice_->Prepare();
  if (!Problem() || told_each_) return std::nullopt;
  told_each_ = true;
  return Told();
}

// What came before the request is in the whole screen: it must not cut this reading off at the
// next rest.
std::optional<Telling> ReadAloud::ReadWhole() {
  if (Problem()) return Told();
  if (screen_ == nullptr) return std::nullopt;
  screen_->TakeNews();
  voice_->Say(screen_->Whole());
  reading_ = true;
  if (Problem()) return Told();
  return std::nullopt;
}

// Without a reading going on and with no window to read, nothing is asked of the screen: a window
// that never reads aloud spends nothing on it at rest.
std::optional<Telling> ReadAloud::Rested() {
  if (screen_ == nullptr || voice_ == nullptr) return std::nullopt;
  const bool each = each_ == ReadEach::kNewWindow;
  if (each ? told_each_ : !reading_) return std::nullopt;
  const Utterance news = screen_->TakeNews();
  if (news.empty()) return std::nullopt;
  if (!each) {
    voice_->Hush();
    reading_ = false;
    return std::nullopt;
  }
  if (!Problem()) {
    voice_->Say(news);
    reading_ = true;
  }
  if (!Problem()) return std::nullopt;
  told_each_ = true;
  return Told();
}

std::optional<Telling> ReadAloud::VoiceLost() {
  reading_ = false;
  if (each_ == ReadEach::kNewWindow) {
    if (told_each_) return std::nullopt;
    told_each_ = true;
  }
  return Told();
}

Telling ReadAloud::Told() {
  const VoiceProblem problem = Problem().value_or(VoiceProblem{});
  Telling told{problem.notice, said_ ? std::string() : problem.line};
  said_ = true;
  return told;
}

std::optional<VoiceProblem> ReadAloud::Problem() const {
  if (voice_ == nullptr) {
    const std::string none = Tr("cannot read aloud: this window has no speech");
    return VoiceProblem{none, none};
  }
  return voice_->Problem();
}

}  // namespace slate::platform
