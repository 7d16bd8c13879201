// Filling a window at any scale (--fit): every screen pixel a block of whole window pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/machine/picture.h"

namespace slate::platform {
namespace {

TEST(PictureFillTest, FillsTheWindowAtTheLargestScaleOfTheRightProportions) {
  struct Case {
    int window_w, window_h;
    bool aspect;
    PictureRect picture;
  };
  for (const Case& c : {Case{1280, 1024, false, {0, 112, 1280, 800}}, Case{1920, 1080, false, {96, 0, 1728, 1080}},
                        Case{1366, 768, true, {171, 0, 1024, 768}}, Case{320, 200, false, {0, 0, 320, 200}}}) {
    const PictureRect r = FillPicture(c.window_w, c.window_h, c.aspect);
    EXPECT_EQ(r.x, c.picture.x) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(r.y, c.picture.y) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(r.w, c.picture.w) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(r.h, c.picture.h) << c.window_w << "x" << c.window_h;
  }
}

// A picture 3.6 times the screen: columns of 3 and 4 window pixels, each one colour.
TEST(PictureFillTest, EachScreenPixelBecomesABlockOfThreeOrFourPixelsNeverSmeared) {
  const PictureRect picture = FillPicture(1152, 720, false);
  ASSERT_EQ(picture.w, 1152);
  ASSERT_EQ(picture.h, 720);
  std::array<std::uint8_t, kDisplayBytes> vram{};
  // A checkerboard: every screen pixel differs from its neighbours.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      vram[DisplayByteOffset(x, y)] |= static_cast<std::uint8_t>(((x + y) % 2 ? 3 : 1) << DisplayPixelShift(x));
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(picture.w) * picture.h);
  const PixelTarget target{reinterpret_cast<std::uint8_t*>(pixels.data()), picture.w * 4, 4, picture.w, picture.h};
  DrawLines(vram, {10, 11, 12, 13}, picture, target, 0, kScreenHeight - 1);
  for (int y = 0; y < kScreenHeight; ++y) {
    int first = 0;
    int end = 0;
    LineRows(picture, y, &first, &end);
    EXPECT_TRUE(end - first == 3 || end - first == 4) << "line " << y;
  }
  // Along a window row, runs of one colour are 3 or 4 long, and each is its screen pixel's.
  const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(picture.w) * 360;
  int run = 1;
  int screen_x = 0;
  for (int wx = 1; wx <= picture.w; ++wx) {
    if (wx < picture.w && row[wx] == row[wx - 1]) {
      ++run;
      continue;
    }
    EXPECT_TRUE(run == 3 || run == 4) << "screen pixel " << screen_x << " is " << run << " wide";
    ++screen_x;
    run = 1;
  }
  EXPECT_EQ(screen_x, kScreenWidth);
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p == 11 || p == 13; }));
}

}  // namespace
}  // namespace slate::platform
