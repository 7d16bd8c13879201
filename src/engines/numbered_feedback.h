// Graded feedback of the numbered exercise: the check and the assessment of a side pick.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/runtime_fwd.h"

namespace slate::engines {

inline constexpr int kSavedMarks = 12;

// What one run of the numbered exercise keeps; the feedback reads and changes it.
struct NumberedRun {
  std::string prefix;
  std::uint8_t CorrectTotal = 0;
  std::uint8_t WrongTotal = 0;
  std::uint8_t CorrectPicks = 0;
  std::uint8_t WrongPicks = 0;
  bool FinishFlag = false;
  std::array<std::uint8_t, kSavedMarks + 1> saved_marks{};  // hot spots 1..12; index 0 unused
  std::int16_t question = 0;  // the question window
  std::int16_t here = 0;      // the window run again after a turn with side windows
  // Taken at the start of each turn.
  bool nd = false;  // prefix+"ND4" counts as shown
  bool kr = false;  // prefix+"KR" counts as shown
  bool side_windows = false;
};

// How a side pick leaves the turn.
enum class SidePickResult { kContinue, kEndExercise };

// The names the feedback reset forgets, after the prefix; entries 1..23, index 0 unused.
extern const std::array<std::string_view, 24> FeedbackResetTable;

// The check: instruction hints first, then hints about open answers, one window a check.
void RunNumberedCheck(Runtime& rt, NumberedRun& run);
// The assessment of a side pick; kEndExercise when every correct answer has been picked.
SidePickResult RunSidePickFeedback(Runtime& rt, NumberedRun& run);
// Forgets the answer hints so that they are given again from the first.
void ResetFeedback(Runtime& rt, std::string_view prefix);

}  // namespace slate::engines
