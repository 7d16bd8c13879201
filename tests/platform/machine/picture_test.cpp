// Fitting the screen into a window at whole scales or filling it at any (--fit), pointer
// conversion, and the drawing of display memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/machine/picture.h"

namespace slate::platform {
namespace {

// The picture's place as the case expects it, `what` naming the window it was placed in.
void ExpectPlace(const PictureRect& got, const PictureRect& want, const std::string& what) {
  EXPECT_EQ(got.x, want.x) << what;
  EXPECT_EQ(got.y, want.y) << what;
  EXPECT_EQ(got.w, want.w) << what;
  EXPECT_EQ(got.h, want.h) << what;
}

TEST(PictureTest, FitsTheLargestWholeScaleCentredInTheWindow) {
  struct Case {
    int w, h;
    bool aspect;
    PictureRect want;
  };
  const Case cases[] = {
      {960, 600, false, {0, 0, 960, 600}},
      {1000, 700, false, {20, 50, 960, 600}},
      {1920, 1080, false, {160, 40, 1600, 1000}},
      {320, 240, true, {0, 0, 320, 240}},
      {960, 720, true, {0, 0, 960, 720}},
      {1920, 1080, true, {320, 60, 1280, 960}},
      {639, 399, false, {159, 99, 320, 200}},  // just below scale 2
      {200, 100, false, {20, 0, 160, 100}},  // smaller than the screen: fitted, not cut
      {160, 300, true, {0, 90, 160, 120}},
      {0, 0, false, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    ExpectPlace(FitPicture(c.w, c.h, c.aspect), c.want, std::to_string(c.w) + "x" + std::to_string(c.h));
  }
}

TEST(PictureTest, ANewWindowsScaleComesDownUntilItFitsTheRoomUnderItsTitleBar) {
  struct Case {
    int wanted, room_w, room_h;
    bool aspect;
    int want;
  };
  const Case cases[] = {
      {5, 1280, 800, false, 4},   // a whole 1280x800 desktop
      {5, 1278, 779, false, 3},   // the same less a title bar of 21 and borders of 1: 4 no longer fits
      {4, 1280, 800, false, 4},   // exactly the room
      {3, 1278, 779, true, 3},    // 960x720
      {4, 1278, 779, true, 3},    // 1280x960 is too tall
      {16, 300, 150, false, 1},   // never below 1
      {0, 1280, 800, false, 1},
      {7, 0, 0, false, 7},        // the room unknown: as asked
      {7, -1, 600, false, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleThatFits(c.wanted, c.room_w, c.room_h, c.aspect), c.want)
        << c.wanted << " in " << c.room_w << "x" << c.room_h << (c.aspect ? " at 4:3" : "");
  }
}

TEST(PictureTest, WindowPointsMapBackToTheScreenPixelTheyShow) {
  const PictureRect rects[] = {{0, 0, 960, 600}, {20, 50, 960, 720}, {7, 3, 320, 240}, {0, 0, 160, 100}};
  for (const PictureRect& r : rects) {
    for (int sy = 0; sy < kScreenHeight; sy += 7) {
      for (int sx = 0; sx < kScreenWidth; sx += 3) {
        if (r.w < kScreenWidth && sx % 2 != 0) continue;  // a half-size picture drops columns
        if (r.h < kScreenHeight && sy % 2 != 0) continue;
        int wx = 0;
        int wy = 0;
        ScreenToWindow(r, sx, sy, &wx, &wy);
        int bx = -1;
        int by = -1;
        EXPECT_TRUE(WindowToScreen(r, wx, wy, &bx, &by));
        EXPECT_EQ(bx, sx) << "picture " << r.w << "x" << r.h;
        EXPECT_EQ(by, sy) << "picture " << r.w << "x" << r.h;
      }
    }
  }
}

TEST(PictureTest, PointsOnTheBordersClampToTheEdgeAndSaySo) {
  const PictureRect r{20, 50, 960, 600};
  struct Case {
    int wx, wy;
    bool inside;
    int sx, sy;
  };
  const Case cases[] = {
      {20, 50, true, 0, 0},        {979, 649, true, 319, 199}, {19, 50, false, 0, 0},
      {980, 300, false, 319, 83},  {500, 10, false, 160, 0},   {500, 700, false, 160, 199},
      {-5000, 99999, false, 0, 199},
  };
  for (const Case& c : cases) {
    int sx = -1;
    int sy = -1;
    EXPECT_EQ(WindowToScreen(r, c.wx, c.wy, &sx, &sy), c.inside) << c.wx << "," << c.wy;
    EXPECT_EQ(sx, c.sx) << c.wx << "," << c.wy;
    EXPECT_EQ(sy, c.sy) << c.wx << "," << c.wy;
  }
}

TEST(PictureTest, EveryWindowRowOfThePictureBelongsToExactlyOneLine) {
  for (const PictureRect& r : {PictureRect{0, 10, 960, 720}, PictureRect{0, 0, 320, 240},
                               PictureRect{0, 0, 640, 400}, PictureRect{0, 5, 160, 100}}) {
    int next = r.y;
    int covered = 0;
    for (int line = 0; line < kScreenHeight; ++line) {
      int begin = 0;
      int end = 0;
      LineRows(r, line, &begin, &end);
      EXPECT_EQ(begin, next) << "line " << line;
      covered += end - begin;
      next = end;
    }
    EXPECT_EQ(covered, r.h);
  }
  // Stretched to 4:3 at scale 1, lines are one or two rows tall, six lines to every five.
  int begin = 0;
  int end = 0;
  const int want[] = {2, 1, 1, 1, 1, 2, 1};
  for (int line = 0; line < 7; ++line) {
    LineRows({0, 0, 320, 240}, line, &begin, &end);
    EXPECT_EQ(end - begin, want[line]) << "line " << line;
  }
}

// Display memory with pixel (x, y) set to (x + 2y) mod 4, in the interleaved layout.
std::array<std::uint8_t, kDisplayBytes> Pattern() {
  std::array<std::uint8_t, kDisplayBytes> vram{};
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int v = (x + 2 * y) % 4;
      vram[(y & 1) * 8192 + (y >> 1) * 80 + x / 4] |= static_cast<std::uint8_t>(v << (6 - 2 * (x % 4)));
    }
  }
  return vram;
}

TEST(PictureTest, DrawsEveryPixelInItsColourAtEveryPixelSize) {
  const auto vram = Pattern();
  const std::array<std::uint32_t, 4> colours{0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
  for (int bpp : {1, 2, 3, 4}) {
    for (bool aspect : {false, true}) {
      const int w = 700;
      const int h = 500;
      const PictureRect r = FitPicture(w, h, aspect);
      std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * bpp, 0xAB);
      const PixelTarget target{pixels.data(), w * bpp, bpp, w, h};
      FillTarget(target, 0);
      DrawLines(vram, colours, r, target, 0, kScreenHeight - 1);
      const std::uint32_t mask = bpp == 4 ? 0xFFFFFFFFu : (1u << (8 * bpp)) - 1;
      for (int wy = 0; wy < h; wy += 3) {
        for (int wx = 0; wx < w; wx += 5) {
          std::uint32_t got = 0;
          for (int b = bpp - 1; b >= 0; --b) got = got << 8 | pixels[(static_cast<std::size_t>(wy) * w + wx) * bpp + b];
          int sx = 0;
          int sy = 0;
          const bool inside = WindowToScreen(r, wx, wy, &sx, &sy);
          const std::uint32_t want = inside ? colours[(sx + 2 * sy) % 4] & mask : 0;
          ASSERT_EQ(got, want) << "bpp " << bpp << " aspect " << aspect << " at " << wx << "," << wy;
        }
      }
    }
  }
}

TEST(PictureTest, DrawsOnlyTheLinesAskedFor) {
  const auto vram = Pattern();
  const std::array<std::uint32_t, 4> colours{1, 2, 3, 4};
  const PictureRect r{0, 0, 640, 400};
  std::vector<std::uint32_t> pixels(640 * 400, 0);
  DrawLines(vram, colours, r, {reinterpret_cast<std::uint8_t*>(pixels.data()), 640 * 4, 4, 640, 400}, 10, 11);
  for (int row = 0; row < 400; ++row) {
    const bool drawn = row >= 20 && row < 24;
    EXPECT_EQ(pixels[static_cast<std::size_t>(row) * 640] != 0, drawn) << "row " << row;
  }
}

TEST(PictureTest, APictureLargerThanTheTargetIsCutNotOverrun) {
  const auto vram = Pattern();
  const std::array<std::uint32_t, 4> colours{1, 2, 3, 4};
  // The target is smaller than the rectangle and the rectangle starts left of and above it.
  std::vector<std::uint32_t> pixels(100 * 60 + 16, 0xDEAD);
  DrawLines(vram, colours, {-30, -20, 640, 400}, {reinterpret_cast<std::uint8_t*>(pixels.data()), 100 * 4, 4, 100, 60},
            0, kScreenHeight - 1);
  for (std::size_t i = 100 * 60; i < pixels.size(); ++i) EXPECT_EQ(pixels[i], 0xDEADu);
  // Window pixel (0, 0) is picture pixel (30, 20): screen pixel (15, 10).
  EXPECT_EQ(pixels[0], colours[(15 + 20) % 4]);
}


TEST(PictureFillTest, FillsTheWindowAtTheLargestScaleOfTheRightProportions) {
  struct Case {
    int window_w, window_h;
    bool aspect;
    PictureRect picture;
  };
  for (const Case& c : {Case{1280, 1024, false, {0, 112, 1280, 800}}, Case{1920, 1080, false, {96, 0, 1728, 1080}},
                        Case{1366, 768, true, {171, 0, 1024, 768}}, Case{320, 200, false, {0, 0, 320, 200}}}) {
    ExpectPlace(FillPicture(c.window_w, c.window_h, c.aspect), c.picture,
                std::to_string(c.window_w) + "x" + std::to_string(c.window_h));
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
