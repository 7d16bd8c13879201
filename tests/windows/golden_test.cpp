// Whole windows drawn headless and compared pixel for pixel with reference pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gfx/shapes.h"
#include "platform/files/png.h"
#include "support/window_fixtures.h"

namespace slate::windows {
namespace {

namespace fs = std::filesystem;
using testing::Rig;

// Compares the screen with tests/data/windows/NAME.png. A missing reference is written and the
// test fails; a mismatch writes NAME-ACTUAL.png beside the reference for a person to look at.
void ExpectScreenMatches(Rig& rig, const std::string& name) {
  const fs::path dir = fs::path(SLATE_TEST_DATA) / "windows";
  const fs::path reference = dir / (name + ".png");
  const auto vram = rig.plat.DisplayMemory();
  const int background = rig.plat.BackgroundColour();
  if (!fs::exists(reference)) {
    fs::create_directories(dir);
    std::string error;
    ASSERT_TRUE(platform::WriteScreenPng(reference.string(), vram, background, &error)) << error;
    FAIL() << "no reference picture: wrote " << reference << "; look at it before keeping it";
  }
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
  std::string error;
  ASSERT_TRUE(platform::ReadPngRgb(reference.string(), &width, &height, &rgb, &error)) << error;
  ASSERT_EQ(width, platform::kScreenWidth);
  ASSERT_EQ(height, platform::kScreenHeight);
  int mismatches = 0;
  std::string first;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t actual =
          platform::PixelRgb(platform::DisplayPixel(vram, x, y), background);
      if (actual == rgb[static_cast<std::size_t>(y * width + x)]) continue;
      if (mismatches++ == 0) first = std::to_string(x) + "," + std::to_string(y);
    }
  }
  if (mismatches > 0) {
    const fs::path actual = dir / (name + "-ACTUAL.png");
    platform::WriteScreenPng(actual.string(), vram, background);
    FAIL() << mismatches << " pixels differ from " << reference << ", the first at " << first
           << "; wrote " << actual;
  }
}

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
  rig.rt.defs.windows[1].Hot[2].Marked = 1;
  testing::RunByName(rig, "GOLDEN");
  ExpectScreenMatches(rig, "window_bar_text_hot_spots");
}

}  // namespace
}  // namespace slate::windows
