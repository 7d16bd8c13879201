// The one call each by which the path, the engines and the pick tell the learner record what
// happened. A run without a record (rt.recorder empty) passes by at the cost of a test.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/runtime.h"
#include "record/recorder.h"

namespace slate::record {

// The input since the last line was the player's own screens' (a chooser's): it belongs to no
// lesson.
inline void InputAside(Runtime& rt) {
  if (rt.recorder != nullptr) rt.recorder->InputAside(rt);
}
// The lesson of `point` is about to be continued from it.
inline void Resuming(Runtime& rt, const ResumePoint& point) {
  if (rt.recorder != nullptr) rt.recorder->Resuming(point);
}
// The lesson's path begins.
inline void LessonStarted(Runtime& rt) {
  if (rt.recorder != nullptr) rt.recorder->LessonStarted(rt);
}
// The lesson's path ran to its end.
inline void LessonEnded(Runtime& rt) {
  if (rt.recorder != nullptr) rt.recorder->LessonEnded(rt);
}
// Path entry `number` runs `exercise`.
inline void EntryStarted(Runtime& rt, int number, Exercise exercise, std::string_view kind, std::string_view argument) {
  if (rt.recorder != nullptr) rt.recorder->EntryStarted(rt, number, exercise, kind, argument);
}
// The entry's exercise returned.
inline void EntryEnded(Runtime& rt) {
  if (rt.recorder != nullptr) rt.recorder->EntryEnded(rt);
}
// A hot spot was picked and activated.
inline void HotSpotPicked(Runtime& rt, const defs::WindowDef& window, std::uint8_t hot_spot, std::uint8_t key,
                          std::optional<std::uint8_t> prev_marked) {
  if (rt.recorder != nullptr) rt.recorder->HotSpotPicked(rt, window, hot_spot, key, prev_marked);
}
// The exercise took the pick just made as an answer with mark letter `mark`.
inline void AnswerJudged(Runtime& rt, std::uint8_t mark) {
  if (rt.recorder != nullptr) rt.recorder->AnswerJudged(mark);
}
// A matching pair was tried and judged.
inline void PairTried(Runtime& rt, std::string_view dest_window, std::uint8_t dest_hot_spot, std::string_view pair,
                      bool correct) {
  if (rt.recorder != nullptr) rt.recorder->PairTried(rt, dest_window, dest_hot_spot, pair, correct);
}
// A check asked for, for as long as it runs: its line is written when it ends, with the windows it
// showed.
class [[nodiscard]] CheckScope {
 public:
  explicit CheckScope(Runtime& rt) : recorder_(rt.recorder) {
    if (recorder_ != nullptr) recorder_->CheckAsked(rt);
  }
  ~CheckScope() {
    if (recorder_ != nullptr) recorder_->CheckEnded();
  }
  CheckScope(const CheckScope&) = delete;
  CheckScope& operator=(const CheckScope&) = delete;

 private:
  Recorder* recorder_;
};

}  // namespace slate::record
