// The numbered exercise: a question whose answers are marked and commented as they are
// picked, once the learner has read the two instruction windows.
#include "engines/numbered_exercise.h"

#include <string>

#include "core/runtime.h"
#include "defs/lookup.h"
#include "defs/window_table.h"
#include "engines/numbered_feedback.h"
#include "engines/show.h"
#include "record/hooks.h"
#include "vars/conditions.h"
#include "vars/iflines.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::engines {

namespace {

bool IsAnswerKey(std::uint8_t key) { return (key >= '1' && key <= '7') || key == 'N'; }
bool IsWrongLetter(std::uint8_t m) { return m == 'N' || m == 'S'; }

// A feedback window is given once; a second pick of its answer runs the "seen before" note.
void GiveFeedback(Runtime& rt, const std::string& prefix, std::string_view suffix) {
  const std::string name = Compose(prefix, suffix);
  windows::RunNamedWindow(rt, vars::ShownOrMissing(rt, name) ? Compose(prefix, "F3.DABEL") : name);
}

// Whether a feedback slot shows a window with hot spots of its own: picks may land there.
bool SideWindowsShown(const Runtime& rt) {
  for (std::uint8_t slot : defs::kFeedbackSlots) {
    const defs::WindowDef* w = defs::WindowAt(rt, defs::SlotAt(rt, slot)->ShownWindow);
    if (w != nullptr && w->HotCount >= 1) return true;
  }
  return false;
}

// Counts the answers by their resolved letters and blanks the letters of hot spots 1 to 12,
// so that picks leave no mark until the instructions have been read.
void PrepareQuestion(Runtime& rt, NumberedRun& run) {
  defs::WindowDef& q = *defs::WindowAt(rt, run.question);
  for (int h = 1; h <= defs::HotSpotCount(q); ++h) {
    const std::uint8_t letter = vars::ResolvedMark(rt, run.question, static_cast<std::uint8_t>(h));
    if (letter == 'C') ++run.CorrectTotal;
    if (IsWrongLetter(letter)) ++run.WrongTotal;
  }
  for (int h = 1; h <= kSavedMarks; ++h) {
    run.saved_marks[static_cast<std::size_t>(h)] = q.Hot[static_cast<std::size_t>(h)].MarkLetter;
    q.Hot[static_cast<std::size_t>(h)].MarkLetter = 'D';
  }
}

void RestoreMarks(Runtime& rt, const NumberedRun& run) {
  defs::WindowDef& q = *defs::WindowAt(rt, run.question);
  for (int h = 1; h <= kSavedMarks; ++h) {
    q.Hot[static_cast<std::size_t>(h)].MarkLetter = run.saved_marks[static_cast<std::size_t>(h)];
  }
}

void WrongAnswerFollowUp(Runtime& rt, NumberedRun& run) {
  const std::string& prefix = run.prefix;
  if (run.WrongPicks >= 2 && rt.eng.CheckCount == 0) {
    windows::RunNamedWindow(rt, Compose(prefix, "F3.5Y"));
    rt.input.ReminderNames[input::kCheckButton] = Compose(prefix, "F3.5Y2");
    return;
  }
  const bool several = run.WrongPicks >= 3 || run.WrongPicks == run.WrongTotal;
  const bool answers_left =
      run.CorrectPicks + run.WrongPicks < run.CorrectTotal + run.WrongTotal;
  if (several && answers_left && !LevelChapterDone(rt)) {
    windows::RunNamedWindow(rt, Compose(prefix, "F3.5"));
    RequestReview(rt, Compose(prefix, "F3.6"));
  }
}

void QuestionAnswer(Runtime& rt, NumberedRun& run, std::uint8_t earlier_mark) {
  const std::string& prefix = run.prefix;
  if (earlier_mark != 0) {
    windows::RunNamedWindow(rt, Compose(prefix, "F3.40"));
  } else if (run.CorrectPicks + run.WrongPicks == 0) {
    const bool first = rt.eng.CheckCount == 0;
    if (vars::ShownOrMissing(rt, "F2.12")) {
      windows::RunNamedWindow(rt, Compose(prefix, first ? "F3.41" : "F3.42"));
    } else if (first) {
      windows::RunNamedWindow(rt, Compose(prefix, "F3.43"));
    }
  } else {
    windows::RunNamedWindow(rt, Compose(prefix, run.CorrectPicks >= 1 ? "F3.44" : "F3.45"));
  }
}

// One picked answer: counted on its first pick, commented by its letter and key, and the
// exercise finished once every answer has been picked.
void AnswerStep(Runtime& rt, NumberedRun& run, std::uint8_t key, std::uint8_t earlier_mark) {
  const defs::HotSpot* answer = defs::HotSpotOf(rt, run.question, rt.win.ChosenHotSpot);
  if (answer == nullptr) return;
  const std::uint8_t m = answer->MarkLetter;
  record::AnswerJudged(rt, m);
  if (earlier_mark == 0) {
    if (m == 'C') ++run.CorrectPicks;
    if (IsWrongLetter(m)) ++run.WrongPicks;
  }
  const std::string& prefix = run.prefix;
  if (m == 'C') {
    if (key >= '1' && key <= '3') {
      GiveFeedback(rt, prefix, std::string("F3.") + static_cast<char>(key));
    } else if (key == 'N') {
      ShowUntilKey(rt, Compose(prefix, "F3.46"), {'H'});
      run.FinishFlag = true;
    }
  } else if (IsWrongLetter(m)) {
    if (key >= '1' && key <= '6') GiveFeedback(rt, prefix, "F3." + std::to_string(key - '1' + 7));
    WrongAnswerFollowUp(rt, run);
  } else if (m == 'Q') {
    QuestionAnswer(rt, run, earlier_mark);
  }
  if (run.CorrectPicks + run.WrongPicks == run.CorrectTotal + run.WrongTotal &&
      run.CorrectTotal >= 2 && rt.input.ReminderNames[input::kMenuButton].empty()) {
    for (std::string& name : rt.input.ReminderNames) name.clear();
    ShowUntilKey(rt, Compose(prefix, "F3.4"), {'H'});
    run.FinishFlag = true;
  }
}

}  // namespace

void RunNumberedExercise(Runtime& rt, std::string_view prefix) {
  NumberedRun run;
  run.prefix = std::string(prefix);
  rt.input.EngineCode = input::kNumberedEngine;
  ShowMainScreen(rt);
  windows::ClearSlotOwners(rt);
  windows::RunNamedWindow(rt, Compose(prefix, "TIT3"));
  run.question = defs::LookupWindow(rt, Compose(prefix, "0.3"), 1);
  // Without a question every wait would answer "missing window" for ever.
  if (run.question == 0) return;
  windows::RunWindow(rt, run.question);
  run.here = defs::LookupWindow(rt, Compose(prefix, "F3.HERE"), 1);
  rt.eng.CheckCount = 0;
  rt.input.ReminderNames[input::kExitButton].clear();
  rt.input.ReminderNames[input::kCheckButton].clear();
  rt.input.PickedWindow = 0;
  PrepareQuestion(rt, run);

  for (;;) {
    if (!rt.shell.NextLessonName.empty()) run.FinishFlag = true;
    if (run.FinishFlag) {
      windows::RunNamedWindow(rt, "EXIT");
      return;
    }
    run.nd = vars::ShownOrMissing(rt, Compose(prefix, "ND4"));
    run.kr = vars::ShownOrMissing(rt, Compose(prefix, "KR"));
    if (run.nd && run.kr) RestoreMarks(rt, run);
    run.side_windows = SideWindowsShown(rt);

    const ShownPick pick = ShowAndPick(rt, Compose(prefix, "0.3"), PickMode::kOtherSlotsCount);
    const std::uint8_t key = pick.key;
    if (key != 'X') {
      for (std::uint8_t slot : defs::kFeedbackSlots) defs::SlotAt(rt, slot)->ShownWindow = 0;
    }
    if (run.side_windows) windows::RunWindow(rt, run.here);

    if (IsAnswerKey(key) && !run.nd && !run.kr) {
      windows::RunNamedWindow(rt, Compose(prefix, "F3.54"));
    } else if (IsAnswerKey(key) && !run.kr) {
      windows::RunNamedWindow(rt, Compose(prefix, "F3.55"));
    } else if (IsAnswerKey(key) && !run.nd) {
      windows::RunNamedWindow(rt, Compose(prefix, "F3.56"));
    } else if (key == 'X' || key == 'Y') {
      if (run.side_windows) windows::RunWindow(rt, run.here);
    } else if (key == 'Z') {
      RunNumberedCheck(rt, run);
    } else if (rt.input.PickedElsewhere) {
      if (RunSidePickFeedback(rt, run) == SidePickResult::kEndExercise) return;
    } else if (rt.input.ToolbarPicked) {
      // The button was carried out inside the wait.
    } else {
      AnswerStep(rt, run, key, pick.aux.value_or(0));
    }
  }
}

}  // namespace slate::engines
