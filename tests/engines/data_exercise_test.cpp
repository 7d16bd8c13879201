// The data exercise driven headless through a small fixture course: the windows each check,
// item and finish request brings, in order.
#include "engines/data_exercise.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engines_state.h"
#include "platform/files/exit.h"
#include "shell/lesson_loop.h"
#include "support/rig.h"

namespace slate::engines {
namespace {

using Lines = std::vector<std::string>;

// Slot 1 the selection window, slot 2 the item windows, slot 3 the companion, slot 4 feedback.
constexpr std::string_view kShared =
    "#FRA=1,0,40,159,199,1,0\n"
    "#FRA=2,160,40,319,119,2,0\n"
    "#FRA=3,160,120,319,159,3,0\n"
    "#FRA=4,160,160,319,199,1,0\n"
    "#WIN=0,FRS,4\n"
    "#END\n"
    "#WIN=0,CLAER,4\n"
    "#END\n";

// Items 1 to 5 (no data window for item 5) and the finish hot spot "H" of the selection window;
// data window 1 has an "x" and a switch to item 2.
constexpr std::string_view kLesson =
    "#WIN=0,L1MAINDATA,1\n"
    "#ICO=1,10,10,60,20\n"
    "#ICO=2,10,30,60,40\n"
    "#ICO=3,10,50,60,60\n"
    "#ICO=4,10,70,60,80\n"
    "#ICO=5,10,90,60,100\n"
    "#ICO=6,10,110,60,120,0,D,H\n"
    "#END\n"
    "#WIN=0,L1DATA,3\n"
    "#END\n"
    "#WIN=0,L1FDAT1,2\n"
    "#ICO=1,10,10,60,20,0,D,x\n"
    "#ICO=2,10,30,60,40,0,D,2\n"
    "#END\n"
    "#WIN=0,L1FDAT2,2\n"
    "#END\n"
    "#WIN=0,L1FDAT3,2\n"
    "#END\n"
    "#WIN=0,L1FDAT4,2\n"
    "#END\n"
    "#WIN=0,L1FY,2\n"
    "#ICO=1,10,10,60,20,0,D,A\n"
    "#ICO=2,10,30,60,40,0,D,H\n"
    "#END\n"
    "#WIN=0,L1EXIT,4\n"
    "#END\n";

constexpr std::string_view kItem1 = "click 30 55\n";
constexpr std::string_view kItem2 = "click 30 75\n";
constexpr std::string_view kItem4 = "click 30 115\n";
constexpr std::string_view kItem5 = "click 30 135\n";
constexpr std::string_view kFinish = "click 30 155\n";
constexpr std::string_view kData1 = "click 190 55\n";  // hot spot 1 of a window in slot 2
constexpr std::string_view kData2 = "click 190 75\n";  // hot spot 2 of a window in slot 2
constexpr std::string_view kClear = "click 33 18\n";   // toolbar button 1: "X"
constexpr std::string_view kCheck = "click 111 18\n";  // toolbar button 3: "Z"

std::string Script(std::initializer_list<std::string_view> clicks) {
  std::string s;
  for (std::string_view c : clicks) s += c;
  return s;
}

// Feedback windows in slot 4, each with nothing to draw.
std::string Feedback(std::initializer_list<std::string_view> names) {
  std::string s;
  for (std::string_view n : names) s += "#WIN=0," + std::string(n) + ",4\n#END\n";
  return s;
}

void MarkShown(testing::Rig& rig, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) {
    const std::int16_t i = rig.IndexOf(n);
    ASSERT_NE(i, 0) << n;
    rig.rt.defs.windows[static_cast<std::size_t>(i)].Shown = 1;
  }
}

// The exercise waits for the learner until the headless script is used up.
void RunUntilScriptEnds(testing::Rig& rig, std::string_view prefix) {
  EXPECT_THROW(RunDataExercise(rig.rt, prefix), platform::ProgramExit);
}

TEST(DataExerciseTest, ChecksFromTheSelectionWindowGiveYG1ThenYG2ThenYG3) {
  testing::Rig rig(Script({kCheck, kCheck, kCheck}));
  rig.LoadLesson(kShared, std::string(kLesson) + Feedback({"L1YG1", "L1YG2", "L1YG3"}));

  RunUntilScriptEnds(rig, "L1");

  EXPECT_EQ(rig.WindowNames(), (Lines{"L1MAINDATA", "L1DATA", "L1YG1", "L1YG2", "L1YG3"}));
  EXPECT_EQ(rig.rt.eng.CheckCount, 3);
  EXPECT_EQ(rig.rt.input.EngineCode, 6);
  EXPECT_EQ(rig.rt.input.Toolbar[3].Marked, 0);
}

TEST(DataExerciseTest, ItemFeedbackChangesOnceTheItemsDataWindowWasShown) {
  testing::Rig rig(Script({kCheck, kItem2, kClear, kCheck}));
  rig.LoadLesson(kShared, std::string(kLesson) + Feedback({"L1YRS1", "L1YRS2", "L1YRS22"}));
  MarkShown(rig, {"L1YRS1"});

  RunUntilScriptEnds(rig, "L1");

  // Closing the item draws the windows it covered again, slot by slot.
  EXPECT_EQ(rig.WindowNames(), (Lines{"L1MAINDATA", "L1DATA", "L1YRS2", "L1FDAT2", "L1MAINDATA", "L1DATA",
                                 "L1YRS2", "L1YRS22"}));
}

TEST(DataExerciseTest, FeedbackForItemNineEndsTheCheck) {
  testing::Rig rig(Script({kCheck, kCheck}));
  // Item 9's data window exists and has not been shown.
  rig.LoadLesson(kShared, std::string(kLesson) + Feedback({"L1FDAT9", "L1YRS9", "L1NES1", "L1YD"}));
  rig.rt.eng.CompletionCounters[3] = 1;  // the level (variable 1 is 3) is completed

  RunUntilScriptEnds(rig, "L1");

  EXPECT_EQ(rig.WindowNames(), (Lines{"L1MAINDATA", "L1DATA", "L1YRS9", "L1YD"}));
}

TEST(DataExerciseTest, ClosingFeedbackGivesYDOnceThenYD1) {
  testing::Rig rig(Script({kCheck, kCheck, kCheck}));
  rig.LoadLesson(kShared, std::string(kLesson) + Feedback({"L1YM", "L1YM1", "L1NES1", "L1YD", "L1YD1"}));
  rig.rt.eng.CompletionCounters[3] = 1;

  RunUntilScriptEnds(rig, "L1");

  // The level is completed, so the review prompts are passed over though never shown.
  EXPECT_EQ(rig.WindowNames(), (Lines{"L1MAINDATA", "L1DATA", "L1YD", "L1YD1", "L1YD1"}));
  EXPECT_EQ(rig.rt.input.ReviewRequest, 0);
}

TEST(DataExerciseTest, ReviewPromptsAskForTheLevelsChapter) {
  testing::Rig rig(Script({kCheck, kCheck}));
  rig.LoadLesson(kShared, std::string(kLesson) + Feedback({"L1YM", "L1YM1", "L1NES1", "L1YD"}));

  RunUntilScriptEnds(rig, "L1");

  EXPECT_EQ(rig.WindowNames(), (Lines{"L1MAINDATA", "L1DATA", "L1YM", "L1YM1"}));
  EXPECT_EQ(rig.rt.input.ReviewRequest, 3);
  EXPECT_EQ(rig.rt.input.ReminderNames[2], "L1YM1");
}

TEST(DataExerciseTest, ReviewPromptsFollowTheCounterOfTheLearnersLevel) {
  struct Case {
    std::int16_t level;
    int completed_chapter;  // -1: none
    const char* first_feedback;
  };
  const Case cases[] = {
      {3, -1, "L1YM"},  // counter 3 is 0
      {3, 3, "L1YD"},
      {0, -1, "L1YD"},  // counter 0 starts at 1
      {13, -1, "L1YM"},
      {13, 13, "L1YD"},
      {14, -1, "L1YM"},  // outside the table: a counter of 0
      {-1, -1, "L1YM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    testing::Rig rig(Script({kCheck}));
    rig.LoadLesson(kShared, std::string(kLesson) + Feedback({"L1YM", "L1YM1", "L1NES1", "L1YD"}));
    rig.rt.vars.VarTable[1] = c.level;
    if (c.completed_chapter >= 0) rig.rt.eng.CompletionCounters[static_cast<std::size_t>(c.completed_chapter)] = 1;

    RunUntilScriptEnds(rig, "L1");

    EXPECT_EQ(rig.WindowNames().back(), c.first_feedback);
  }
}

TEST(DataExerciseTest, MenuPresentationThatCompletesTheLevelEndsTheReview) {
  // The menu sits in slot 2: its hot spot 3 leads to the LAS window R3, whose hot spot 1 is "X".
  constexpr std::string_view menu =
      "#WIN=0,MUM1,2\n"
      "#ICO=1,10,10,60,20\n"
      "#ICO=2,10,30,60,40\n"
      "#ICO=3,10,50,60,60\n"
      "(#CHA=3,R3\n"
      "#END\n"
      "#WIN=0,R3,2\n"
      "(#LAS\n"
      "#ICO=1,10,10,60,20,0,D,X\n"
      "#END\n";
  testing::Rig rig(Script({kCheck, kCheck, "click 72 18\n", "click 190 95\n", kData1, kCheck}));
  rig.LoadLesson(kShared, std::string(kLesson) + std::string(menu) +
                              Feedback({"L1YM", "L1YM1", "L1NES1", "L1YD"}));

  RunUntilScriptEnds(rig, "L1");

  EXPECT_EQ(rig.WindowNames(), (Lines{"L1MAINDATA", "L1DATA", "L1YM", "L1YM1", "MUM1", "R3", "L1YD"}));
  EXPECT_EQ(rig.rt.eng.CompletionCounters[3], 1);
  EXPECT_EQ(rig.rt.input.ReviewRequest, 0);
  EXPECT_TRUE(rig.rt.input.ReminderNames[2].empty());
}

TEST(DataExerciseTest, ShownNes1ResetsTheCheckFeedbackAndKeepsTheClosingFlags) {
  testing::Rig rig(Script({kCheck, kCheck, kCheck}));
  rig.LoadLesson(kShared, std::string(kLesson) + Feedback({"L1YG1", "L1YM", "L1YM1", "L1YD"}));
  MarkShown(rig, {"L1YM", "L1YM1", "L1YD"});

  RunUntilScriptEnds(rig, "L1");

  // L1NES1 is missing and so counts as shown: the second check shows nothing.
  EXPECT_EQ(rig.WindowNames(), (Lines{"L1MAINDATA", "L1DATA", "L1YG1", "L1YG1"}));
  for (const char* name : {"L1YM", "L1YM1", "L1YD"}) {
    EXPECT_EQ(rig.rt.defs.windows[static_cast<std::size_t>(rig.IndexOf(name))].Shown, 1) << name;
  }
  EXPECT_EQ(rig.rt.input.ReviewRequest, 0);
}

TEST(DataExerciseTest, Nes1ThatWasShownResetsTheCheckFeedbackLikeAMissingOne) {
  testing::Rig rig(Script({kCheck, kCheck, kCheck}));
  rig.LoadLesson(kShared, std::string(kLesson) + Feedback({"L1YG1", "L1YRS1", "L1YM", "L1YM1", "L1NES1", "L1YD"}));
  MarkShown(rig, {"L1YM", "L1YM1", "L1YD", "L1NES1"});

  RunUntilScriptEnds(rig, "L1");

  // First check: YG1; second: YRS1 (item 1 never opened); third: the reset, nothing shown.
  EXPECT_EQ(rig.WindowNames(), (Lines{"L1MAINDATA", "L1DATA", "L1YG1", "L1YRS1"}));
  for (const char* name : {"L1YG1", "L1YRS1"}) {
    EXPECT_EQ(rig.rt.defs.windows[static_cast<std::size_t>(rig.IndexOf(name))].Shown, 0) << name;
  }
  for (const char* name : {"L1YM", "L1YM1", "L1YD", "L1NES1"}) {
    EXPECT_EQ(rig.rt.defs.windows[static_cast<std::size_t>(rig.IndexOf(name))].Shown, 1) << name;
  }
  EXPECT_EQ(rig.rt.eng.CheckCount, 3);
}

TEST(DataExerciseTest, ItemChecksCycleThroughTheItemsThreeFeedbackWindows) {
  testing::Rig rig(Script({kItem4, kCheck, kCheck, kCheck, kCheck}));
  rig.LoadLesson(kShared, std::string(kLesson) + Feedback({"L1YDAT41", "L1YDAT42", "L1YDAT43"}));

  RunUntilScriptEnds(rig, "L1");

  EXPECT_EQ(rig.WindowNames(), (Lines{"L1MAINDATA", "L1DATA", "L1FDAT4", "L1YDAT41", "L1YDAT42", "L1YDAT43",
                                 "L1YDAT41"}));
  EXPECT_EQ(rig.rt.eng.CheckCount, 4);
}

TEST(DataExerciseTest, ItemCheckKeepsTheOwnerOfSlotFour) {
  testing::Rig rig(Script({kItem4, kCheck}));
  rig.LoadLesson(kShared, std::string(kLesson) + Feedback({"L1YDAT41"}));

  RunUntilScriptEnds(rig, "L1");

  EXPECT_EQ(rig.WindowNames().back(), "L1YDAT41");
  EXPECT_EQ(rig.rt.defs.slots[4].ShownWindow, 0);
}

TEST(DataExerciseTest, ClosingAnItemRecordsTheWindowThatRanInTheSelectionWindowsPlace) {
  // Item 1 sets variable 7, so the selection window gives way to L1ALT when the item closes;
  // its slot records L1ALT, and the next turn draws the selection window and reads its IFI
  // line again.
  constexpr std::string_view lesson =
      "#WIN=0,L1MAINDATA,1\n"
      "(#IFI=0,X,L1ALT,[7=1]\n"
      "#ICO=1,10,10,60,20\n"
      "#END\n"
      "#WIN=0,L1ALT,1\n"
      "#ICO=1,10,10,60,20\n"
      "#END\n"
      "#WIN=0,L1DATA,3\n"
      "#END\n"
      "#WIN=0,L1FDAT1,2\n"
      "(#ASS=7,1\n"
      "#END\n";
  testing::Rig rig(Script({kItem1, kClear}));
  rig.LoadLesson(kShared, lesson);

  RunUntilScriptEnds(rig, "L1");

  EXPECT_EQ(rig.WindowNames(), (Lines{"L1MAINDATA", "L1DATA", "L1FDAT1", "L1MAINDATA", "L1ALT", "L1DATA",
                                 "L1MAINDATA", "L1ALT"}));
  EXPECT_EQ(rig.rt.defs.slots[1].ShownWindow, rig.IndexOf("L1ALT"));
}

TEST(DataExerciseTest, DigitInADataWindowSwitchesToThatItem) {
  testing::Rig rig(Script({kItem1, kData2, kCheck}));
  rig.LoadLesson(kShared, std::string(kLesson) + Feedback({"L1YDAT11", "L1YDAT21"}));

  RunUntilScriptEnds(rig, "L1");

  EXPECT_EQ(rig.WindowNames(), (Lines{"L1MAINDATA", "L1DATA", "L1FDAT1", "L1FDAT2", "L1YDAT21"}));
}

TEST(DataExerciseTest, FinishBeforeAnyItemShowsFrsEveryTime) {
  testing::Rig rig(Script({kFinish, kFinish}));
  rig.LoadLesson(kShared, kLesson);

  RunUntilScriptEnds(rig, "L1");

  EXPECT_EQ(rig.WindowNames(), (Lines{"L1MAINDATA", "L1DATA", "FRS", "FRS"}));
}

TEST(DataExerciseTest, FinishAfterAnItemWaitsForHInTheFinishWindowThenRunsExit) {
  testing::Rig rig(Script({kItem1, kClear, kFinish, kData1, kData1, kData2}));
  rig.LoadLesson(kShared, kLesson);

  RunDataExercise(rig.rt, "L1");

  EXPECT_EQ(rig.WindowNames(), (Lines{"L1MAINDATA", "L1DATA", "L1FDAT1", "L1MAINDATA", "L1DATA", "L1FY",
                                 "L1EXIT"}));
}

TEST(DataExerciseTest, FinishRemindersNameWhatIsStillToDo) {
  struct Case {
    const char* name;
    std::vector<std::string_view> shown;
    bool checked;
    const char* reminder;
  };
  const std::vector<Case> cases = {
      {"item 2 unseen", {}, false, "L1FRS2"},
      {"item 3 unseen", {"L1FDAT2"}, false, "L1FRS3"},
      {"both seen", {"L1FDAT2", "L1FDAT3"}, false, "L1FRS23"},
      {"no check made", {"L1FDAT2", "L1FDAT3", "L1FRS23"}, false, "L1FYY"},
      {"a check made", {"L1FDAT2", "L1FDAT3", "L1FRS23"}, true, "L1FNES1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // NES1 (no prefix) exists and has not been shown: a finish window is pending.
    testing::Rig rig(c.checked ? Script({kClear, kCheck, kFinish}) : Script({kClear, kFinish}));
    rig.LoadLesson(std::string(kShared) + Feedback({"NES1"}),
                   std::string(kLesson) + Feedback({"L1FRS2", "L1FRS3", "L1FRS23", "L1FYY", "L1FNES1"}));
    rig.rt.eng.CompletionCounters[3] = 1;
    for (std::string_view n : c.shown) MarkShown(rig, {n});

    RunUntilScriptEnds(rig, "L1");

    EXPECT_EQ(rig.WindowNames().back(), c.reminder);
  }
}

TEST(DataExerciseTest, LowerCaseXInADataWindowEndsAtOnceWithoutExit) {
  testing::Rig rig(Script({kItem1, kData1}));
  rig.LoadLesson(kShared, kLesson);

  RunDataExercise(rig.rt, "L1");

  EXPECT_EQ(rig.WindowNames(), (Lines{"L1MAINDATA", "L1DATA", "L1FDAT1"}));
  // The slots keep the owners recorded while the item was open.
  EXPECT_EQ(rig.rt.defs.slots[2].ShownWindow, rig.IndexOf("L1FDAT1"));
  EXPECT_EQ(rig.rt.defs.slots[1].ShownWindow, 0);
  EXPECT_EQ(rig.rt.defs.slots[3].ShownWindow, 0);
}

TEST(DataExerciseTest, LongPrefixCutsTheSuffixShort) {
  constexpr std::string_view lesson =
      "#WIN=0,ABCDEFGHMA,1\n"
      "#ICO=1,10,110,60,120,0,D,H\n"
      "#END\n"
      "#WIN=0,ABCDEFGHDA,3\n"
      "#END\n";
  testing::Rig rig(Script({kFinish}));
  rig.LoadLesson(kShared, lesson);

  RunUntilScriptEnds(rig, "ABCDEFGH");

  EXPECT_EQ(rig.WindowNames(), (Lines{"ABCDEFGHMA", "ABCDEFGHDA", "FRS"}));
}

TEST(DataExerciseTest, MissingSelectionWindowEndsTheExercise) {
  testing::Rig rig;
  rig.LoadLesson(kShared, "#WIN=0,L1DATA,3\n#END\n#WIN=0,L1EXIT,4\n#END\n");

  RunDataExercise(rig.rt, "L1");

  EXPECT_EQ(rig.WindowNames(), (Lines{"L1DATA"}));
}

TEST(DataExerciseTest, SelectionWindowThatShowAndPickCannotFindEndsTheExercise) {
  // The shared L1MAINDATA is found from the table's start, but the lesson's own, preferred
  // when the window is shown, points to a window that does not exist: every wait yields Esc.
  testing::Rig rig;
  rig.LoadLesson(std::string(kShared) + "#WIN=0,L1MAINDATA,1\n#ICO=1,10,10,60,20\n#END\n",
                 "#WIN=0,L1DATA,3\n#END\n#WIN=0,L1MAINDATA\n(#SEE=NOPE\n#END\n"
                 "#WIN=0,L1EXIT,4\n#END\n");

  RunDataExercise(rig.rt, "L1");

  EXPECT_EQ(rig.WindowNames(), (Lines{"L1MAINDATA", "L1DATA"}));
}

TEST(DataExerciseTest, MissingDataWindowClosesTheItem) {
  testing::Rig rig(Script({kItem5, kCheck}));
  rig.LoadLesson(kShared, std::string(kLesson) + Feedback({"L1YG1"}));

  RunUntilScriptEnds(rig, "L1");

  EXPECT_EQ(rig.WindowNames(), (Lines{"L1MAINDATA", "L1DATA", "L1MAINDATA", "L1DATA", "L1YG1"}));
}

TEST(DataExerciseTest, ClearShowsClaerAndClearsTheSelectionSlot) {
  testing::Rig rig(Script({kClear}));
  rig.LoadLesson(kShared, kLesson);

  RunUntilScriptEnds(rig, "L1");

  // The cleared selection window is drawn again for the next wait.
  EXPECT_EQ(rig.WindowNames(), (Lines{"L1MAINDATA", "L1DATA", "CLAER", "L1MAINDATA"}));
}

TEST(CompletionCountersTest, LevelsOutsideTheTableReadZero) {
  EnginesState state;
  for (int k = 0; k < kChapterCounters; ++k) state.CompletionCounters[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k + 1);
  EXPECT_EQ(CounterOfLevel(state, 0), 1);
  EXPECT_EQ(CounterOfLevel(state, 13), 14);
  EXPECT_EQ(CounterOfLevel(state, 14), 0);
  EXPECT_EQ(CounterOfLevel(state, -1), 0);
  EXPECT_EQ(CounterOfLevel(state, 32767), 0);
}

TEST(DataExerciseTest, DataEntryOfTheLessonPathRunsTheExerciseToItsEnd) {
  // The opening and credit pictures each wait for a click first.
  testing::Rig rig(Script({"click 1 199\nclick 1 199\n", kItem1, kClear, kFinish, kData2}));
  rig.course.Write("QKEXP.DEF", std::string(kShared) + "#WIN=0,CLOSE,2\n#END\n");
  rig.course.Write("LESSON.DEF", "#PAT=DATA,L1\n" + std::string(kLesson));

  EXPECT_EQ(shell::RunPlayer(rig.rt, {"LESSON"}), 0);

  EXPECT_EQ(rig.TraceLines("entry").front(), "entry 12 L1");
  EXPECT_EQ(rig.WindowNames(), (Lines{"L1MAINDATA", "L1DATA", "L1FDAT1", "L1MAINDATA", "L1DATA", "L1FY",
                                 "L1EXIT", "CLOSE"}));
}

}  // namespace
}  // namespace slate::engines
