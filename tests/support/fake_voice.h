// A voice and a screen's words for tests: the voice writes down what it was asked to do, the
// screen gives the words a test sets and counts how often it was asked.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine/voice.h"

namespace slate::testing {

// An utterance as one line: "LANG TEXT | LANG TEXT ...".
inline std::string Spoken(const platform::Utterance& words) {
  std::string out;
  for (const platform::SpokenRun& run : words) out += (out.empty() ? "" : " | ") + run.language + " " + run.utf8;
  return out;
}

// What a fake voice was asked, and the problem it has: kept apart from the voice, which the
// window owns.
struct VoiceLog {
  std::vector<std::string> asked;  // "prepare", "hush", "say WORDS"
  std::optional<platform::VoiceProblem> problem;
};

class FakeVoice final : public platform::Voice {
 public:
  explicit FakeVoice(std::shared_ptr<VoiceLog> log) : log_(std::move(log)) {}
  // A voice for a window, and its log for the test.
  static std::pair<std::unique_ptr<FakeVoice>, std::shared_ptr<VoiceLog>> Make() {
    auto log = std::make_shared<VoiceLog>();
    return {std::make_unique<FakeVoice>(log), log};
  }

  void Prepare() override { log_->asked.push_back("prepare"); }
  void Say(const platform::Utterance& words) override { log_->asked.push_back("say " + Spoken(words)); }
  void Hush() override { log_->asked.push_back("hush"); }
  std::optional<platform::VoiceProblem> Problem() const override { return log_->problem; }

 private:
  std::shared_ptr<VoiceLog> log_;
};

// The screen's words as a test sets them: `news` is given once, `whole` every time.
class FakeScreen final : public platform::SpokenScreen {
 public:
  platform::Utterance TakeNews() override {
    ++asked;
    return std::exchange(news, {});
  }
  platform::Utterance Whole() override { return whole; }

  platform::Utterance news;
  platform::Utterance whole;
  int asked = 0;  // how many times the news was asked for
};

}  // namespace slate::testing
