// The numbered exercise and its feedback run end to end over small fixture courses.
#include "engines/numbered_exercise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engines/numbered_exercise_fixture.h"

namespace slate::engines {
namespace {

using namespace numbered_fixture;


TEST(NumberedExerciseTest, AnswersBeforeTheInstructionsRunTheMatchingReminder) {
  // The reminder for neither read shows ND4 itself, so the second pick finds only KR unread.
  testing::Rig rig(Answer(2) + Answer(2));
  rig.LoadLesson(kShared, NumberedLesson({"C1", "N2"}, "#WIN=0,Q1F3.54,5\n #SHO=Q1ND4\n#END\n"));
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1F3.54", "Q1ND4", "Q1F3.55"}));
  const defs::HotSpot& h = rig.rt.defs.windows[static_cast<std::size_t>(Find(rig, "Q10.3"))].Hot[2];
  EXPECT_EQ(h.Marked, 0);
  EXPECT_EQ(h.MarkLetter, 'D');  // lettered D until both instructions are read
}

TEST(NumberedExerciseTest, AnswerWithOnlyTheSecondInstructionReadRunsItsReminder) {
  testing::Rig rig(Answer(1));
  rig.LoadLesson(kShared, NumberedLesson({"C1", "N2"}));
  rig.rt.defs.windows[static_cast<std::size_t>(Find(rig, "Q1KR"))].Shown = 1;
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1F3.56"}));
}

TEST(NumberedExerciseTest, CorrectAnswerCountsOnceAndItsSecondPickRunsTheSeenNote) {
  // The side pick then tells one correct pick (F3.25) from two (F3.22 for the open answer 3).
  testing::Rig rig(Answer(1) + Answer(1) + kSidePick);
  rig.LoadLesson(kShared, NumberedLesson({"C1", "N2", "C3"}));
  MarkRead(rig);
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1F3.1", "Q1F3.DABEL", "Q1F3.25"}));
  const defs::HotSpot& h = rig.rt.defs.windows[static_cast<std::size_t>(Find(rig, "Q10.3"))].Hot[1];
  EXPECT_EQ(h.MarkLetter, 'C');
  EXPECT_EQ(h.Marked, 1);
}

TEST(NumberedExerciseTest, SecondWrongPickBeforeAnyCheckSetsTheCheckReminder) {
  testing::Rig rig(Answer(4) + Answer(5) + Answer(1));
  rig.LoadLesson(kShared, NumberedLesson({"C1", "N2", "C3", "N4", "S5"}));
  MarkRead(rig);
  EXPECT_TRUE(RunsOutOfInput(rig));
  // The third press meets the reminder instead of the answer.
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1F3.10", "Q1F3.11", "Q1F3.5Y", "Q1F3.5Y2"}));
  EXPECT_EQ(rig.rt.input.ReminderNames[3], "Q1F3.5Y2");
}

TEST(NumberedExerciseTest, AllWrongAnswersPickedAfterACheckAskForAReview) {
  // A check first, so the early reminder does not apply; the last wrong pick asks for review.
  testing::Rig rig(std::string(kCheck) + Answer(2) + Answer(3));
  rig.LoadLesson(kShared, NumberedLesson({"C1", "N2", "N3"}));
  MarkRead(rig);
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1Y3.1", "Q1F3.8", "Q1F3.9", "Q1F3.5"}));
  EXPECT_EQ(rig.rt.input.ReminderNames[2], "Q1F3.6");
  EXPECT_EQ(rig.rt.input.ReviewRequest, 3);
}

struct CompletionCase {
  const char* name;
  std::vector<std::string> answers;
  bool completes;
};

void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }

class NumberedCompletionTest : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(NumberedCompletionTest, EveryAnswerPickedFinishesOnlyWithTwoCorrectAnswers) {
  const CompletionCase& c = GetParam();
  std::string script;
  for (std::size_t k = 1; k <= c.answers.size(); ++k) script += Answer(static_cast<int>(k));
  script += kPickH;
  testing::Rig rig(script);
  rig.LoadLesson(kShared, NumberedLesson(c.answers));
  MarkRead(rig);
  EXPECT_EQ(RunsOutOfInput(rig), !c.completes);
  const Names windows = TurnWindows(rig);
  const bool finished = std::find(windows.begin(), windows.end(), "Q1F3.4") != windows.end();
  EXPECT_EQ(finished, c.completes);
  EXPECT_EQ(!windows.empty() && windows.back() == "EXIT", c.completes);
}

INSTANTIATE_TEST_SUITE_P(
    Totals, NumberedCompletionTest,
    ::testing::Values(CompletionCase{"OneCorrect", {"C1", "N2"}, false},
                      CompletionCase{"TwoCorrect", {"C1", "C3", "N2"}, true}),
    [](const ::testing::TestParamInfo<CompletionCase>& info) { return std::string(info.param.name); });

TEST(NumberedExerciseTest, NoneOfTheseAnswerWaitsForHAndFinishes) {
  testing::Rig rig(Answer(3) + kPickK + kPickH);
  rig.LoadLesson(kShared, NumberedLesson({"N1", "N2", "CN"}));
  MarkRead(rig);
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1F3.46", "EXIT"}));
}

TEST(NumberedExerciseTest, WindowNamingTheNextLessonEndsTheExercise) {
  testing::Rig rig(Answer(1));
  rig.LoadLesson(kShared, NumberedLesson({"C1", "C2"}, "#WIN=0,Q1F3.1,5\n #CHA=0,@LESSON2\n#END\n"));
  MarkRead(rig);
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1F3.1", "EXIT"}));
  EXPECT_EQ(rig.rt.shell.NextLessonName, "LESSON2");
}

struct SpecialCase {
  const char* name;
  std::string extra;    // windows in front of the fixture's
  std::string script;
  Names expected;
};

void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }

class SpecialAnswerTest : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialAnswerTest, RunsTheFeedbackOfItsSituation) {
  const SpecialCase& c = GetParam();
  testing::Rig rig(c.script);
  rig.LoadLesson(kShared, NumberedLesson({"C1", "N2", "Q3", "C4", "N5"}, c.extra));
  MarkRead(rig);
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, SpecialAnswerTest,
    ::testing::Values(
        // F2.12 missing counts as shown.
        SpecialCase{"FirstPickThenAgain", "", Answer(3) + Answer(3), {"Q1F3.41", "Q1F3.40"}},
        SpecialCase{"UnreadNoteFirst", "#WIN=0,F2.12,5\n#END\n", Answer(3), {"Q1F3.43"}},
        SpecialCase{"UnreadNoteAfterACheck", "#WIN=0,F2.12,5\n#END\n",
                    std::string(kCheck) + Answer(3), {"Q1Y3.1"}},
        SpecialCase{"ReadNoteAfterACheck", "", std::string(kCheck) + Answer(3), {"Q1Y3.1", "Q1F3.42"}},
        SpecialCase{"AfterACorrectPick", "", Answer(1) + Answer(3), {"Q1F3.1", "Q1F3.44"}},
        SpecialCase{"AfterAWrongPick", "", Answer(2) + Answer(3), {"Q1F3.8", "Q1F3.45"}}),
    [](const ::testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.name); });

TEST(NumberedExerciseTest, MissingQuestionWindowEndsTheExerciseAtOnce) {
  testing::Rig rig(Answer(1));
  rig.LoadLesson(kShared, "#FRA=7,170,110,310,190,1,3\n#WIN=0,Q1TIT3,7\n#END\n");
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), Names{});
}

TEST(NumberedExerciseTest, AnswersAreCountedByTheirResolvedLetters) {
  // Answer 2 carries the digit 1, which its CON line turns into C: two correct answers, so
  // picking all three finishes the exercise.
  testing::Rig rig(Answer(2) + Answer(1) + Answer(3) + kPickH);
  rig.LoadLesson(kShared, NumberedLesson({"C1", "12", "N3"}, "", " #CON=1,C,WAIT,[1=3]\n"));
  MarkRead(rig);
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1F3.2", "Q1F3.1", "Q1F3.9", "Q1F3.4", "EXIT"}));
}

}  // namespace
}  // namespace slate::engines

namespace slate::engines {
namespace {

using namespace numbered_fixture;

TEST(NumberedExerciseTest, AnswerKeyOfASideWindowBeforeTheInstructionsRunsTheReminder) {
  // The title's hot spot in slot 7 carries the answer key 1.
  testing::Rig rig(std::string(kSidePick) + kSidePick);
  rig.LoadLesson(kShared, NumberedLesson({"C1", "N2"}, "#WIN=0,Q1TIT3,7\n#ICO=1,2,2,30,20,0,D,1\n#END\n"));
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1F3.54", "Q1F3.54"}));
}

TEST(NumberedExerciseTest, ToolbarExitWithASideWindowOnScreenRunsTheHereWindowTwice) {
  const std::string extra =
      "#FRA=4,170,110,310,190,1,3\n"
      "#WIN=0,Q1TIT3,4\n#ICO=1,2,2,30,20,0,D,W\n#END\n"
      // Kind 11 is drawn on every run, so each run shows in the trace.
      "#WIN=0,Q1F3.HERE,5,11\n#END\n";
  testing::Rig rig("click 30 18\n");
  rig.LoadLesson(kShared, NumberedLesson({"C1", "N2"}, extra));
  MarkRead(rig);
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1F3.HERE", "Q1F3.HERE"}));
  // Slot 4 is kept after an exit, so the next turn still has its side window.
  EXPECT_NE(rig.rt.defs.slots[4].ShownWindow, 0);
}

}  // namespace
}  // namespace slate::engines

namespace slate::engines {
namespace {

using namespace numbered_fixture;

TEST(NumberedExerciseTest, EveryAnswerPickedWaitsForTheReviewReminderToBeEmptied) {
  // Level 0 with its chapter not done: the wrong answer (after a check) asks for a review and
  // sets the button-2 reminder, which holds the answers back until the menu presentation
  // empties it; the last answer then finishes the exercise.
  testing::Rig rig(std::string(kCheck) + Answer(3) + Answer(1) + "click 70 18\n" + Answer(1) +
                   Answer(2) + kPickH);
  rig.LoadLesson(kShared, NumberedLesson({"C1", "C2", "N3"}));
  MarkRead(rig);
  rig.rt.vars.VarTable[1] = 0;
  rig.rt.eng.CompletionCounters[0] = 0;
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1Y3.1", "Q1F3.9", "Q1F3.5", "Q1F3.6", "Q1F3.1", "Q1F3.2",
                                     "Q1F3.4", "EXIT"}));
}

TEST(NumberedExerciseTest, MissingFeedbackWindowCountsAsShownAndRunsTheSeenNote) {
  testing::Rig rig(Answer(1));
  std::string lesson = NumberedLesson({"C1", "N2"});
  lesson.replace(lesson.find("#WIN=0,Q1F3.1,5\n#END\n"), 21, "");
  rig.LoadLesson(kShared, lesson);
  MarkRead(rig);
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1F3.DABEL"}));
}

}  // namespace
}  // namespace slate::engines

namespace slate::engines {
namespace {

using namespace numbered_fixture;

// The menu presentation of toolbar button 2, in slot 5: hot spot 2 leads to a chapter whose
// window is missing, hot spot 3 leaves the menu.
constexpr std::string_view kMenu =
    "#WIN=0,MUM1,5\n"
    "(#CHA=2,NOWINDOW\n"
    "#ICO=1,10,5,60,15,0,D,1\n"
    "#ICO=2,10,20,60,30,0,D,2\n"
    "#ICO=3,10,35,60,45,0,D,X\n"
    "#END\n";

struct MenuEnding {
  const char* name;
  bool menu_defined;
  const char* picks_in_menu;
  Names menu_windows;
};

void PrintTo(const MenuEnding& c, std::ostream* os) { *os << c.name; }

class MenuInsideTheExerciseTest : public ::testing::TestWithParam<MenuEnding> {};

// Whatever the menu's own waits picked, the exercise reads the toolbar pick that opened it:
// only the answers the learner picks afterwards count, so answers 1, 2 and 4 of four do not
// complete the question.
TEST_P(MenuInsideTheExerciseTest, CountsNoAnswerThatTheLearnerDidNotPick) {
  const MenuEnding& c = GetParam();
  testing::Rig rig(std::string("click 70 18\n") + c.picks_in_menu + Answer(1) + Answer(2) + Answer(4));
  const std::string shared = std::string(kShared) + (c.menu_defined ? std::string(kMenu) : std::string());
  rig.LoadLesson(shared, NumberedLesson({"C1", "C2", "C3", "N4"}));
  MarkRead(rig);
  EXPECT_TRUE(RunsOutOfInput(rig));
  Names expected = c.menu_windows;
  for (const char* name : {"Q1F3.1", "Q1F3.2", "Q1F3.10", "Q1F3.5"}) expected.emplace_back(name);
  EXPECT_EQ(TurnWindows(rig), expected);
  EXPECT_EQ(rig.rt.defs.windows[static_cast<std::size_t>(Find(rig, "Q10.3"))].Hot[3].Marked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    WaysTheMenuEnds, MenuInsideTheExerciseTest,
    ::testing::Values(MenuEnding{"left by its back hot spot", true, "click 200 80\n", {"MUM1"}},
                      MenuEnding{"left for a chapter window that is missing", true, "click 200 65\n", {"MUM1"}},
                      MenuEnding{"left by the toolbar's exit button", true, "click 30 18\n", {"MUM1"}},
                      MenuEnding{"a menu window that does not exist", false, "", {}}));

}  // namespace
}  // namespace slate::engines
