// The matching exercise run end to end over small fixture courses and input scripts.
#include "engines/match_exercise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "input/pick.h"
#include "platform/files/exit.h"
#include "support/rig.h"
#include "windows/interpreter.h"

namespace slate::engines {
namespace {

// Screen points of the fixture's items: source items in slot 2, destination items in slot 3.
// Item k (1-based) of either window lies 20 pixels below item k - 1.
std::string ClickSource(int k) { return "click 30 " + std::to_string(55 + 20 * (k - 1)) + "\n"; }
std::string ClickDest(int k) { return "click 190 " + std::to_string(55 + 20 * (k - 1)) + "\n"; }
const char* const kToolbarExit = "click 30 18\n";
const char* const kToolbarMenu = "click 70 18\n";
const char* const kToolbarCheck = "click 110 18\n";
const char* const kFrameItem = "click 30 180\n";  // the hot spot of the frame window

constexpr std::string_view kShared = "#WIN=0,SHARED,1\n#END\n";

// A matching exercise with the prefix M1: `sources` and `dests` are the keys of the items,
// `extra` adds windows (the unprefixed "C" windows that make pairs correct, hints ...).
std::string MatchLesson(std::string_view sources, std::string_view dests, std::string_view extra) {
  std::string text =
      "#FRA=1,0,160,319,199,2,0\n"
      "#FRA=2,10,40,150,150,1,1\n"
      "#FRA=3,170,40,310,150,1,3\n"
      "#FRA=4,0,34,319,38,0,0\n"
      "#FRA=5,200,160,310,195,2,3\n";
  text += extra;
  text += "#WIN=0,M1MATCH,1\n#ICO=1,20,10,40,30,0,D,Q\n#END\n";
  auto items = [&](std::string_view name, int slot, std::string_view keys) {
    text += "#WIN=0," + std::string(name) + "," + std::to_string(slot) + "\n";
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const int y = 10 + 20 * static_cast<int>(i);
      text += "#ICO=" + std::to_string(i + 1) + ",10," + std::to_string(y) + ",40," +
              std::to_string(y + 15) + ",0,D," + keys[i] + "\n";
    }
    text += "#END\n";
  };
  items("M1SOURCE", 2, sources);
  items("M1DEST", 3, dests);
  for (const char* name : {"M1A1", "M1A2", "M1B1", "M1B2", "M1C3", "M1EXIT", "M1FDABELS",
                           "M1FDABELD", "M1FDEST", "M1YA1", "M1YA11", "M1YB2", "M1YB22", "M1YM",
                           "M1YMM"}) {
    text += "#WIN=0," + std::string(name) + ",5\n#END\n";
  }
  return text;
}

std::vector<std::string> Without(std::vector<std::string> names, const std::vector<std::string>& drop) {
  std::erase_if(names, [&](const std::string& n) { return std::find(drop.begin(), drop.end(), n) != drop.end(); });
  return names;
}

// The windows of one run after the three start windows.
std::vector<std::string> TurnWindows(const testing::Rig& rig) {
  return Without(rig.WindowNames(), {"M1MATCH", "M1SOURCE", "M1DEST"});
}

// Runs the exercise; true when it was still waiting for input when the script ran out.
bool RunsOutOfInput(testing::Rig& rig) {
  try {
    RunMatchExercise(rig.rt, "M1");
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.status, 3);
    return true;
  }
  return false;
}

std::int16_t Find(testing::Rig& rig, std::string_view name) {
  for (std::int16_t i = 1; i <= rig.rt.defs.WindowCount; ++i) {
    if (rig.rt.defs.windows[static_cast<std::size_t>(i)].Name == name) return i;
  }
  ADD_FAILURE() << "no window " << name;
  return 0;
}

std::uint8_t MarkedOf(testing::Rig& rig, std::string_view window, int k) {
  return rig.rt.defs.windows[static_cast<std::size_t>(Find(rig, window))].Hot[static_cast<std::size_t>(k)].Marked;
}

TEST(MatchExerciseTest, CorrectPairsMarkBothItemsAndTheLastOneEndsTheExercise) {
  testing::Rig rig(ClickSource(1) + ClickDest(1) + ClickSource(2) + ClickDest(2));
  rig.LoadLesson(kShared, MatchLesson("12", "AB", "#WIN=0,CA1,6\n#END\n#WIN=0,CB2,6\n#END\n"));
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_EQ(rig.WindowNames(), (std::vector<std::string>{"M1MATCH", "M1SOURCE", "M1DEST", "M1A1",
                                                     "M1B2", "M1EXIT"}));
  for (int k : {1, 2}) {
    EXPECT_EQ(MarkedOf(rig, "M1SOURCE", k), 1);
    EXPECT_EQ(MarkedOf(rig, "M1DEST", k), 1);
  }
  EXPECT_EQ(rig.rt.input.DragHotSpot, 0);
  EXPECT_EQ(rig.rt.input.DragWindow, 0);
}

TEST(MatchExerciseTest, WrongPairLeavesBothItemsUnmarkedAndTakesTheHighlightAway) {
  testing::Rig rig(ClickSource(1) + ClickDest(2));
  rig.LoadLesson(kShared, MatchLesson("12", "AB", "#WIN=0,CA1,6\n#END\n#WIN=0,CB2,6\n#END\n"));
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), std::vector<std::string>{"M1B1"});
  EXPECT_EQ(MarkedOf(rig, "M1SOURCE", 1), 0);
  EXPECT_EQ(MarkedOf(rig, "M1DEST", 2), 0);
  // The source item's outline is back in the slot's frame colour (1), not the highlight (14).
  EXPECT_EQ(testing::ScreenPixel(rig, 20, 50), 1);
  EXPECT_EQ(testing::ScreenPixel(rig, 50, 65), 1);
}

TEST(MatchExerciseTest, WrongPairCanBeTriedAgainAndThenMadeCorrectly) {
  testing::Rig rig(ClickSource(1) + ClickDest(2) + ClickSource(1) + ClickDest(1));
  rig.LoadLesson(kShared, MatchLesson("1", "AB", "#WIN=0,CA1,6\n#END\n"));
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (std::vector<std::string>{"M1B1", "M1A1", "M1EXIT"}));
}

TEST(MatchExerciseTest, MatchedItemsRunTheirNoticesAndTheWaitGoesOn) {
  // After A1: source 1 again is refused, source 2 onto A is refused, then B2 is made.
  testing::Rig rig(ClickSource(1) + ClickDest(1) + ClickSource(1) + ClickSource(2) +
                   ClickDest(1) + ClickDest(2));
  rig.LoadLesson(kShared, MatchLesson("123", "ABC",
                                      "#WIN=0,CA1,6\n#END\n#WIN=0,CB2,6\n#END\n#WIN=0,CC3,6\n#END\n"));
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig),
            (std::vector<std::string>{"M1A1", "M1FDABELS", "M1FDABELD", "M1B2"}));
  EXPECT_EQ(MarkedOf(rig, "M1SOURCE", 2), 1);
  EXPECT_EQ(MarkedOf(rig, "M1SOURCE", 3), 0);
}

TEST(MatchExerciseTest, CorrectPairClosesTheOtherPairsOfItsRowAndColumn) {
  // CA1 and CA2: once A1 is made nothing is left open, so the exercise ends.
  testing::Rig rig(ClickSource(1) + ClickDest(1));
  rig.LoadLesson(kShared, MatchLesson("12", "AB", "#WIN=0,CA1,6\n#END\n#WIN=0,CA2,6\n#END\n"));
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (std::vector<std::string>{"M1A1", "M1EXIT"}));
}

TEST(MatchExerciseTest, PairOfAClosedRowIsJudgedWrong) {
  // A second destination item with the key A lets source 2 reach A after A1 was made.
  testing::Rig rig(ClickSource(1) + ClickDest(1) + ClickSource(2) + ClickDest(3));
  rig.LoadLesson(kShared, MatchLesson("123", "ABA",
                                      "#WIN=0,CA1,6\n#END\n#WIN=0,CA2,6\n#END\n#WIN=0,CC3,6\n#END\n"));
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (std::vector<std::string>{"M1A1", "M1A2"}));
  EXPECT_EQ(MarkedOf(rig, "M1SOURCE", 2), 0);
  EXPECT_EQ(MarkedOf(rig, "M1DEST", 3), 0);
}

TEST(MatchExerciseTest, DropOutsideTheDestinationItemsRunsTheNoticeAndKeepsDragging) {
  // A press on the frame window's hot spot and on toolbar button 3 while dragging.
  testing::Rig rig(ClickSource(1) + kFrameItem + kToolbarCheck + ClickDest(1));
  rig.LoadLesson(kShared, MatchLesson("1", "A", "#WIN=0,CA1,6\n#END\n"));
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (std::vector<std::string>{"M1FDEST", "M1FDEST", "M1A1", "M1EXIT"}));
}

TEST(MatchExerciseTest, ToolbarExitWhileDraggingCancelsTheDragAndClearsSlotsFiveAndFour) {
  // The wrong pair first puts its result window into slot 5.
  testing::Rig rig(ClickSource(1) + ClickDest(2) + ClickSource(1) + kToolbarExit);
  rig.LoadLesson(kShared, MatchLesson("12", "AB", "#WIN=0,CA1,6\n#END\n#WIN=0,CB2,6\n#END\n"));
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), std::vector<std::string>{"M1B1"});
  EXPECT_EQ(rig.rt.defs.slots[5].ShownWindow, 0);
  EXPECT_EQ(rig.rt.defs.slots[4].ShownWindow, 0);
  EXPECT_EQ(MarkedOf(rig, "M1SOURCE", 1), 0);
  EXPECT_EQ(rig.rt.input.DragHotSpot, 0);
  // Cancelling is the exercise's own reading of the button: the button is not carried out.
  EXPECT_EQ(rig.rt.input.Toolbar[1].Marked, 0);
}

TEST(MatchExerciseTest, PicksThatCannotStartADragMakeNoPairAndMarkNothing) {
  // A source item keyed with a letter, then the frame window's hot spot, then a real pair.
  testing::Rig rig(ClickSource(2) + kFrameItem + ClickSource(1) + ClickDest(1));
  rig.LoadLesson(kShared, MatchLesson("1B", "AB", "#WIN=0,CA1,6\n#END\n"));
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (std::vector<std::string>{"M1A1", "M1EXIT"}));
  EXPECT_EQ(MarkedOf(rig, "M1SOURCE", 2), 0);
  EXPECT_EQ(MarkedOf(rig, "M1DEST", 2), 0);
  EXPECT_EQ(MarkedOf(rig, "M1MATCH", 1), 0);
}

TEST(MatchExerciseTest, ChecksGiveTheHintsOfEachOpenPairInOrder) {
  const std::string pairs =
      "#WIN=0,CA1,6\n#END\n#WIN=0,CB2,6\n#END\n#WIN=0,M1CA1,6\n#END\n#WIN=0,M1CB2,6\n#END\n";
  testing::Rig rig(std::string(kToolbarCheck) + kToolbarCheck + kToolbarCheck + kToolbarCheck +
                   kToolbarCheck + kToolbarCheck);
  rig.LoadLesson(kShared, MatchLesson("12", "AB", pairs));
  EXPECT_TRUE(RunsOutOfInput(rig));
  // The sixth press meets the review reminder, which is shown instead of a check.
  EXPECT_EQ(TurnWindows(rig), (std::vector<std::string>{"M1YA1", "M1YA11", "M1YB2", "M1YB22",
                                                          "M1YM", "M1YMM"}));
  EXPECT_EQ(rig.rt.input.ReminderNames[2], "M1YMM");
  EXPECT_EQ(rig.rt.input.ReviewRequest, 3);  // the learner's level
  EXPECT_EQ(rig.rt.eng.CheckCount, 5);
  EXPECT_EQ(rig.rt.input.Toolbar[3].Marked, 0);
}

TEST(MatchExerciseTest, OnlyPairsWhosePrefixedWindowIsUnshownGetHints) {
  // M1CA1 does not exist, so pair 1 counts as confirmed; the unprefixed CA1 plays no part.
  const std::string pairs = "#WIN=0,CA1,6\n#END\n#WIN=0,CB2,6\n#END\n#WIN=0,M1CB2,6\n#END\n";
  testing::Rig rig(std::string(kToolbarCheck) + kToolbarCheck);
  rig.LoadLesson(kShared, MatchLesson("12", "AB", pairs));
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (std::vector<std::string>{"M1YB2", "M1YB22"}));
}

TEST(MatchExerciseTest, CompletedChapterMakesTheCheckStartTheHintsOver) {
  const std::string pairs = "#WIN=0,CA1,6\n#END\n#WIN=0,CB2,6\n#END\n#WIN=0,M1CA1,6\n#END\n";
  testing::Rig rig(std::string(kToolbarCheck) + kToolbarCheck + kToolbarCheck + kToolbarCheck);
  rig.LoadLesson(kShared, MatchLesson("12", "AB", pairs));
  rig.rt.eng.CompletionCounters[3] = 1;
  EXPECT_TRUE(RunsOutOfInput(rig));
  // The third check forgets the hints and shows nothing; the fourth starts again.
  EXPECT_EQ(TurnWindows(rig), (std::vector<std::string>{"M1YA1", "M1YA11", "M1YA1"}));
  EXPECT_TRUE(rig.rt.input.ReminderNames[2].empty());
}

TEST(MatchExerciseTest, WithoutCorrectPairsTheExerciseEndsAfterTheFirstTurn) {
  testing::Rig rig(kToolbarCheck);
  rig.LoadLesson(kShared, MatchLesson("1", "A", ""));
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig).back(), "M1EXIT");
}

TEST(MatchExerciseTest, MissingItemWindowEndsTheExerciseAtOnce) {
  testing::Rig rig(ClickSource(1));
  rig.LoadLesson(kShared, "#FRA=2,10,40,150,150,1,1\n#WIN=0,M1SOURCE,2\n#ICO=1,10,10,40,25\n#END\n"
                          "#WIN=0,CA1,6\n#END\n");
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_TRUE(rig.WindowNames().empty());
}

TEST(MatchExerciseTest, DestinationRedrawDoesNotSilenceTheRestOfTheExercise) {
  // The check button beeps after a pair has been made.
  testing::Rig rig(ClickSource(1) + ClickDest(1) + kToolbarCheck);
  rig.LoadLesson(kShared, MatchLesson("12", "AB", "#WIN=0,CA1,6\n#END\n#WIN=0,CB2,6\n#END\n"));
  EXPECT_TRUE(RunsOutOfInput(rig));
  const std::vector<std::string> trace = rig.TraceLines();
  const auto made = std::find(trace.begin(), trace.end(), "window M1A1");
  ASSERT_NE(made, trace.end());
  EXPECT_NE(std::find(made, trace.end(), "tone 250 100"), trace.end());
  EXPECT_FALSE(rig.rt.gfx.SoundMuted);
}

TEST(MatchExerciseTest, ToolbarMenuDuringTheSourcePickReturnsNoKey) {
  // Button 2 runs the menu presentation (no MUM1 here) and the exercise waits again.
  testing::Rig rig(std::string(kToolbarMenu) + ClickSource(1) + ClickDest(1));
  rig.LoadLesson(kShared, MatchLesson("1", "A", "#WIN=0,CA1,6\n#END\n"));
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (std::vector<std::string>{"M1A1", "M1EXIT"}));
}

TEST(MatchDragTest, DragStepsChangeTheScreenOnlyInsideThePicturesBox) {
  // Two moves in the destination area; the script then runs out while the picture is shown.
  testing::Rig rig("move 200 60\nmove 230 90\n");
  rig.LoadLesson(kShared, MatchLesson("1", "A", "#WIN=0,CA1,6\n#END\n"));
  std::int16_t source = Find(rig, "M1SOURCE");
  std::int16_t dest = Find(rig, "M1DEST");
  windows::RunWindow(rig.rt, source);
  windows::RunWindow(rig.rt, dest);
  std::vector<int> before;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) before.push_back(testing::ScreenPixel(rig, x, y));
  }
  rig.rt.input.DragWindow = source;
  rig.rt.input.DragAreaWindow = dest;
  rig.rt.input.DragHotSpot = 1;
  EXPECT_THROW(input::WaitForPick(rig.rt, dest, input::ButtonSet{}), platform::ProgramExit);
  // The item is 31 by 16 pixels; its picture covers (230, 90)-(261, 106).
  int changed = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (testing::ScreenPixel(rig, x, y) == before[static_cast<std::size_t>(y * 320 + x)]) continue;
      ++changed;
      EXPECT_TRUE(x >= 230 && x <= 261 && y >= 90 && y <= 106) << "changed at " << x << "," << y;
    }
  }
  EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace slate::engines

namespace slate::engines {
namespace {

TEST(MatchExerciseTest, ToolbarButtonsDuringTheSourcePickAreCarriedOutAndActedOn) {
  // A wrong pair fills slot 5; button 1 then clears it, button 3 checks.
  testing::Rig rig(ClickSource(1) + ClickDest(2) + kToolbarExit + kToolbarCheck);
  rig.LoadLesson(kShared, MatchLesson("12", "AB",
                                      "#WIN=0,CA1,6\n#END\n#WIN=0,M1CA1,6\n#END\n"));
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (std::vector<std::string>{"M1B1", "M1YA1"}));
  EXPECT_EQ(rig.rt.input.Toolbar[1].Marked, 1);  // carried out by the toolbar command
  EXPECT_EQ(rig.rt.input.Toolbar[3].Marked, 0);  // cleared by the check
  EXPECT_EQ(rig.rt.eng.CheckCount, 1);
}

TEST(MatchExerciseTest, SourceItemKeyedWithACommandLetterActsAsThatCommand) {
  testing::Rig rig(ClickSource(2));
  rig.LoadLesson(kShared, MatchLesson("1Z", "A", "#WIN=0,CA1,6\n#END\n#WIN=0,M1CA1,6\n#END\n"));
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), std::vector<std::string>{"M1YA1"});
  EXPECT_EQ(MarkedOf(rig, "M1SOURCE", 2), 0);
}

TEST(MatchExerciseTest, LevelWithoutAChapterCounterAsksForTheReview) {
  testing::Rig rig(kToolbarCheck);
  rig.LoadLesson(kShared, MatchLesson("1", "A", "#WIN=0,CA1,6\n#END\n"));
  rig.rt.vars.VarTable[1] = 300;
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), std::vector<std::string>{"M1YM"});
  EXPECT_EQ(rig.rt.input.ReminderNames[2], "M1YMM");
  EXPECT_EQ(rig.rt.input.ReviewRequest, 300 & 0xFF);
}

}  // namespace
}  // namespace slate::engines

namespace slate::engines {
namespace {

TEST(MatchExerciseTest, CorrectPairClosesTheOtherPairsOfItsColumnToo) {
  // CA1 and CB1 share the source digit: once A1 is made nothing is left open.
  testing::Rig rig(ClickSource(1) + ClickDest(1));
  rig.LoadLesson(kShared, MatchLesson("12", "AB", "#WIN=0,CA1,6\n#END\n#WIN=0,CB1,6\n#END\n"));
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (std::vector<std::string>{"M1A1", "M1EXIT"}));
}

TEST(MatchExerciseTest, PairWhosePrefixedConfirmationWasShownGetsNoHints) {
  const std::string pairs =
      "#WIN=0,CA1,6\n#END\n#WIN=0,CB2,6\n#END\n#WIN=0,M1CA1,6\n#END\n#WIN=0,M1CB2,6\n#END\n";
  testing::Rig rig(std::string(kToolbarCheck) + kToolbarCheck);
  rig.LoadLesson(kShared, MatchLesson("12", "AB", pairs));
  rig.rt.defs.windows[static_cast<std::size_t>(Find(rig, "M1CA1"))].Shown = 1;
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (std::vector<std::string>{"M1YB2", "M1YB22"}));
}

TEST(MatchExerciseTest, ReviewPromptRunsAgainOnEveryFurtherCheck) {
  // At level 0 the menu presentation (toolbar button 2) empties the reminder, so the next
  // check is not held back by it and meets the review prompt once more.
  const std::string pairs = "#WIN=0,CA1,6\n#END\n#WIN=0,M1CA1,6\n#END\n";
  testing::Rig rig(std::string(kToolbarCheck) + kToolbarCheck + kToolbarCheck + kToolbarMenu +
                   kToolbarCheck);
  rig.LoadLesson(kShared, MatchLesson("1", "A", pairs));
  rig.rt.vars.VarTable[1] = 0;
  rig.rt.eng.CompletionCounters[0] = 0;
  EXPECT_TRUE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), (std::vector<std::string>{"M1YA1", "M1YA11", "M1YM", "M1YM"}));
  EXPECT_EQ(rig.rt.input.ReminderNames[2], "M1YMM");
  EXPECT_EQ(rig.rt.eng.CheckCount, 4);
}

TEST(MatchExerciseTest, MissingResultWindowStillJudgesThePair) {
  // The fixture's result window of the pair B2 is taken out.
  testing::Rig rig(ClickSource(2) + ClickDest(2));
  std::string lesson = MatchLesson("12", "AB", "#WIN=0,CB2,6\n#END\n");
  lesson.replace(lesson.find("#WIN=0,M1B2,5\n#END\n"), 19, "");
  rig.LoadLesson(kShared, lesson);
  EXPECT_FALSE(RunsOutOfInput(rig));
  EXPECT_EQ(TurnWindows(rig), std::vector<std::string>{"M1EXIT"});
  EXPECT_EQ(MarkedOf(rig, "M1SOURCE", 2), 1);
  EXPECT_EQ(MarkedOf(rig, "M1DEST", 2), 1);
}

}  // namespace
}  // namespace slate::engines
