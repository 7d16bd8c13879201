// Whole windows drawn headless and compared pixel for pixel with reference pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gfx/shapes.h"
#include "support/golden.h"
#include "support/window_fixtures.h"

namespace slate::windows {
namespace {

namespace fs = std::filesystem;
using testing::Rig;

// Compares the screen with tests/data/windows/NAME.png.
void ExpectScreenMatches(Rig& rig, const std::string& name) {
  // The background colour goes along with display memory because pixel value 0 has no fixed
  // colour: it shows whatever background is set.
  testing::ExpectScreenMatches(rig.plat.DisplayMemory(), rig.plat.BackgroundColour(), "windows", name);
}

// One picture covers what the single-pixel tests check apart: the bar moving the text down, an
// empty line, a colour change midway and hot spots placed from the slot's corner.
TEST(WindowPictureTest, DrawsAWindowWithBarTextAndHotSpots) {
  Rig rig;
  rig.course.Write("QKSHAPE.LIB", gfx::BuildShapeLibrary({gfx::MakeSolidImage(8, 8, 1),
                                                          gfx::MakeSolidImage(24, 20, 2)}));
  gfx::LoadShapeLibrary(rig.rt, "QKSHAPE.LIB", 3);
  rig.LoadLesson(
      "#FRA=1,40,30,280,170,1,3\n"
      "#WIN=0,GOLDEN,1\n"
      "(#BAR=2,3,1,SLATE WINDOW\n"
      "(#TEX=3\n"
      "(FIRST LINE OF TEXT\n"
      "*INDENTED BY TWO\n"
      "(\n"
      "(#TEX=2\n"
      "(THE LAST LINE\n"
      "#GIC=2,3,1,1\n"
      "#ICO=1,20,100,80,120,0\n"
      "#ICO=2,100,100,160,120,0,C\n"
      "#ICO=3,180,96,220,130,2\n"
      "#END\n",
      "");
  testing::UseFixtureFont(rig, testing::Glyph::kHollow);
  // Set after LoadLesson, which fills the window table, and before the run, which draws the hot
  // spots. GOLDEN is the only window, so its index is 1.
  rig.rt.defs.windows[1].Hot[2].Marked = 1;
  testing::RunByName(rig, "GOLDEN");
  ExpectScreenMatches(rig, "window_bar_text_hot_spots");
}

}  // namespace
}  // namespace slate::windows
