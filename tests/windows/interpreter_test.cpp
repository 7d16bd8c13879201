// The window interpreter: draw test, window kinds, body lines, the modal wait and the named
// entry with its slot flash.
#include "windows/interpreter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/windows_state.h"
#include "support/window_fixtures.h"
#include "windows/commands.h"

namespace slate::windows {
namespace {

using testing::CountPixels;
using testing::Rig;
using testing::RunByName;
using testing::ScreenPixel;
using testing::WithSlots;

TEST(RunWindowTest, DrawsBoxOutlineAndTextInTheOutlineColour) {
  Rig rig;
  rig.LoadLesson(WithSlots("#WIN=0,PLAIN,1\n(TEXT\n#END\n"), "");
  testing::UseFixtureFont(rig);
  const std::int16_t index = RunByName(rig, "PLAIN");
  EXPECT_EQ(index, 1);
  EXPECT_EQ(rig.TraceLines("window"), (std::vector<std::string>{"window PLAIN"}));
  EXPECT_EQ(rig.rt.defs.slots[1].ShownWindow, 1);
  EXPECT_EQ(ScreenPixel(rig, 60, 80), 1);  // box
  EXPECT_EQ(ScreenPixel(rig, 20, 30), 2);  // outline corners
  EXPECT_EQ(ScreenPixel(rig, 120, 90), 2);
  EXPECT_EQ(ScreenPixel(rig, 22, 34), 2);  // text at (X1 + 2, Y1 + 4), in the outline colour
  EXPECT_EQ(ScreenPixel(rig, 26, 34), 2);
  EXPECT_EQ(ScreenPixel(rig, 27, 34), 1);
  EXPECT_EQ(ScreenPixel(rig, 22, 33), 1);
  EXPECT_EQ(gfx::GetColor(rig.rt), 0);  // the next window starts from colour 0
}

TEST(RunWindowTest, SkipsAWindowItsSlotAlreadyShowsButMarksItShown) {
  Rig rig;
  rig.LoadLesson(WithSlots("#WIN=0,PLAIN,1\n(TEXT\n#END\n"), "");
  RunByName(rig, "PLAIN");
  rig.rt.defs.windows[1].Shown = 0;
  testing::PaintScreen(rig, 3);
  RunByName(rig, "PLAIN");
  EXPECT_EQ(rig.rt.defs.windows[1].Shown, 1);
  EXPECT_EQ(CountPixels(rig, 0, 0, 319, 199, 3), 320 * 200);
  EXPECT_EQ(rig.TraceLines("window").size(), 1u);
}

TEST(RunWindowTest, DrawsAnOverlayOnEveryCallWithoutTakingItsSlot) {
  Rig rig;
  rig.LoadLesson(WithSlots("#WIN=0,PLAIN,1\n#END\n#WIN=0,OVER,1,11\n(#TEX=3\n(O\n#END\n"), "");
  testing::UseFixtureFont(rig);
  RunByName(rig, "PLAIN");
  RunByName(rig, "OVER");
  RunByName(rig, "OVER");
  EXPECT_EQ(rig.TraceLines("window"),
            (std::vector<std::string>{"window PLAIN", "window OVER", "window OVER"}));
  EXPECT_EQ(rig.rt.defs.slots[1].ShownWindow, 1);
  EXPECT_EQ(ScreenPixel(rig, 22, 34), 3);  // its text, at the slot's coordinates
  EXPECT_EQ(ScreenPixel(rig, 60, 80), 1);  // PLAIN's box, not repainted
}

TEST(RunWindowTest, PlacesASlotlessOverlayAtTheScreenOrigin) {
  Rig rig;
  rig.LoadLesson(WithSlots("#WIN=0,TOP,0,11\n(#TEX=3\n(T\n#ICO=1,10,10,20,20\n#END\n"), "");
  testing::UseFixtureFont(rig);
  testing::PaintScreen(rig, 1);
  RunByName(rig, "TOP");
  EXPECT_EQ(rig.TraceLines("window"), (std::vector<std::string>{"window TOP"}));
  EXPECT_EQ(ScreenPixel(rig, 2, 4), 3);
  EXPECT_EQ(ScreenPixel(rig, 10, 10), 14 & 3);  // hot spot outline in the default frame colour
  EXPECT_EQ(ScreenPixel(rig, 15, 15), 8 & 3);   // and filled in the default fill colour
}

TEST(RunWindowTest, DrawsAFlatWindowWithoutBoxButTakesItsSlot) {
  Rig rig;
  rig.LoadLesson(WithSlots("#WIN=0,FLAT,2,1\n(#TEX=1\n(F\n#END\n"), "");
  testing::UseFixtureFont(rig);
  testing::PaintScreen(rig, 3);
  const std::int16_t index = RunByName(rig, "FLAT");
  EXPECT_EQ(rig.rt.defs.slots[2].ShownWindow, index);
  EXPECT_EQ(ScreenPixel(rig, 152, 34), 1);
  EXPECT_EQ(ScreenPixel(rig, 200, 80), 3);
  EXPECT_EQ(ScreenPixel(rig, 150, 30), 3);
}

TEST(RunWindowTest, IndexZeroOnlyClearsTheChosenKey) {
  Rig rig;
  rig.LoadLesson(WithSlots(""), "");
  rig.rt.win.ChosenKey = 'Z';
  rig.rt.win.ChosenHotSpot = 2;
  rig.rt.input.immediate_h_returns = 3;
  for (std::int16_t bad : {0, -1, 246, 30000}) {
    std::int16_t index = bad;
    RunWindow(rig.rt, index);
  }
  EXPECT_EQ(rig.rt.win.ChosenKey, 0);
  EXPECT_EQ(rig.rt.win.ChosenHotSpot, 2);
  EXPECT_EQ(rig.rt.input.immediate_h_returns, 0);
  EXPECT_TRUE(rig.TraceLines("window").empty());
}

TEST(RunWindowTest, DrawsLinesWithAnUnknownKeywordAsText) {
  Rig rig;
  rig.LoadLesson(WithSlots("#WIN=0,ODD,2,1\n(#TEX=2\n(#XYZ=1\n(#POL=1\n(#XYZ=2\n#END\n"), "");
  testing::UseFixtureFont(rig);
  RunByName(rig, "ODD");
  EXPECT_EQ(ScreenPixel(rig, 152, 34), 2);  // "#XYZ=1", "#" included
  EXPECT_EQ(ScreenPixel(rig, 152, 41), 2);  // a POL line is no text and does not move on
  EXPECT_EQ(ScreenPixel(rig, 152, 48), 0);
}

TEST(RunWindowTest, DrawsAnUnknownKeywordLineWholeWithItsMarker) {
  struct Case {
    const char* line;
    int length;  // characters drawn
  };
  const Case cases[] = {{"(#XYZ=1", 6}, {"(  #QQQ", 6}, {"(A#QQQ B", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Rig rig;
    rig.LoadLesson(WithSlots("#WIN=0,ODD,2,1\n(#TEX=2\n" + std::string(c.line) + "\n#END\n"), "");
    testing::UseFixtureFont(rig);
    RunByName(rig, "ODD");
    // Underlined glyphs: character i paints x 152 + 6i .. 156 + 6i on the line's row.
    EXPECT_EQ(ScreenPixel(rig, 152 + 6 * (c.length - 1) + 4, 34), 2);
    EXPECT_EQ(CountPixels(rig, 152 + 6 * c.length, 34, 250, 34, 2), 0);
  }
}

TEST(RunWindowTest, CarriesOutAssignments) {
  Rig rig;
  rig.LoadLesson(WithSlots("#WIN=0,SET,1\n(#ASS=5,42\n(#ASS=50=-7\n#END\n"), "");
  RunByName(rig, "SET");
  EXPECT_EQ(rig.rt.vars.VarTable[5], 42);
  EXPECT_EQ(rig.rt.vars.VarTable[50], -7);
}

TEST(RunWindowTest, ShowsTheWindowNameInAuthoringMode) {
  Rig rig;
  rig.LoadLesson(WithSlots("#WIN=0,NAMED,2\n(LINE\n#END\n"), "");
  testing::UseFixtureFont(rig);
  rig.rt.shell.AuthoringMode = true;
  RunByName(rig, "NAMED");
  EXPECT_EQ(ScreenPixel(rig, 155, 35), 3);  // name at (X1 + 5, Y1 + 5) in colour 3
  EXPECT_EQ(ScreenPixel(rig, 183, 35), 3);  // five letters: the last one starts at x 179
  EXPECT_EQ(ScreenPixel(rig, 185, 35), 0);
  // Plain lines before any TEX line take the colour 15 set for the name.
  EXPECT_EQ(ScreenPixel(rig, 152, 34), 15 & 3);
}

TEST(RunWindowTest, StopsAWindowThatShowsItselfAtTheNestingBound) {
  Rig rig;
  rig.LoadLesson(WithSlots("#WIN=0,LOOP,0,11\n(#SHO=LOOP\n#END\n"), "");
  RunByName(rig, "LOOP");
  EXPECT_EQ(rig.TraceLines("window").size(), static_cast<std::size_t>(kMaxNesting));
  EXPECT_EQ(rig.rt.win.nesting, 0);
}

TEST(RunWindowTest, StopsAnOverlayThatShowsItselfTwiceAfterABoundedNumberOfRuns) {
  // Each run shows itself twice: below the nesting bound alone this would double 64 times.
  Rig rig;
  rig.LoadLesson(WithSlots("#WIN=0,FORK,1,11\n(#SHO=FORK\n(#SHO=FORK\n#END\n"), "");
  RunByName(rig, "FORK");
  EXPECT_EQ(rig.TraceLines("window").size(), static_cast<std::size_t>(kMaxRunsWithoutInput) + 1);
  EXPECT_EQ(rig.rt.win.nesting, 0);
  // The bound holds for one outermost call only: the next one draws again.
  RunByName(rig, "FORK");
  EXPECT_EQ(rig.TraceLines("window").size(), 2 * (static_cast<std::size_t>(kMaxRunsWithoutInput) + 1));
}

TEST(RunWindowTest, CountsTheRunsWithoutInputAfreshAfterAModalWait) {
  // MID's own fan-out uses up the count before MID waits; the learner's answer starts a new
  // count, so OUTER's fan-out after it runs in full.
  Rig rig("click 0 0\n");
  rig.LoadLesson(WithSlots("#WIN=0,FORK,1,11\n(#SHO=FORK\n(#SHO=FORK\n#END\n"
                           "#WIN=0,MID,2,20\n(#SHO=FORK\n#END\n"
                           "#WIN=0,OUTER,1,11\n(#SHO=MID\n(#SHO=FORK\n#END\n"),
                 "");
  RunByName(rig, "OUTER");
  const auto windows = rig.WindowNames();
  EXPECT_EQ(std::count(windows.begin(), windows.end(), "MID"), 1);
  EXPECT_EQ(std::count(windows.begin(), windows.end(), "FORK"), (kMaxRunsWithoutInput - 1) + kMaxRunsWithoutInput);
  EXPECT_EQ(rig.plat.EventsLeft(), 0u);
}

// A modal window in slot 3 with hot spots "1" (110..130, 110..120) and "Z" (150..170, 110..120).
constexpr std::string_view kModal =
    "#WIN=0,ASK,3,20\n(QUESTION\n#ICO=1,10,10,30,20\n#ICO=2,50,10,70,20,0,D,Z\n#END\n";

TEST(ModalWindowTest, WaitsForAnEndingKeyAndPutsTheScreenBack) {
  Rig rig("click 5 5\nclick 120 115\nclick 160 115\n");
  rig.LoadLesson(WithSlots(kModal), "");
  testing::UseFixtureFont(rig);
  testing::PaintScreen(rig, 3);
  const auto before = testing::ScreenCopy(rig);
  std::int16_t index = defs::LookupWindow(rig.rt, "ASK", 1);
  index = RunWindow(rig.rt, index);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(rig.rt.win.ChosenKey, 'Z');
  EXPECT_EQ(rig.rt.win.ChosenHotSpot, 2);
  // One beep outside every hot spot, two on "1" (which does not end the wait), two on "Z".
  EXPECT_EQ(rig.TraceLines("tone").size(), 5u);
  EXPECT_TRUE(testing::ScreenCopy(rig) == before);
  EXPECT_EQ(rig.rt.defs.slots[3].ShownWindow, 1);  // left set after the wait
}

TEST(ModalWindowTest, OnlyTheFourEndingKeysEndTheWait) {
  struct Case {
    char key;
    bool ends;
  };
  const Case cases[] = {{'Z', true},  {'X', true},  {'x', true},  {'H', true},
                        {'z', false}, {'h', false}, {'Y', false}, {'D', false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The first click falls on the hot spot under test, the second on a "Z" beside it.
    Rig rig("click 120 115\nclick 160 115\n");
    rig.LoadLesson(WithSlots(std::string("#WIN=0,ASK,3,20\n#ICO=1,10,10,30,20,0,D,") + c.key +
                             "\n#ICO=2,50,10,70,20,0,D,Z\n#END\n"),
                   "");
    RunByName(rig, "ASK");
    EXPECT_EQ(rig.rt.win.ChosenKey, c.ends ? c.key : 'Z');
    EXPECT_EQ(rig.rt.win.ChosenHotSpot, c.ends ? 1 : 2);
  }
}

TEST(ModalWindowTest, EndsOnAnyClickWithoutHotSpots) {
  Rig rig("move 60 60\nclick 5 5\n");
  rig.LoadLesson(WithSlots("#WIN=0,NOTE,3,20\n(HELLO\n#END\n"), "");
  testing::UseFixtureFont(rig);
  testing::PaintScreen(rig, 1);
  const auto before = testing::ScreenCopy(rig);
  rig.rt.win.ChosenHotSpot = 9;
  RunByName(rig, "NOTE");
  EXPECT_EQ(rig.rt.win.ChosenKey, 0);
  EXPECT_EQ(rig.rt.win.ChosenHotSpot, 0);
  EXPECT_EQ(rig.TraceLines("tone").size(), 1u);
  EXPECT_TRUE(testing::ScreenCopy(rig) == before);
}

TEST(ModalWindowTest, AShownModalWindowEndsItsWaitBeforeTheNextLine) {
  Rig rig("click 160 115\n");
  rig.LoadLesson(
      WithSlots(std::string(kModal) + "#WIN=0,OUTER,1\n(#SHO=ASK\n(#TEX=3\n(AFTER\n#END\n"), "");
  testing::UseFixtureFont(rig);
  RunByName(rig, "OUTER");
  EXPECT_EQ(rig.TraceLines("window"), (std::vector<std::string>{"window OUTER", "window ASK"}));
  EXPECT_EQ(rig.rt.win.ChosenKey, 'Z');  // the outer window does not clear it afterwards
  EXPECT_EQ(ScreenPixel(rig, 22, 34), 3);
  EXPECT_EQ(CountPixels(rig, 100, 100, 200, 160, 0), 101 * 61);  // under ASK as before
}

TEST(RunNamedWindowTest, FlashesTheSlotAndDrawsTheWindowAgain) {
  Rig rig;
  rig.LoadLesson(WithSlots("#WIN=0,PLAIN,2\n#END\n"), "");
  testing::PaintScreen(rig, 1);
  RunNamedWindow(rig.rt, "PLAIN");
  const std::uint64_t t0 = rig.plat.NowMs();
  RunNamedWindow(rig.rt, "PLAIN");
  EXPECT_GE(rig.plat.NowMs() - t0, 200u);
  EXPECT_EQ(rig.TraceLines("window"), (std::vector<std::string>{"window PLAIN", "window PLAIN"}));
  // The colour under the slot is put back before the box samples it.
  EXPECT_EQ(ScreenPixel(rig, 200, 60), 1);
  EXPECT_EQ(ScreenPixel(rig, 150, 30), 3);
}

TEST(RunNamedWindowTest, NeitherFlashesNorRepeatsAModalWindow) {
  Rig rig("click 160 115\n");  // one click only: a second wait would end the headless run
  rig.LoadLesson(WithSlots(kModal), "");
  testing::PaintScreen(rig, 3);
  RunNamedWindow(rig.rt, "ASK");
  RunNamedWindow(rig.rt, "ASK");
  EXPECT_EQ(rig.TraceLines("window"), (std::vector<std::string>{"window ASK"}));
  EXPECT_EQ(CountPixels(rig, 0, 0, 319, 199, 3), 320 * 200);
}

TEST(RunNamedWindowTest, PrefersTheLessonsWindowUnlessTheNameStartsWithXX) {
  Rig rig;
  rig.LoadLesson(WithSlots("#WIN=0,MENU,1\n#END\n#WIN=0,XXTOOL,1\n#END\n"),
                 "#WIN=0,OTHER,3\n#END\n#WIN=0,MENU,2\n#END\n#WIN=0,XXTOOL,2\n#END\n");
  RunNamedWindow(rig.rt, "MENU");
  EXPECT_EQ(rig.rt.defs.slots[2].ShownWindow, 4);
  EXPECT_EQ(rig.rt.defs.slots[1].ShownWindow, 0);
  RunNamedWindow(rig.rt, "XXTOOL");
  EXPECT_EQ(rig.rt.defs.slots[1].ShownWindow, 2);
  RunNamedWindow(rig.rt, "NOWHERE");
  EXPECT_EQ(rig.TraceLines("missing"), (std::vector<std::string>{"missing NOWHERE"}));
}

}  // namespace
}  // namespace slate::windows
