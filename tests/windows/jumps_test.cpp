// Condition jumps: an IFI line whose condition holds runs another window in the current one's
// place.
#include <gtest/gtest.h>

#include "core/windows_state.h"
#include "support/window_fixtures.h"
#include "windows/interpreter.h"

namespace slate::windows {
namespace {

using testing::Rig;
using testing::RunByName;
using testing::ScreenPixel;
using testing::WithSlots;

TEST(RunWindowTest, JumpsToTheTargetOfAHoldingConditionAndStops) {
  Rig rig;
  rig.LoadLesson(WithSlots("#WIN=0,FIRST,1\n(#TEX=3\n(BEFORE\n(#IFI=0,X,SECOND,[1=3]\n(AFTER\n"
                           "#ICO=1,10,50,30,55\n#END\n"
                           "#WIN=0,SECOND,2\n(#TEX=1\n(OTHER\n#END\n"),
                 "");
  testing::UseFixtureFont(rig);
  std::int16_t index = defs::LookupWindow(rig.rt, "FIRST", 1);
  index = RunWindow(rig.rt, index);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(rig.TraceLines("window"), (std::vector<std::string>{"window FIRST", "window SECOND"}));
  EXPECT_EQ(ScreenPixel(rig, 22, 34), 3);   // BEFORE
  EXPECT_EQ(ScreenPixel(rig, 22, 41), 1);   // AFTER is not drawn
  EXPECT_EQ(ScreenPixel(rig, 30, 80), 1);   // nor the hot spot
  EXPECT_EQ(ScreenPixel(rig, 152, 34), 1);  // SECOND ran in its place
  EXPECT_EQ(rig.rt.defs.slots[1].CondFailed, 0);
}

TEST(RunWindowTest, GoesOnAfterAConditionThatDoesNotHoldOrAHotSpotLine) {
  Rig rig;
  rig.LoadLesson(WithSlots("#WIN=0,FIRST,1\n(#TEX=3\n(BEFORE\n(#IFI=1,X,SECOND,[1=3]\n(#IFI=0,X,"
                           "SECOND,[1=4]\n(AFTER\n"
                           "#ICO=1,10,50,30,55\n#END\n"
                           "#WIN=0,SECOND,2\n(OTHER\n#END\n"),
                 "");
  testing::UseFixtureFont(rig);
  std::int16_t index = defs::LookupWindow(rig.rt, "FIRST", 1);
  index = RunWindow(rig.rt, index);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(rig.TraceLines("window"), (std::vector<std::string>{"window FIRST"}));
  EXPECT_EQ(ScreenPixel(rig, 22, 41), 3);       // AFTER
  EXPECT_EQ(ScreenPixel(rig, 30, 80), 14 & 3);  // the hot spot's outline
  EXPECT_EQ(rig.rt.defs.slots[1].CondFailed, 1);
}

TEST(RunWindowTest, AJumpOutOfAModalWindowNeitherWaitsNorRestores) {
  Rig rig;  // no input at all: a wait would end the headless run
  rig.LoadLesson(WithSlots("#WIN=0,ASK,3,20\n(#IFI=0,X,ELSE,[1=3]\n#ICO=1,10,10,30,20,0,D,Z\n#END\n"
                           "#WIN=0,ELSE,1\n#END\n"),
                 "");
  testing::PaintScreen(rig, 3);
  std::int16_t index = defs::LookupWindow(rig.rt, "ASK", 1);
  index = RunWindow(rig.rt, index);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(ScreenPixel(rig, 150, 150), 2);  // ASK's box stays
  EXPECT_EQ(ScreenPixel(rig, 60, 60), 1);    // ELSE drawn
}

TEST(RunWindowTest, StopsAWindowThatJumpsToItselfAtTheNestingBound) {
  Rig rig;
  rig.LoadLesson(WithSlots("#WIN=0,LOOP,0,11\n(#IFI=0,X,LOOP,[1=3]\n#END\n"), "");
  RunByName(rig, "LOOP");
  EXPECT_EQ(rig.TraceLines("window").size(), static_cast<std::size_t>(kMaxNesting));
  EXPECT_EQ(rig.rt.win.nesting, 0);
}

}  // namespace
}  // namespace slate::windows
