// The numbered exercise: a question whose answers are marked and commented as they are
// picked, once the learner has read the two instruction windows.
#include "engines/numbered_exercise.h"

#include <string>

#include "engines/numbered_feedback.h"
#include "engines/show.h"
#include "core/runtime.h"
#include "engines/show.h"
#include "vars/conditions.h"
#include "vars/iflines.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::engines {

namespace {

std::string Compose(std::string_view prefix, std::string_view suffix) {
  std::string name(prefix);
  name += suffix;
  return name;
}

bool IsAnswerKey(std::uint8_t key) { return (key >= '1' && key <= '7') || key == 'N'; }
bool IsWrongLetter(std::uint8_t m) { return m == 'N' || m == 'S'; }

// A feedback window is given once; a second pick of its answer runs the "seen before" note.
void GiveFeedback(Runtime& rt, const std::string& prefix, std::string_view suffix) {
  const std::string name = Compose(prefix, suffix);
  windows::RunNamedWindow(rt, vars::ShownOrMissing(rt, name) ? Compose(prefix, "F3.DABEL") : name);
}

bool SlotHasHotSpots(const Runtime& rt, int slot) {
  const std::int16_t w = rt.defs.slots[static_cast<std::size_t>(slot)].ShownWindow;
  if (w < 1 || w > defs::kMaxWindows) return false;
  return rt.defs.windows[static_cast<std::size_t>(w)].HotCount >= 1;
}

// Counts the answers by their resolved letters and blanks the letters of hot spots 1 to 12,
// so that picks leave no mark until the instructions have been read.
void PrepareQuestion(Runtime& rt, NumberedRun& run) {
  defs::WindowDef& q = rt.defs.windows[static_cast<std::size_t>(run.question)];
  for (int h = 1; h <= q.HotCount && h <= defs::kMaxHotSpots; ++h) {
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
  defs::WindowDef& q = rt.defs.windows[static_cast<std::size_t>(run.question)];
  for (int h = 1; h <= kSavedMarks; ++h) {
    q.Hot[static_cast<std::size_t>(h)].MarkLetter = run.saved_marks[static_cast<std::size_t>(h)];
  }
}

void WrongAnswerFollowUp(Runtime& rt, NumberedRun& run) {
  const std::string& prefix = run.prefix;
  if (run.WrongPicks >= 2 && rt.eng.CheckCount == 0) {
    windows::RunNamedWindow(rt, Compose(prefix, "F3.5Y"));
    rt.input.ReminderNames[3] = Compose(prefix, "F3.5Y2");
    return;
  }
  const bool several = run.WrongPicks >= 3 || run.WrongPicks == run.WrongTotal;
  const bool answers_left =
      run.CorrectPicks + run.WrongPicks < run.CorrectTotal + run.WrongTotal;
  const int level = rt.vars.VarTable[1];
  if (several && answers_left && CounterOfLevel(rt.eng, level) == 0) {
    windows::RunNamedWindow(rt, Compose(prefix, "F3.5"));
    rt.input.ReminderNames[2] = Compose(prefix, "F3.6");
    rt.input.ReviewRequest = static_cast<std::uint8_t>(level & 0xFF);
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
  const std::uint8_t a = rt.win.ChosenHotSpot;
  if (a < 1 || a > defs::kMaxHotSpots) return;
  const std::uint8_t m = rt.defs.windows[static_cast<std::size_t>(run.question)].Hot[a].MarkLetter;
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
      run.CorrectTotal >= 2 && rt.input.ReminderNames[2].empty()) {
    for (std::string& name : rt.input.ReminderNames) name.clear();
    ShowUntilKey(rt, Compose(prefix, "F3.4"), {'H'});
    run.FinishFlag = true;
  }
}

}  // namespace

void RunNumberedExercise(Runtime& rt, std::string_view prefix) {
  NumberedRun run;
  run.prefix = std::string(prefix);
  rt.input.EngineCode = 3;
  ShowMainScreen(rt);
  windows::ClearSlotOwners(rt);
  windows::RunNamedWindow(rt, Compose(prefix, "TIT3"));
  run.question = windows::LookupWindow(rt, Compose(prefix, "0.3"), 1);
  // Without a question every wait would answer "missing window" for ever.
  if (run.question == 0) return;
  std::int16_t shown = run.question;
  windows::RunWindow(rt, shown);
  run.here = windows::LookupWindow(rt, Compose(prefix, "F3.HERE"), 1);
  rt.eng.CheckCount = 0;
  rt.input.ReminderNames[1].clear();
  rt.input.ReminderNames[3].clear();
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
    run.side_windows = SlotHasHotSpots(rt, 4) || SlotHasHotSpots(rt, 8);

    std::uint8_t key = 0;
    std::uint8_t earlier_mark = 0;
    ShowAndPick(rt, Compose(prefix, "0.3"), key, earlier_mark, 0);
    if (key != 'X') {
      rt.defs.slots[8].ShownWindow = 0;
      rt.defs.slots[4].ShownWindow = 0;
    }
    std::int16_t here = run.here;
    if (run.side_windows) windows::RunWindow(rt, here);

    if (IsAnswerKey(key) && !run.nd && !run.kr) {
      windows::RunNamedWindow(rt, Compose(prefix, "F3.54"));
    } else if (IsAnswerKey(key) && !run.kr) {
      windows::RunNamedWindow(rt, Compose(prefix, "F3.55"));
    } else if (IsAnswerKey(key) && !run.nd) {
      windows::RunNamedWindow(rt, Compose(prefix, "F3.56"));
    } else if (key == 'X' || key == 'Y') {
      here = run.here;
      if (run.side_windows) windows::RunWindow(rt, here);
    } else if (key == 'Z') {
      RunNumberedCheck(rt, run);
    } else if (rt.input.PickedElsewhere) {
      if (RunSidePickFeedback(rt, run) == SidePickResult::kEndExercise) return;
    } else if (rt.input.ToolbarPicked) {
      // The button was carried out inside the wait.
    } else {
      AnswerStep(rt, run, key, earlier_mark);
    }
  }
}

}  // namespace slate::engines
