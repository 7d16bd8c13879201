// The screen's words for a window that reads them aloud, for as long as one course is played: told
// of what the learner sees as the lesson draws, and asked by the backend for what came since it
// last asked and for the whole screen.
#pragma once

#include <cstdint>
#include <vector>

#include "core/runtime_fwd.h"
#include "core/seen_state.h"
#include "platform/machine/voice.h"

namespace slate::shell {

// How many things that came to the screen are kept for the backend to ask for: more than any
// learner listens to at once, and a bound for a backend that never asks.
inline constexpr std::size_t kMaxNews = 64;

// Keeps which windows were drawn and which marks given since the backend last asked, and turns
// them into words only when it asks, so that a window that never reads aloud spends nothing on
// words. Whoever was told of what the learner sees before (the text stream, the learner record,
// the page) is told of everything, as before.
class CourseSpeech final : public seen::ChainedObserver, public platform::SpokenScreen {
 public:
  // Tells the context's observer and the backend to come to this one while it lives.
  explicit CourseSpeech(Runtime& rt);
  ~CourseSpeech() override;
  CourseSpeech(const CourseSpeech&) = delete;
  CourseSpeech& operator=(const CourseSpeech&) = delete;

  void WindowDrawn(const Runtime& rt, std::int16_t window) override;
  void Marked(const Runtime& rt, std::int16_t window, std::uint8_t hot_spot, seen::Mark mark) override;

  platform::Utterance TakeNews() override;
  platform::Utterance Whole() override;

 private:
  // A window drawn (hot spot 0), or a mark given to a hot spot of it.
  struct Came {
    std::int16_t window = 0;
    std::uint8_t hot_spot = 0;
    seen::Mark mark = seen::Mark::kNone;
  };
  // Keeps `came`, the oldest left out beyond kMaxNews.
  void Keep(const Came& came);
  // The words of the hot spot Tab put the pointer on since the last time, if it moved.
  platform::Utterance TabbedNews();

  Runtime& rt_;
  std::vector<Came> news_;
  std::int16_t tabbed_window_ = 0;  // the wait and hot spot Tab was on when the backend last asked
  int tabbed_ = -1;
  platform::Utterance last_;  // the words of the last news, for a screen that waits on no window
};

}  // namespace slate::shell
