// Lessons come from strangers: windows whose lines, slots and hot spots hold nonsense must draw
// what they can and never read or write outside the screen or the tables.
#include <gtest/gtest.h>

#include "gfx/shapes.h"
#include "support/window_fixtures.h"
#include "windows/commands.h"
#include "windows/hot_spots.h"

namespace slate::windows {
namespace {

using testing::Rig;
using testing::RunByName;

constexpr std::string_view kHostile =
    "#FRA=1,-32768,-32768,32767,32767,0,3\n"
    "#FRA=2,400,300,-50,-60,1,2\n"
    "#FRA=3,-5,-5,5,5,2,1\n"
    "#WIN=0,WILD,1\n"
    "(#BAR\n(#BAR=,,,\n(#BAR=1,2,3,\n"
    "(#TEX=$FFFF,99999999999,-3\n"
    "(#SPR\n(#SPR=32767,32767,0,0,NOSUCH.LIB,1,0\n(#SPR=-32768,-32768,0,0,MAIN,1,0\n"
    "(#PAI=-5,-5,400,400,1\n(#PAI=400,400,-5,-5,1\n"
    "(#PAL=-32768,-1\n(#CLE=-1\n(#CLE=2\n"
    "(#PIC=0,0,..\\..\\ETC.SCR\n"
    "(#SHO\n(#SHO=,\n(#CHA=0,@\n(#ASS=0,5\n(#IFI\n(#IFI=0\n(#SEE=WILD\n"
    "2\n"
    "(\n"
    "\xff#BAR=1,1,1,\xff\xfe\n"
    "#ICO=1,-32768,-32768,32767,32767,255,C\n"
    "#ICO=13,32767,32767,-32768,-32768,0\n"
    "#GIC=1,1,1,1,1,1,1\n"
    "#END\n"
    "#WIN=0,BENT,2,11\n(TEXT\n#ICO=1,0,0,10,10\n#END\n"
    "#WIN=0,HUGE,1,20\n(#BAR=1,2,3,HUGE\n(TEXT\n#END\n"
    "#WIN=0,EDGE,3,20\n(TEXT\n#END\n";

TEST(HostileWindowTest, DrawsWhatItCanFromNonsense) {
  Rig rig("click 10 10\nclick 0 0\n");
  rig.course.Write("QKSHAPE.LIB", gfx::BuildShapeLibrary({gfx::MakeSolidImage(4, 4, 1)}));
  gfx::LoadShapeLibrary(rig.rt, "QKSHAPE.LIB", 3);
  rig.LoadLesson(std::string(kHostile) + "#WIN=0,LONG,3\n(" + std::string(250, '@') + "\n#END\n",
                 "");
  testing::UseFixtureFont(rig, testing::Glyph::kBlock);
  rig.rt.defs.windows[1].Hot[1].Marked = 1;
  RunByName(rig, "WILD");
  RunByName(rig, "BENT");
  RunNamedWindow(rig.rt, "WILD");
  RunByName(rig, "HUGE");  // modal over a slot far larger than the screen
  RunByName(rig, "EDGE");  // modal over a slot that starts off the screen
  RunByName(rig, "LONG");
  EXPECT_EQ(rig.TraceLines("window").size(), 6u);
  EXPECT_EQ(rig.rt.win.nesting, 0);
  EXPECT_EQ(HotSpotAt(rig.rt, rig.rt.defs.windows[1], 0, 0), 0);
  EXPECT_EQ(HotSpotAt(rig.rt, rig.rt.defs.windows[1], -1, -1), 1);
}

TEST(HostileWindowTest, ModalWindowOverAPartlyHiddenSlotPutsTheScreenBack) {
  Rig rig("click 100 100\n");
  rig.LoadLesson("#FRA=3,-20,-10,40,30,2,1\n#WIN=0,EDGE,3,20\n(TEXT\n#END\n", "");
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) gfx::PutPixel(rig.rt, x, y, (x + 2 * y) % 4);
  }
  const auto before = testing::ScreenCopy(rig);
  RunByName(rig, "EDGE");
  EXPECT_TRUE(testing::ScreenCopy(rig) == before);
}

// The box of a slot declared with its corners swapped is drawn like any other, so the area a
// modal window saves must be that same box, or the window's box would stay on the screen.
TEST(HostileWindowTest, ModalWindowOverASlotWithSwappedCornersPutsTheScreenBack) {
  const char* const slots[] = {"#FRA=3,90,80,20,10,2,1", "#FRA=3,20,80,90,10,2,1",
                               "#FRA=3,400,250,-30,-20,2,1"};
  for (const char* fra : slots) {
    SCOPED_TRACE(fra);
    Rig rig("click 300 190\n");
    rig.LoadLesson(std::string(fra) + "\n#WIN=0,SWAP,3,20\n(TEXT\n#END\n", "");
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) gfx::PutPixel(rig.rt, x, y, (x + 3 * y) % 4);
    }
    const auto before = testing::ScreenCopy(rig);
    RunByName(rig, "SWAP");
    EXPECT_EQ(rig.TraceLines("window").size(), 1u);
    EXPECT_TRUE(testing::ScreenCopy(rig) == before);
  }
}

}  // namespace
}  // namespace slate::windows
