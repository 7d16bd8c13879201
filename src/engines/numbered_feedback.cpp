// Graded feedback of the numbered exercise, chosen from the state of the answers: the check
// with its hints, and the assessment run when the learner picks in a side window.
#include "engines/numbered_feedback.h"

#include <initializer_list>

#include "core/engines_state.h"
#include "core/runtime.h"
#include "defs/lookup.h"
#include "engines/show.h"
#include "gfx/pointer.h"
#include "vars/conditions.h"
#include "vars/iflines.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::engines {

// Picks which feedback window to show next, from the answers still open, the pick counts in
// NumberedRun and the hints already given. A check passes through CheckSteps, which deals with
// unread instructions first and then hands over to the correct-answer or wrong-answer hints. A
// pick in a side window is assessed separately, and may end the exercise. Progress through the
// hints is kept in the shown state of their windows, so ResetFeedback starts them over by
// forgetting the names in this table.
const std::array<std::string_view, 24> FeedbackResetTable{
    "",     "Y3.1", "Y3.2", "Y3.3", "Y3.4",  "Y3.5",  "Y3.6",  "Y3.13", "Y31", "Y33", "Y35", "Y3.8",
    "Y3.9", "Y3.10", "Y3.16", "Y3.17", "Y3.18", "Y3.11", "D1", "D2", "D3", "SUM1", "SUM2", "SUM3"};

namespace {

// The result is compared as a key character, not as a number: '1' to '3', or 'N'. Callers start
// with n = 1 and raise it to reach the next open answer.
std::uint8_t OpenCorrect(const Runtime& rt, int n) {
  return vars::CountMarked(rt, 'C', 0, static_cast<std::uint8_t>(n));
}
std::uint8_t OpenWrong(const Runtime& rt, int n) {
  return vars::CountMarked(rt, 'N', 0, static_cast<std::uint8_t>(n));
}

// Hints about the correct answers with the keys '1' to '3', then the review prompt or the
// later hints, and the reset once they are all given.
void CorrectAnswerHints(Runtime& rt, const std::string& prefix, std::uint8_t v) {
  // A single pass is enough because the keys are tested in ascending order. With 1 and 3 open and
  // both hints for 1 used up, k becomes 2, v becomes '3', and the test for '2' is skipped.
  int k = 1;
  if (v == '1') {
    if (GiveOnce(rt, Compose(prefix, "Y3.1")) || GiveOnce(rt, Compose(prefix, "Y3.2"))) return;
    v = OpenCorrect(rt, ++k);
  }
  if (v == '2') {
    if (GiveOnce(rt, Compose(prefix, "Y3.3")) || GiveOnce(rt, Compose(prefix, "Y3.4"))) return;
    v = OpenCorrect(rt, ++k);
  }
  if (v == '3') {
    if (GiveOnce(rt, Compose(prefix, "Y3.5")) || GiveOnce(rt, Compose(prefix, "Y3.6"))) return;
  }
  // The first pass has moved k and v on, so both go back to the first open answer before the later
  // hints are tried.
  k = 1;
  v = OpenCorrect(rt, k);
  if (!LevelChapterDone(rt)) {
    windows::RunNamedWindow(rt, Compose(prefix, "Y3.7"));
    RequestReview(rt, Compose(prefix, "Y3.15"));
    return;
  }
  if (v == '1') {
    if (GiveOnce(rt, Compose(prefix, "Y31"))) return;
    v = OpenCorrect(rt, ++k);
  }
  if (v == '2') {
    if (GiveOnce(rt, Compose(prefix, "Y33"))) return;
    v = OpenCorrect(rt, ++k);
  }
  if (v == '3' && GiveOnce(rt, Compose(prefix, "Y35"))) return;
  if (GiveOnce(rt, Compose(prefix, "Y3.13"))) return;
  ResetFeedback(rt, prefix);
}

// Hints about the open wrong answers; with the none-of-these answer open, its three hints
// come first and the closing hints are left out.
void WrongAnswerHints(Runtime& rt, const std::string& prefix, bool n_case) {
  if (n_case) {
    for (std::string_view suffix : {"Y3.1", "Y3.2", "Y3.3"}) {
      if (GiveOnce(rt, Compose(prefix, suffix))) return;
    }
  }
  int k = 1;
  std::uint8_t v = OpenWrong(rt, k);
  if (v < '1' || v > '6') return;
  static constexpr std::array<std::string_view, 5> kWrongHints{"Y3.8", "Y3.9", "Y3.10", "Y3.16",
                                                               "Y3.17"};
  // Each match whose hint is already used fetches the next open answer, which a later turn can
  // match. With 2 and 5 open, i = 1 tries Y3.9, then v becomes '5' and i = 4 tries Y3.17.
  for (int i = 0; i < 5; ++i) {
    if (v != '1' + i) continue;
    if (GiveOnce(rt, Compose(prefix, kWrongHints[static_cast<std::size_t>(i)]))) return;
    v = OpenWrong(rt, ++k);
  }
  if (v == '6' && GiveOnce(rt, Compose(prefix, "Y3.18"))) return;
  if (n_case) {
    ResetFeedback(rt, prefix);
    return;
  }
  if (!GiveOnce(rt, Compose(prefix, "Y3.11"))) windows::RunNamedWindow(rt, Compose(prefix, "Y3.12"));
}

void CheckSteps(Runtime& rt, NumberedRun& run) {
  // The instruction hints are shared by every question, so they carry no prefix.
  if (!run.nd && (GiveOnce(rt, "Y3.21") || GiveOnce(rt, "Y3.22"))) return;
  if (!run.kr && (GiveOnce(rt, "Y3.23") || GiveOnce(rt, "Y3.24"))) return;
  // Reached once the hints for the unread instructions are used up; from then on every check
  // repeats Y3.20, and no answer hint is given until both flags are set.
  if (!run.nd || !run.kr) {
    windows::RunNamedWindow(rt, "Y3.20");
    return;
  }
  const std::uint8_t v = OpenCorrect(rt, 1);
  if (v == '1' || v == '2' || v == '3') {
    CorrectAnswerHints(rt, run.prefix, v);
  } else {
    WrongAnswerHints(rt, run.prefix, v == 'N');
  }
}

// Nothing correct picked yet: the assessment depends on whether the none-of-these answer is
// the one to find, on the checks made and on the level's chapter.
void NothingCorrectPicked(Runtime& rt, NumberedRun& run) {
  const std::string& prefix = run.prefix;
  const std::uint8_t v = OpenCorrect(rt, 1);
  if (v == 'N') {
    if (rt.eng.CheckCount == 0) {
      if (GiveOnce(rt, Compose(prefix, "F3.50")) || GiveOnce(rt, Compose(prefix, "F3.51"))) return;
      windows::RunNamedWindow(rt, Compose(prefix, "F3.53"));
      rt.input.ReminderNames[input::kCheckButton] = Compose(prefix, "F3.53");
      return;
    }
    if (run.WrongPicks <= 2) {
      windows::RunNamedWindow(rt, Compose(prefix, "F3.52"));
      return;
    }
    static constexpr std::array<std::string_view, 4> kReadFirst{"ND4", "KR", "ZR1", "PETEK"};
    static constexpr std::array<std::string_view, 4> kReadFirstNotes{"F3.54", "F3.55", "F3.56",
                                                                     "F3.57"};
    // The two arrays run in parallel: the first name that is neither shown nor missing selects the
    // note at its own index, so KR at index 1 gives F3.55.
    for (std::size_t i = 0; i < kReadFirst.size(); ++i) {
      if (!vars::ShownOrMissing(rt, kReadFirst[i])) {
        windows::RunNamedWindow(rt, Compose(prefix, kReadFirstNotes[i]));
        return;
      }
    }
    if (GiveOnce(rt, Compose(prefix, "F3.58")) || GiveOnce(rt, Compose(prefix, "F3.59"))) return;
    ResetFeedback(rt, prefix);
    return;
  }
  if (!LevelChapterDone(rt)) {
    windows::RunNamedWindow(rt, Compose(prefix, "F3.29"));
    RequestReview(rt, Compose(prefix, "F3.6"));
    return;
  }
  if (rt.eng.CheckCount == 0) {
    windows::RunNamedWindow(rt, Compose(prefix, "F3.30"));
    rt.input.ReminderNames[input::kCheckButton] = Compose(prefix, "F3.31");
    return;
  }
  // This path shows no window; it only makes the hints of the check available again.
  ResetFeedback(rt, prefix);
}

}  // namespace

void ResetFeedback(Runtime& rt, std::string_view prefix) {
  // Starts at 1, so entry 0 of the table is never composed into a name.
  for (std::size_t i = 1; i < FeedbackResetTable.size(); ++i) {
    vars::ForgetShown(rt, Compose(prefix, FeedbackResetTable[i]));
  }
}

void RunNumberedCheck(Runtime& rt, NumberedRun& run) {
  const record::CheckScope check = CountCheck(rt);
  rt.input.CurrentWindow = defs::LookupWindow(rt, Compose(run.prefix, "0.3"), 1);
  gfx::MouseHide(rt);
  CheckSteps(rt, run);
  // The flag was taken before the pick, so it still holds although the caller has since zeroed
  // ShownWindow in the feedback slots.
  if (run.side_windows) windows::RunWindow(rt, run.here);
}

SidePickResult RunSidePickFeedback(Runtime& rt, NumberedRun& run) {
  const std::string& prefix = run.prefix;
  // Also true when the question has no correct answers, since both counts are then 0. The caller
  // returns on kEndExercise without running the EXIT window.
  if (run.CorrectPicks >= run.CorrectTotal) {
    const std::string closing = Compose(prefix, run.WrongPicks == 0 ? "F3.20" : "F3.21");
    const std::uint8_t key = ShowAndPick(rt, closing, PickMode::kOwnWindowOnly).key;
    if (key != 'H') ShowUntilKey(rt, Compose(prefix, "F3.33"), {'H'});
    return SidePickResult::kEndExercise;
  }
  // Reached only while a correct answer is still open, so the note depends on the one left: with 2
  // and 3 picked, v is '1' and F3.23 runs.
  if (run.CorrectPicks == 2) {
    const std::uint8_t v = OpenCorrect(rt, 1);
    if (v == '1') windows::RunNamedWindow(rt, Compose(prefix, "F3.23"));
    if (v == '2') windows::RunNamedWindow(rt, Compose(prefix, "F3.24"));
    if (v == '3') windows::RunNamedWindow(rt, Compose(prefix, "F3.22"));
  } else if (run.CorrectPicks == 1) {
    if (rt.eng.CheckCount == 0) {
      windows::RunNamedWindow(rt, Compose(prefix, "F3.25"));
    } else {
      // Passes 1 where OpenCorrect passes 0, so v is the key of the answer already picked, not of
      // one still open.
      const std::uint8_t v = vars::CountMarked(rt, 'C', 1, 1);
      const char* suffix = v == '1' ? "F3.26" : v == '2' ? "F3.27" : v == '3' ? "F3.28" : "DUMMY";
      windows::RunNamedWindow(rt, Compose(prefix, suffix));
    }
  } else if (run.CorrectPicks == 0) {
    NothingCorrectPicked(rt, run);
  }
  return SidePickResult::kContinue;
}

}  // namespace slate::engines
