// What the learner sees, kept for readers that cannot look at the screen (a text stream, the
// page's accessibility tree): the words of each window as it is drawn, the window being waited
// on, and the marks the exercises give. The interpreter, the hot spots, the pick wait and the
// engines fill it; it holds the bytes as the player draws them, and the text unit turns them
// into reading order for whoever reads it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/defs_state.h"
#include "core/runtime_fwd.h"

namespace slate::seen {

// A text as the player drew it: its code-page bytes, left to right from the screen point (x, y)
// of its first character, in cells of the small font.
struct DrawnText {
  enum class Kind : std::uint8_t { kTitle, kLine };
  Kind kind = Kind::kLine;
  std::string bytes;
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// The texts of a window's latest drawing, in the order they were drawn: the first `drawn` of
// `texts`. The entries after them are an earlier drawing's, kept so that drawing the window again
// reuses their room.
struct WindowTexts {
  std::string name;  // the window's name then, so that a reloaded table's window is not taken for it
  std::vector<DrawnText> texts;
  std::size_t drawn = 0;
};

// The counted hot spots' boxes of a window on the screen, in order; a window counts 13 at most,
// so the list needs no memory of its own.
class BoxList {
 public:
  // Appends a box; a fourteenth is not kept.
  void push_back(const defs::CornerBox& box) {
    if (count_ < boxes_.size()) boxes_[count_++] = box;
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const defs::CornerBox& operator[](std::size_t i) const { return boxes_[i]; }
  const defs::CornerBox* begin() const { return boxes_.data(); }
  const defs::CornerBox* end() const { return boxes_.data() + count_; }

 private:
  std::array<defs::CornerBox, defs::kMaxHotSpots> boxes_{};
  std::size_t count_ = 0;
};

// What a hot spot shows of an exercise's judgement.
enum class Mark : std::uint8_t { kNone, kRight, kWrong, kMatched };

// Told of what the learner sees as it comes to the screen; a text stream is one.
class Observer {
 public:
  virtual ~Observer() = default;
  // Window `window` passed the draw test: its texts follow.
  virtual void WindowDrawn(const Runtime& rt, std::int16_t window) = 0;
  // Window `window` drew a text (its title bar or a text line).
  virtual void TextDrawn(const Runtime& rt, std::int16_t window, const DrawnText& text) = 0;
  // The player waits for a pick in window `window` (a pick wait or a modal window's wait).
  virtual void Waiting(const Runtime& rt, std::int16_t window) = 0;
  // A pick gave hot spot `hot_spot` of window `window` a mark the learner sees.
  virtual void Marked(const Runtime& rt, std::int16_t window, std::uint8_t hot_spot, Mark mark) = 0;
};

// An observer put in front of the one told before, which goes on being told of everything: what
// a chained observer does not override only passes on.
class ChainedObserver : public Observer {
 public:
  explicit ChainedObserver(Observer* before) : before_(before) {}
  void WindowDrawn(const Runtime& rt, std::int16_t window) override {
    if (before_ != nullptr) before_->WindowDrawn(rt, window);
  }
  void TextDrawn(const Runtime& rt, std::int16_t window, const DrawnText& text) override {
    if (before_ != nullptr) before_->TextDrawn(rt, window, text);
  }
  void Waiting(const Runtime& rt, std::int16_t window) override {
    if (before_ != nullptr) before_->Waiting(rt, window);
  }
  void Marked(const Runtime& rt, std::int16_t window, std::uint8_t hot_spot, Mark mark) override {
    if (before_ != nullptr) before_->Marked(rt, window, hot_spot, mark);
  }
  // Who was told before.
  Observer* Before() const { return before_; }

 private:
  Observer* before_;
};

struct SeenState {
  std::array<WindowTexts, defs::kMaxWindows + 1> windows{};  // by window index
  std::int16_t waiting = 0;  // the window whose pick the player waits for; 0 when it waits for none
  // The window most recently waited for, kept once the wait is over (and when a change of the
  // course's files under --watch ends it, so that the rerun resumes there); 0 before any.
  std::int16_t last_waited = 0;
  BoxList waiting_boxes;  // its counted hot spots' boxes on the screen, in order
  int tabbed = -1;  // the hot spot (0-based) Tab last put the pointer on in this wait; -1 none
  // Hot spots the matching exercise paired, by window and number: while they stay marked, their
  // mark is "matched" whatever their letter.
  std::vector<std::pair<std::int16_t, std::uint8_t>> matched;
  Observer* observer = nullptr;
};

// A window passed the draw test: its drawing starts with no texts, and the observer is told.
void NoteWindowDrawn(Runtime& rt, std::int16_t window);
// The running window drew a text of `kind` at (x, y).
void NoteText(Runtime& rt, std::int16_t window, DrawnText::Kind kind, std::string_view bytes, int x, int y);
// A marked hot spot was drawn for a pick: the observer is told of its mark, when it has one.
void NoteMarkShown(Runtime& rt, std::int16_t window, std::uint8_t hot_spot);
// The matching exercise paired hot spot `hot_spot` of `window` (it is marked now).
void NoteMatched(Runtime& rt, std::int16_t window, std::uint8_t hot_spot);
// The matching exercise starts afresh: no pair is made.
void ForgetMatches(Runtime& rt);

// The mark hot spot `hot_spot` of `window` shows now: none while it is unmarked, "matched" for a
// pair, and otherwise by its mark letter (C right, N and S wrong).
Mark MarkOf(const Runtime& rt, std::int16_t window, std::uint8_t hot_spot);
// The texts of a window's latest drawing; none when it has not been drawn since it was loaded.
std::span<const DrawnText> TextsOf(const Runtime& rt, std::int16_t window);

// Says which window the player waits on for as long as the wait lasts, and puts back the one
// before (a reminder's modal window waits inside a pick wait).
class WaitingOn {
 public:
  // The wait is on `window`, whose hot spots' screen boxes are `boxes` (the keyboard's Tab goes
  // from one to the next).
  WaitingOn(Runtime& rt, std::int16_t window, const BoxList& boxes);
  ~WaitingOn();
  WaitingOn(const WaitingOn&) = delete;
  WaitingOn& operator=(const WaitingOn&) = delete;

 private:
  Runtime& rt_;
  std::int16_t before_;
  BoxList before_boxes_;
  int before_tabbed_;
};

}  // namespace slate::seen
