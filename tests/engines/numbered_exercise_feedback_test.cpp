// The numbered exercise's check and side-pick feedback, run end to end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/numbered_exercise_fixture.h"
#include "engines/numbered_feedback.h"

namespace slate::engines {
namespace {

using namespace numbered_fixture;

// Drives the numbered exercise with scripted clicks and compares the windows it draws, in order,
// with a list of expected names. A test builds a Rig from the script, loads a small Q1 lesson,
// sets what counts as read and, where it matters, the completion counter, and then runs the
// exercise until it returns or the script is used up. The parameterised suites cover chains of
// hints and assessments. The single tests look at reminders, counters and how a run ends. The
// reset tests skip the run and call ResetFeedback directly on windows marked as shown.
std::string Times(int n, const std::string& event) {
  std::string script;
  for (int i = 0; i < n; ++i) script += event;
  return script;
}

// In `answers` the letter is the mark and the digit the key, and the key need not match the
// position: {"C1", "N2", "N4"} puts key 4 on the third answer. Answer(k) in a script clicks by
// position.
struct CheckCase {
  const char* name;
  std::vector<std::string> answers;
  bool read;              // both instruction windows shown at the start
  std::uint8_t counter;   // the completion counter of the learner's level
  std::string script;
  Names expected;
};

// GoogleTest finds this overload by argument type and prints the case name on failure instead of
// the bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class NumberedCheckTest : public ::testing::TestWithParam<CheckCase> {};

// The lesson has to be loaded before MarkRead, which looks up its windows by name and records a
// failure if one is missing.
TEST_P(NumberedCheckTest, SuccessiveChecksGiveTheirHintsInOrder) {
  const CheckCase& c = GetParam();
  testing::Rig rig(c.script);
  rig.LoadLesson(kShared, NumberedLesson(c.answers));
  if (c.read) MarkRead(rig);
  // The counter is indexed by level. Level 3 applies here because VarTable[1] is left alone; the
  // test that wants level 0 sets VarTable[1] and uses counter 0.
  rig.rt.eng.CompletionCounters[3] = c.counter;
  // True means the exercise was still waiting when the clicks ran out, so none of these sequences
  // may finish it.
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), c.expected);
  EXPECT_EQ(rig.rt.input.Toolbar[3].Marked, 0);
}

// A check may draw nothing, so the expected list can be shorter than the script. With the counter
// at 1, nine checks give eight names, and the hints start over at Y3.1 after Y3.13. Once the
// correct answer is picked, the chain ends by repeating Y3.12 instead. Names without Q1 are the
// shared windows, used while the instructions are unread.
INSTANTIATE_TEST_SUITE_P(
    Sequences, NumberedCheckTest,
    ::testing::Values(
        CheckCase{"InstructionsUnread", {"C1", "N2"}, false, 0, Times(6, kCheck),
                  {"Y3.21", "Y3.22", "Y3.23", "Y3.24", "Y3.20", "Y3.20"}},
        CheckCase{"CorrectAnswersOneAndThreeOpen", {"C1", "N2", "C3"}, true, 0, Times(5, kCheck),
                  {"Q1Y3.1", "Q1Y3.2", "Q1Y3.5", "Q1Y3.6", "Q1Y3.7"}},
        CheckCase{"LaterHintsOnceTheChapterIsDone", {"C1", "N2", "C3"}, true, 1, Times(9, kCheck),
                  {"Q1Y3.1", "Q1Y3.2", "Q1Y3.5", "Q1Y3.6", "Q1Y31", "Q1Y35", "Q1Y3.13", "Q1Y3.1"}},
        CheckCase{"SecondCorrectAnswerKeyTwo", {"N1", "C2"}, true, 1, Times(6, kCheck),
                  {"Q1Y3.3", "Q1Y3.4", "Q1Y33", "Q1Y3.13", "Q1Y3.3"}},
        CheckCase{"NoneOfTheseOpen", {"CN", "N2"}, true, 0, Times(6, kCheck),
                  {"Q1Y3.1", "Q1Y3.2", "Q1Y3.3", "Q1Y3.9", "Q1Y3.1"}},
        CheckCase{"WrongAnswersAfterTheCorrectOneIsPicked", {"C1", "N2", "N4"}, true, 0,
                  Answer(1) + Times(5, kCheck),
                  {"Q1F3.1", "Q1Y3.9", "Q1Y3.16", "Q1Y3.11", "Q1Y3.12", "Q1Y3.12"}},
        CheckCase{"NothingLeftToHint", {"C1", "N7"}, true, 0, Answer(1) + kCheck, {"Q1F3.1"}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The third check draws Y3.7 and also stores Y3.15 as the reminder of toolbar button 2. The
// reminder is not drawn yet, so it is absent from the window list.
TEST(NumberedCheckTest, ReviewPromptSetsTheMenuReminder) {
  testing::Rig rig(Times(3, kCheck));
  rig.LoadLesson(kShared, NumberedLesson({"C1", "N2"}));
  MarkRead(rig);
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1Y3.1", "Q1Y3.2", "Q1Y3.7"}));
  EXPECT_EQ(rig.rt.input.ReminderNames[2], "Q1Y3.15");
  EXPECT_EQ(rig.rt.input.ReviewRequest, 3);
  EXPECT_EQ(rig.rt.eng.CheckCount, 3);
}

// The first check is framed by the here window, giving Q1F3.HERE, Y3.21, Q1F3.HERE; the second
// gives just Y3.22. MarkRead is left out, which is why the hints are the shared ones.
TEST(NumberedCheckTest, SideWindowOnScreenBringsTheHereWindowBackAfterTheCheck) {
  // The fixture puts these lines ahead of its own windows, so this title in slot 4 replaces the
  // usual one in slot 7.
  const std::string extra =
      "#FRA=4,170,110,310,190,1,3\n"
      "#WIN=0,Q1TIT3,4\n#ICO=1,2,2,30,20,0,D,W\n#END\n"
      "#WIN=0,Q1F3.HERE,5\n#END\n";
  testing::Rig rig(Times(2, kCheck));
  rig.LoadLesson(kShared, NumberedLesson({"C1", "N2"}, extra));
  EXPECT_TRUE(RunsOutOfInput(rig));
  // Slot 4 is forgotten after the first wait, so the second turn has no side window.
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1F3.HERE", "Y3.21", "Q1F3.HERE", "Y3.22"}));
}

TEST(NumberedFeedbackTest, ResetForgetsTheTwentyThreeAnswerHints) {
  ASSERT_EQ(FeedbackResetTable.size(), 24U);
  std::string lesson;
  // Entry 0 of the table is skipped, so 24 entries stand for 23 suffixes.
  for (std::size_t i = 1; i < FeedbackResetTable.size(); ++i) {
    lesson += "#WIN=0,Q1" + std::string(FeedbackResetTable[i]) + ",5\n#END\n";
  }
  lesson += "#WIN=0,Q1Y3.7,5\n#END\n#WIN=0,Q1Y3.12,5\n#END\n";
  testing::Rig rig;
  rig.LoadLesson(kShared, lesson);
  // Windows are numbered from 1 up to and including WindowCount; index 0 means not found.
  for (std::int16_t i = 1; i <= rig.rt.defs.WindowCount; ++i) rig.rt.defs.windows[static_cast<std::size_t>(i)].Shown = 1;
  ResetFeedback(rig.rt, "Q1");
  for (std::size_t i = 1; i < FeedbackResetTable.size(); ++i) {
    const std::string name = "Q1" + std::string(FeedbackResetTable[i]);
    EXPECT_EQ(rig.rt.defs.windows[static_cast<std::size_t>(Find(rig, name))].Shown, 0) << name;
  }
  EXPECT_EQ(rig.rt.defs.windows[static_cast<std::size_t>(Find(rig, "Q1Y3.7"))].Shown, 1);
  EXPECT_EQ(rig.rt.defs.windows[static_cast<std::size_t>(Find(rig, "Q1Y3.12"))].Shown, 1);
}

// Picking both correct answers and then the side window leads to F3.20, where H ends the wait and
// the exercise returns. Answer 3 stays open, so this is not the finish through F3.4 and EXIT that
// follows when every answer has been picked.
TEST(NumberedSidePickTest, AllCorrectAnswersPickedEndsInTheAssessmentWithoutExit) {
  testing::Rig rig(Answer(1) + Answer(2) + kSidePick + kPickH);
  rig.LoadLesson(kShared, NumberedLesson({"C1", "C2", "N3"}));
  MarkRead(rig);
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1F3.1", "Q1F3.2", "Q1F3.20"}));
}

// The wrong pick changes the assessment from F3.20 to F3.21. The first K moves on to F3.33, the
// second K is ignored there, and H ends the run. Answer 4 must stay open, or the last pick would
// complete the question before the side pick.
TEST(NumberedSidePickTest, OtherPickInTheAssessmentWaitsInTheClosingWindow) {
  testing::Rig rig(Answer(1) + Answer(3) + Answer(2) + kSidePick + kPickK + kPickK + kPickH);
  rig.LoadLesson(kShared, NumberedLesson({"C1", "C2", "N3", "N4"}));
  MarkRead(rig);
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1F3.1", "Q1F3.9", "Q1F3.2", "Q1F3.21", "Q1F3.33"}));
}

// MarkRead is not called, so the assessment is reached even with the instructions unread.
TEST(NumberedSidePickTest, QuestionWithoutCorrectAnswersFinishesAtTheFirstSidePick) {
  testing::Rig rig(std::string(kSidePick) + kPickH);
  rig.LoadLesson(kShared, NumberedLesson({"N1", "N2"}));
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1F3.20"}));
}

// `extra` holds lesson lines placed before the fixture's own windows.
struct SideCase {
  const char* name;
  std::vector<std::string> answers;
  std::string extra;
  std::uint8_t counter;
  std::string script;
  Names expected;
};

void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class NumberedSidePickCaseTest : public ::testing::TestWithParam<SideCase> {};

// The counter is written after loading and before the run, so the exercise starts with the value
// of the case.
TEST_P(NumberedSidePickCaseTest, AssessesTheAnswersPickedSoFar) {
  const SideCase& c = GetParam();
  testing::Rig rig(c.script);
  rig.LoadLesson(kShared, NumberedLesson(c.answers, c.extra));
  MarkRead(rig);
  rig.rt.eng.CompletionCounters[3] = c.counter;
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), c.expected);
}

// These names carry no Q1 prefix, so MarkRead, which marks Q1ND4 and Q1KR, leaves all four unread.
const std::string kFourNotes =
    "#WIN=0,ND4,5\n#END\n#WIN=0,KR,5\n#END\n#WIN=0,ZR1,5\n#END\n#WIN=0,PETEK,5\n#END\n";

// The pair of cases with many wrong answers differs in the notes: with kFourNotes loaded they are
// unread and F3.54 follows, while without it the missing windows count as shown and F3.58 and
// F3.59 follow. Both scripts begin with a check because a second wrong pick before any check would
// set the check reminder and hold back later answers. In the two chapter cases the pick of answer
// 1 draws F3.6 or F3.31 rather than F3.1, so a reminder set by the side pick has held it back.
INSTANTIATE_TEST_SUITE_P(
    Situations, NumberedSidePickCaseTest,
    ::testing::Values(
        SideCase{"TwoPickedThirdOpen", {"C1", "C2", "C3"}, "", 0, Answer(1) + Answer(2) + kSidePick,
                 {"Q1F3.1", "Q1F3.2", "Q1F3.22"}},
        SideCase{"TwoPickedFirstOpen", {"C1", "C2", "C3"}, "", 0, Answer(3) + Answer(2) + kSidePick,
                 {"Q1F3.3", "Q1F3.2", "Q1F3.23"}},
        SideCase{"OnePickedNoCheck", {"C1", "C2"}, "", 0, Answer(1) + Times(2, kSidePick),
                 {"Q1F3.1", "Q1F3.25", "Q1F3.25"}},
        SideCase{"OnePickedAfterACheck", {"C1", "C2"}, "", 0,
                 Answer(2) + kCheck + kSidePick, {"Q1F3.2", "Q1Y3.1", "Q1F3.27"}},
        SideCase{"NoneOfTheseOpenNoCheck", {"CN", "N1"}, "", 0, Times(3, kSidePick),
                 {"Q1F3.50", "Q1F3.51", "Q1F3.53"}},
        SideCase{"NoneOfTheseOpenAfterACheck", {"CN", "N1", "N2"}, "", 0,
                 std::string(kCheck) + kSidePick, {"Q1Y3.1", "Q1F3.52"}},
        SideCase{"NoneOfTheseManyWrongUnreadNotes", {"CN", "N1", "N2", "N3"}, kFourNotes, 1,
                 std::string(kCheck) + Answer(2) + Answer(3) + Answer(4) + kSidePick,
                 {"Q1Y3.1", "Q1F3.7", "Q1F3.8", "Q1F3.9", "Q1F3.54"}},
        SideCase{"NoneOfTheseManyWrongNotesRead", {"CN", "N1", "N2", "N3"}, "", 1,
                 std::string(kCheck) + Answer(2) + Answer(3) + Answer(4) + Times(3, kSidePick),
                 {"Q1Y3.1", "Q1F3.7", "Q1F3.8", "Q1F3.9", "Q1F3.58", "Q1F3.59"}},
        SideCase{"ChapterToReview", {"C1", "N2"}, "", 0, std::string(kSidePick) + Answer(1),
                 {"Q1F3.29", "Q1F3.6"}},
        SideCase{"ChapterDoneNoCheck", {"C1", "N2"}, "", 1, std::string(kSidePick) + Answer(1),
                 {"Q1F3.30", "Q1F3.31"}}),
    [](const ::testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

// Index 3 is the check button. The window list alone shows F3.53 being drawn by the third side
// pick, not that it was also stored as a reminder.
TEST(NumberedSidePickTest, NoneOfTheseReminderIsTheCheckButtonsReminder) {
  testing::Rig rig(Times(3, kSidePick));
  rig.LoadLesson(kShared, NumberedLesson({"CN", "N1"}));
  MarkRead(rig);
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(rig.rt.input.ReminderNames[3], "Q1F3.53");
}

}  // namespace
}  // namespace slate::engines

namespace slate::engines {
namespace {

using namespace numbered_fixture;

// Compares the table entry by entry, so adding, dropping or moving a suffix fails here and
// `listed` has to change with it.
TEST(NumberedFeedbackTest, ResetForgetsExactlyTheListedSuffixesInTableOrder) {
  const std::vector<std::string> listed = {
      "Y3.1", "Y3.2",  "Y3.3",  "Y3.4",  "Y3.5",  "Y3.6",  "Y3.13", "Y31",
      "Y33",  "Y35",   "Y3.8",  "Y3.9",  "Y3.10", "Y3.16", "Y3.17", "Y3.18",
      "Y3.11", "D1",   "D2",    "D3",    "SUM1",  "SUM2",  "SUM3"};
  ASSERT_EQ(FeedbackResetTable.size(), listed.size() + 1);
  for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(FeedbackResetTable[i + 1], listed[i]) << i + 1;
  // Windows the reset leaves alone: the review prompt, the closing hint, the side-pick notes.
  const std::vector<std::string> kept = {"Y3.7", "Y3.12", "F3.25", "F3.50"};
  std::string lesson;
  for (const std::string& s : listed) lesson += "#WIN=0,Q1" + s + ",5\n#END\n";
  for (const std::string& s : kept) lesson += "#WIN=0,Q1" + s + ",5\n#END\n";
  testing::Rig rig;
  rig.LoadLesson(kShared, lesson);
  // This also marks the shared windows, which the last expectation relies on.
  for (std::int16_t i = 1; i <= rig.rt.defs.WindowCount; ++i) rig.rt.defs.windows[static_cast<std::size_t>(i)].Shown = 1;
  ResetFeedback(rig.rt, "Q1");
  for (const std::string& s : listed) EXPECT_EQ(rig.rt.defs.windows[static_cast<std::size_t>(Find(rig, "Q1" + s))].Shown, 0) << s;
  for (const std::string& s : kept) EXPECT_EQ(rig.rt.defs.windows[static_cast<std::size_t>(Find(rig, "Q1" + s))].Shown, 1) << s;
  // A shared window has no Q1 prefix and must keep its mark when Q1 is reset.
  EXPECT_EQ(rig.rt.defs.windows[static_cast<std::size_t>(Find(rig, "Y3.21"))].Shown, 1);
}

// With no wrong pick the assessment is F3.20, and K leads from there to F3.33 just as it does from
// F3.21.
TEST(NumberedSidePickTest, OtherPickInTheAssessmentWithoutWrongPicksWaitsInTheClosingWindow) {
  testing::Rig rig(Answer(1) + Answer(2) + kSidePick + kPickK + kPickK + kPickH);
  rig.LoadLesson(kShared, NumberedLesson({"C1", "C2", "N3"}));
  MarkRead(rig);
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1F3.1", "Q1F3.2", "Q1F3.20", "Q1F3.33"}));
}

// No menu window is defined in this course, so the click on button 2 adds no name to the list.
TEST(NumberedCheckTest, ReviewPromptRunsAgainOnEveryFurtherCheck) {
  // At level 0 the menu presentation (toolbar button 2) empties the reminder, so the next
  // check is not held back by it and meets the review prompt once more.
  testing::Rig rig(Times(3, kCheck) + "click 70 18\n" + kCheck);
  rig.LoadLesson(kShared, NumberedLesson({"C1", "N2"}));
  MarkRead(rig);
  // Selects level 0, whose counter is then cleared so that its chapter counts as not done.
  rig.rt.vars.VarTable[1] = 0;
  rig.rt.eng.CompletionCounters[0] = 0;
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (Names{"Q1Y3.1", "Q1Y3.2", "Q1Y3.7", "Q1Y3.7"}));
  EXPECT_EQ(rig.rt.input.ReminderNames[2], "Q1Y3.15");
  // Four checks and one menu click leave the count at 4, so the menu click is not counted.
  EXPECT_EQ(rig.rt.eng.CheckCount, 4);
}

}  // namespace
}  // namespace slate::engines
