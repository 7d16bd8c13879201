// The drawing and hit testing of hot spots.
#include "windows/hot_spots.h"

#include <gtest/gtest.h>

#include "gfx/shapes.h"
#include "support/window_fixtures.h"

namespace slate::windows {
namespace {

using testing::CountPixels;
using testing::Rig;
using testing::RunByName;
using testing::ScreenPixel;

// Image list 3 holds four images: 1 (colour 1, 4x4), 2 (colour 2), 3 (colour 3, 6x6), 4 (colour 1).
void LoadMainLibrary(Rig& rig) {
  rig.course.Write(
      "QKSHAPE.LIB",
      gfx::BuildShapeLibrary({gfx::MakeSolidImage(4, 4, 1), gfx::MakeSolidImage(4, 4, 2),
                              gfx::MakeSolidImage(6, 6, 3), gfx::MakeSolidImage(4, 4, 1)}));
  gfx::LoadShapeLibrary(rig.rt, "QKSHAPE.LIB", 3);
  // The count matters to the tests: a look of 5 must lie beyond the last image to be drawn as a
  // box.
  ASSERT_EQ(gfx::ShapeListCount(rig.rt, 3), 4);
}

// Window 1, "H", a flat window in slot 1 whose corner is (100, 100).
void LoadHotWindow(Rig& rig, const std::string& window_lines) {
  // The closing #END is joined on directly, so window_lines must end with a line break.
  rig.LoadLesson("#FRA=1,100,100,200,160,0,0\n#WIN=0,H,1,1\n" + window_lines + "#END\n", "");
}

// Loads the main library before each test. A test then loads its own hot spot lines and either
// runs the window or calls DrawHotSpot directly.
class HotSpotTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadMainLibrary(rig); }
  void Load(const std::string& window_lines) { LoadHotWindow(rig, window_lines); }
  // The lesson declares a single window, which therefore has index 1. The reference reads the live
  // table, so changes made to a hot spot are seen through it.
  const defs::WindowDef& W() { return rig.rt.defs.windows[1]; }
  Rig rig;
};

TEST_F(HotSpotTest, DrawsBoxesImagesAndNothingForInvisibleLooks) {
  Load(
      "#GIC=2,3\n#ICO=1,10,10,20,16,5\n#ICO=2,30,10,40,16,3\n#ICO=3,50,10,60,16,100\n#ICO=4,70,10,"
      "80,16,0\n");
  RunByName(rig, "H");
  // Look 5 is no image of the four: a box in HotFillColor outlined in HotFrameColor.
  EXPECT_EQ(ScreenPixel(rig, 110, 110), 3);
  // Hot spot corners count from the slot's corner, and the far corner belongs to the box: 100 + 20
  // and 100 + 16.
  EXPECT_EQ(ScreenPixel(rig, 120, 116), 3);
  EXPECT_EQ(ScreenPixel(rig, 115, 113), 2);
  // Look 3 is image 3 at the hot spot's corner, without a box.
  EXPECT_EQ(CountPixels(rig, 130, 110, 135, 115, 3), 36);
  // Image 3 is 6 by 6 and covers x 130 to 135, so the hot spot's far corner stays empty.
  EXPECT_EQ(ScreenPixel(rig, 140, 116), 0);
  // Look 100: invisible.
  EXPECT_EQ(CountPixels(rig, 150, 110, 160, 116, 0), 11 * 7);
  // Look 0 draws the same filled box as look 5.
  EXPECT_EQ(ScreenPixel(rig, 175, 113), 2);
  EXPECT_TRUE(rig.TraceLines("tone").empty());
}

TEST(HotSpotMarkTest, MarksSoundAndShowTheirImage) {
  struct Case {
    char letter;
    const char* sound;
    int image_colour;  // 0: no image
  };
  // Q sounds like S but takes the fourth image, whose colour 1 is also that of image 1. D only
  // beeps.
  const Case cases[] = {
      {'C', "sweep 400 1675", 1}, {'S', "sweep 400 410", 2}, {'N', "tone 250 100", 3},
      {'Q', "sweep 400 410", 1},  {'D', "tone 250 100", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    Rig rig;
    LoadMainLibrary(rig);
    // Marks C, S, N and Q take images 1, 2, 3 and 4; the look 100 draws nothing of its own.
    LoadHotWindow(rig,
                  std::string("#GIC=2,3,1,1,2,3,4\n#ICO=1,10,10,20,16,100,") + c.letter + "\n");
    rig.rt.defs.windows[1].Hot[1].Marked = 1;
    DrawHotSpot(rig.rt, 1, 1);
    // The first word of the expected sound picks the trace to compare; the other kind must stay
    // empty, so a mark makes exactly one sound.
    const std::string word = std::string_view(c.sound).substr(0, 5) == "sweep" ? "sweep" : "tone";
    EXPECT_EQ(rig.TraceLines(word), (std::vector<std::string>{c.sound}));
    EXPECT_EQ(rig.TraceLines(word == "sweep" ? "tone" : "sweep").size(), 0u);
    EXPECT_EQ(ScreenPixel(rig, 110, 110), c.image_colour);
  }
}

TEST_F(HotSpotTest, DrawsTheMarkOverABox) {
  Load("#GIC=2,3,1,1\n#ICO=1,10,10,20,16,0,C\n");
  rig.rt.defs.windows[1].Hot[1].Marked = 1;
  DrawHotSpot(rig.rt, 1, 1);
  // The 4 by 4 mark image starts at the hot spot's corner and covers x 110 to 113, so the box
  // shows again at 118.
  EXPECT_EQ(ScreenPixel(rig, 111, 111), 1);  // the mark image
  EXPECT_EQ(ScreenPixel(rig, 118, 115), 2);  // the box beside it
  EXPECT_EQ(ScreenPixel(rig, 120, 116), 3);
}

TEST_F(HotSpotTest, NegativeMarkImageHidesHotSpotsThatStillAnswer) {
  Load("#GIC=2,3,1,-1\n#ICO=1,10,10,20,16,0,C\n");
  rig.rt.defs.windows[1].Hot[1].Marked = 1;
  RunByName(rig, "H");
  // The window run and this direct call both meet a marked hot spot; neither may draw or sound.
  DrawHotSpot(rig.rt, 1, 1);
  // Both ends count: 200 - 100 + 1 = 101 columns and 160 - 100 + 1 = 61 rows.
  EXPECT_EQ(CountPixels(rig, 100, 100, 200, 160, 0), 101 * 61);
  EXPECT_TRUE(rig.TraceLines("sweep").empty());
  EXPECT_EQ(HotSpotAt(rig.rt, W(), 115, 113), 1);
}

TEST_F(HotSpotTest, NegativeMarkImageStaysQuietEvenWhenHotSpotsAreSilentOrMarked) {
  Load("#GIC=2,3,1,-1\n#ICO=1,10,10,20,16,0,N\n#ICO=2,30,10,40,16,3,C\n");
  rig.rt.defs.windows[1].Hot[2].Marked = 1;
  RunByName(rig, "H");
  // Set after the run, so the hidden hot spots are drawn once normally and once under the silent
  // flag, which would otherwise beep.
  rig.rt.win.HotSpotsSilent = 1;
  DrawHotSpot(rig.rt, 1, 1);
  DrawHotSpot(rig.rt, 1, 2);
  EXPECT_TRUE(rig.TraceLines("tone").empty());
  EXPECT_TRUE(rig.TraceLines("sweep").empty());
  EXPECT_EQ(CountPixels(rig, 100, 100, 200, 160, 0), 101 * 61);
  EXPECT_EQ(HotSpotAt(rig.rt, W(), 135, 113), 2);
}

TEST_F(HotSpotTest, SilentHotSpotsOnlyBeep) {
  Load("#GIC=2,3\n#ICO=1,10,10,20,16,0\n");
  rig.rt.win.HotSpotsSilent = 1;
  DrawHotSpot(rig.rt, 1, 1);
  EXPECT_EQ(rig.TraceLines("tone"), (std::vector<std::string>{"tone 250 100"}));
  // The silent flag replaces the box with the beep, so the slot's area stays empty.
  EXPECT_EQ(CountPixels(rig, 100, 100, 200, 160, 0), 101 * 61);
}

TEST_F(HotSpotTest, FindsTheFirstHotSpotContainingThePoint) {
  Load("#ICO=1,10,10,30,20\n#ICO=2,20,12,40,16\n");
  struct Case {
    std::int16_t x, y;
    std::uint8_t expected;
  };
  // Edges belong to a hot spot: (130, 120) hits the first and (141, 116) misses the second. At
  // (125, 114) both contain the point and the lower number wins. Points are screen positions, so
  // (125, 14) misses.
  const Case cases[] = {
      {110, 110, 1}, {130, 120, 1}, {125, 14, 0},  {125, 114, 1}, {135, 114, 2},
      {140, 116, 2}, {141, 116, 0}, {109, 110, 0}, {130, 121, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HotSpotAt(rig.rt, W(), c.x, c.y), c.expected) << c.x << "," << c.y;
  // A window without hot spots answers 0, the same as a miss.
  defs::WindowDef none;
  EXPECT_EQ(HotSpotAt(rig.rt, none, 0, 0), 0);
}

TEST_F(HotSpotTest, IgnoresHotSpotNumbersAndWindowsOutsideTheTable) {
  Load("#ICO=1,10,10,30,20\n");
  // Hot spot numbers 0 and 14 and window indices 0 and 300 must each return without drawing. The
  // window is never run, so the whole screen should stay 0.
  DrawHotSpot(rig.rt, 1, 0);
  DrawHotSpot(rig.rt, 1, 14);
  DrawHotSpot(rig.rt, 0, 1);
  DrawHotSpot(rig.rt, 300, 1);
  EXPECT_EQ(CountPixels(rig, 0, 0, 319, 199, 0), 320 * 200);
}

}  // namespace
}  // namespace slate::windows
