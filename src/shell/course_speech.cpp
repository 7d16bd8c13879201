// The screen's words kept for the backend's voice: what came noted as the lesson draws, its words
// made when they are asked for.
#include "shell/course_speech.h"

#include <algorithm>

#include "core/runtime.h"
#include "platform/machine/platform.h"
#include "shell/spoken_words.h"
#include "text/seen_text.h"

namespace slate::shell {

CourseSpeech::CourseSpeech(Runtime& rt) : ChainedObserver(rt.seen.observer), rt_(rt) {
  rt.seen.observer = this;
  rt.plat.ReadAloudFrom(this);
}

CourseSpeech::~CourseSpeech() {
  rt_.plat.ReadAloudFrom(nullptr);
  rt_.seen.observer = Before();
}

void CourseSpeech::Keep(const Came& came) {
  news_.push_back(came);
  if (news_.size() > kMaxNews) news_.erase(news_.begin());
}

// A window drawn again is read once, where it came last: its words are those of its latest
// drawing whenever they are asked for.
void CourseSpeech::WindowDrawn(const Runtime& rt, std::int16_t window) {
  std::erase_if(news_, [window](const Came& c) { return c.hot_spot == 0 && c.window == window; });
  Keep(Came{window});
  ChainedObserver::WindowDrawn(rt, window);
}

void CourseSpeech::Marked(const Runtime& rt, std::int16_t window, std::uint8_t hot_spot, seen::Mark mark) {
  Keep(Came{window, hot_spot, mark});
  ChainedObserver::Marked(rt, window, hot_spot, mark);
}

platform::Utterance CourseSpeech::TakeNews() {
  platform::Utterance out;
  for (const Came& c : news_) {
    Append(out, c.hot_spot == 0 ? WindowWords(rt_, c.window) : MarkWords(rt_, c.window, c.hot_spot, c.mark));
  }
  news_.clear();
  Append(out, TabbedNews());
  if (!out.empty()) last_ = out;
  return out;
}

// Tab moves the pointer without drawing a thing: the record of what the learner sees says where
// it went, and the hot spot's words are what a learner who listens needs to hear.
platform::Utterance CourseSpeech::TabbedNews() {
  const std::int16_t window = rt_.seen.waiting;
  const int tabbed = rt_.seen.tabbed;
  const bool moved = tabbed >= 0 && (tabbed != tabbed_ || window != tabbed_window_);
  tabbed_window_ = window;
  tabbed_ = tabbed;
  if (!moved) return {};
  const std::vector<text::Choice> choices = text::ChoicesOf(rt_, window);
  if (static_cast<std::size_t>(tabbed) >= choices.size()) return {};
  return ChoiceWords(choices[static_cast<std::size_t>(tabbed)]);
}

platform::Utterance CourseSpeech::Whole() {
  if (rt_.seen.waiting != 0) return WaitedWindowWords(rt_);
  return last_;
}

}  // namespace slate::shell
