// The raster surface: pixel layout, clipping, fills, images and the two routines on top.
#include "gfx/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "support/rig.h"

namespace slate::gfx {
namespace {

using testing::Rig;
using testing::ScreenPixel;

// Returns a copy. DisplayMemory gives a view of the live bytes, which would change along with the
// screen and make a before and after comparison pass every time.
std::vector<std::uint8_t> Vram(Rig& rig) {
  auto v = rig.plat.DisplayMemory();
  return {v.begin(), v.end()};
}

// Counts the pixels of a colour over the whole screen.
int CountColour(Rig& rig, int colour) {
  int n = 0;
  for (int y = 0; y <= kMaxY; ++y)
    for (int x = 0; x <= kMaxX; ++x) n += ScreenPixel(rig, x, y) == colour;
  return n;
}

TEST(SurfaceTest, PixelsLieInTheInterleavedDisplayLayout) {
  Rig rig;
  PutPixel(rig.rt, 0, 0, 3);
  PutPixel(rig.rt, 5, 1, 2);
  PutPixel(rig.rt, 319, 199, 1);
  // Even rows start at byte 0 and odd rows at byte 8192, 80 bytes to a row and four pixels to a
  // byte.
  auto vram = rig.plat.DisplayMemory();
  EXPECT_EQ(vram[0], 0xC0);                  // leftmost pixel in the high bits
  EXPECT_EQ(vram[8192 + 1], 0x20);           // odd row, second byte, second pixel
  // Row 199 is number 99 among the odd rows and x = 319 falls in byte 79. It is the last of the
  // four pixels there, so colour 1 sits in the lowest two bits.
  EXPECT_EQ(vram[8192 + 80 * 99 + 79], 0x01);
  EXPECT_EQ(GetPixel(rig.rt, 0, 0), 3);
  EXPECT_EQ(GetPixel(rig.rt, 5, 1), 2);
  EXPECT_EQ(GetPixel(rig.rt, 319, 199), 1);
  // Pixel 4 shares its byte with pixel 5, so this shows that drawing one pixel leaves its
  // neighbour alone.
  EXPECT_EQ(GetPixel(rig.rt, 4, 1), 0);
}

TEST(SurfaceTest, ColourNumbersAboveThreeMapByTheirLowBits) {
  Rig rig;
  const std::array<std::pair<int, int>, 5> cases = {{{4, 0}, {8, 0}, {14, 2}, {15, 3}, {13, 1}}};
  for (const auto& [given, shown] : cases) {
    // The pixel first gets a different colour, so the second put has to change it. For 14 the
    // expected colour is 2 and the pixel starts as 1; without this step a put that did nothing
    // could pass for the colours that map to 0.
    PutPixel(rig.rt, 10, 10, 3 - shown);
    PutPixel(rig.rt, 10, 10, given);
    EXPECT_EQ(GetPixel(rig.rt, 10, 10), shown) << "colour " << given;
  }
}

TEST(SurfaceTest, PointsOutsideTheSurfaceReadZeroAndAreNeverDrawn) {
  Rig rig;
  auto vram = rig.plat.DisplayMemory();
  // With all bits set, each pixel on the screen reads 3, so a 0 can only come from the range
  // check, and a wrongly placed put of colour 0 would clear bits.
  std::fill(vram.begin(), vram.end(), std::uint8_t{0xFF});
  const std::vector<std::uint8_t> before = Vram(rig);
  const std::array<std::pair<int, int>, 8> points = {
      {{-1, 0}, {320, 0}, {0, -1}, {0, 200}, {-3, -3}, {323, 203}, {-100000, 5}, {5, 100000}}};
  for (const auto& [x, y] : points) {
    EXPECT_EQ(GetPixel(rig.rt, x, y), 0) << x << "," << y;
    PutPixel(rig.rt, x, y, 0);
  }
  // The whole memory is compared because a missing check could write elsewhere on the screen: x =
  // 320 in row 0 would reach the first byte of row 2.
  EXPECT_EQ(Vram(rig), before);
}

TEST(SurfaceTest, FillBoxLeavesTheFillSettingsForTheNextBar) {
  Rig rig;
  SetFillStyle(rig.rt, 1, 1);
  // The box is drawn in its own colour 2 although the fill style says 1. The settings must still
  // be the caller's afterwards, which the Bar call confirms by drawing in colour 1.
  FillBox(rig.rt, 0, 0, 9, 9, 2);
  EXPECT_EQ(GetFillSettings(rig.rt).pattern, 1);
  EXPECT_EQ(GetFillSettings(rig.rt).colour, 1);
  EXPECT_EQ(ScreenPixel(rig, 9, 9), 2);
  Bar(rig.rt, 20, 20, 29, 29);
  EXPECT_EQ(ScreenPixel(rig, 20, 20), 1);
  EXPECT_EQ(ScreenPixel(rig, 29, 29), 1);
  EXPECT_EQ(ScreenPixel(rig, 30, 29), 0);
}

TEST(SurfaceTest, FillsIncludeBothCornersInAnyCornerOrder) {
  Rig rig;
  FillBox(rig.rt, 13, 8, 6, 3, 3);  // unaligned on both sides, corners swapped
  // Columns 6 to 13 make 8 and rows 3 to 8 make 6, with both corners counted.
  EXPECT_EQ(CountColour(rig, 3), 8 * 6);
  EXPECT_EQ(ScreenPixel(rig, 6, 3), 3);
  EXPECT_EQ(ScreenPixel(rig, 13, 8), 3);
  EXPECT_EQ(ScreenPixel(rig, 5, 3), 0);
  EXPECT_EQ(ScreenPixel(rig, 14, 8), 0);
}

TEST(SurfaceTest, FillsAndOutlinesClipAtEveryEdge) {
  Rig rig;
  FillBox(rig.rt, -5, -5, 400, 300, 2);
  EXPECT_EQ(CountColour(rig, 2), 320 * 200);
  ClearDevice(rig.rt);
  SetColor(rig.rt, 1);
  Rectangle(rig.rt, -1, -1, 320, 200);  // every side off the screen
  EXPECT_EQ(CountColour(rig, 1), 0);
  Rectangle(rig.rt, -10, 5, 5, 300);    // only the top and right sides show, cut short
  // The top side shows x = 0 to 5, which is 6 pixels, and the right side shows y = 5 to 199, which
  // is 195. They share the corner (5, 5), so the total is 200.
  EXPECT_EQ(CountColour(rig, 1), 6 + (200 - 5) - 1);
}

TEST(SurfaceTest, RectangleDrawsOnlyTheOutlineInTheCurrentColour) {
  Rig rig;
  SetColor(rig.rt, 14);
  // The colour is kept as it was given, 14, and is reduced to its low two bits when drawn, so the
  // outline below is counted as colour 2.
  EXPECT_EQ(GetColor(rig.rt), 14);
  Rectangle(rig.rt, 10, 10, 20, 15);
  // The box is 11 wide and 6 high: two full rows of 11, and two columns of the 4 pixels between
  // them.
  EXPECT_EQ(CountColour(rig, 2), 2 * 11 + 2 * 4);
  for (auto [x, y] : std::array<std::pair<int, int>, 4>{{{10, 10}, {20, 10}, {10, 15}, {20, 15}}})
    EXPECT_EQ(ScreenPixel(rig, x, y), 2);
  EXPECT_EQ(ScreenPixel(rig, 15, 12), 0);
}

TEST(SurfaceTest, ImageSizeAgreesWithGetImage) {
  Rig rig;
  // Besides plain rectangles the list has swapped corners and rectangles that reach past the
  // screen. A caller may size a buffer with ImageSize first, so both functions must treat these
  // alike.
  const std::array<std::array<int, 4>, 6> rects = {{{0, 0, 0, 0},
                                                    {0, 0, 3, 0},
                                                    {0, 0, 4, 1},
                                                    {10, 20, 2, 5},
                                                    {1, 1, 320, 200},
                                                    {-5, -5, 5, 5}}};
  for (const auto& r : rects) {
    EXPECT_EQ(GetImage(rig.rt, r[0], r[1], r[2], r[3]).size(), ImageSize(r[0], r[1], r[2], r[3]))
        << r[0] << "," << r[1] << "," << r[2] << "," << r[3];
  }
  EXPECT_EQ(ImageSize(0, 0, 3, 0), 4u + 1u + 2u);  // four pixels: rows of one byte
  EXPECT_EQ(ImageSize(0, 0, 4, 1), 4u + 4u + 2u);  // five pixels: rows of two bytes
}

TEST(SurfaceTest, AHugeCaptureKeepsOnlyWhatCanBeSeenAndPutsItBack) {
  Rig rig;
  FillBox(rig.rt, 0, 0, 319, 199, 1);
  FillBox(rig.rt, 300, 190, 319, 199, 2);
  const Image image = GetImage(rig.rt, 10, 10, 32767, 32767);
  EXPECT_EQ(image.size(), ImageSize(10, 10, 32767, 32767));
  // The rectangle asked for would need about 268 million bytes in full. The limit shows that the
  // image is cut to the part on the screen, and ImageSize must report the same cut size.
  EXPECT_LT(image.size(), 20000u);
  ClearDevice(rig.rt);
  PutImage(rig.rt, 10, 10, image, PutMode::kCopy);
  // The box of colour 2 has its top left corner at (300, 190). Finding 2 at the far corner and 1
  // just outside the box shows that the cut image kept its row length and position.
  EXPECT_EQ(ScreenPixel(rig, 319, 199), 2);
  EXPECT_EQ(ScreenPixel(rig, 299, 189), 1);
  EXPECT_EQ(ScreenPixel(rig, 9, 10), 0);
  // A capture reaching beyond the top-left keeps its place.
  const Image corner = GetImage(rig.rt, -5, -5, 400, 400);
  EXPECT_EQ(corner.size(), ImageSize(-5, -5, 400, 400));
  ClearDevice(rig.rt);
  // The image goes back to the corner it was taken from, so its first five rows and columns fall
  // off the screen again. Dropping them from the capture would shift the picture by five pixels.
  PutImage(rig.rt, -5, -5, corner, PutMode::kCopy);
  EXPECT_EQ(ScreenPixel(rig, 319, 199), 2);
  EXPECT_EQ(ScreenPixel(rig, 10, 10), 1);
}

TEST(SurfaceTest, GetImageWritesTheWidthAndHeightWordsAndPixelRows) {
  Rig rig;
  PutPixel(rig.rt, 100, 50, 1);
  PutPixel(rig.rt, 104, 51, 3);
  const Image image = GetImage(rig.rt, 100, 50, 104, 51);
  ASSERT_EQ(image.size(), 10u);
  // The two header words hold the width and height less one, low byte first: 104 - 100 = 4 and 51
  // - 50 = 1. With two rows of two bytes and 2 closing bytes the size is 10.
  EXPECT_EQ(image[0] | (image[1] << 8), 4);
  EXPECT_EQ(image[2] | (image[3] << 8), 1);
  EXPECT_EQ(image[4], 0x40);  // row 0: pixel 0 is colour 1
  EXPECT_EQ(image[5], 0x00);
  EXPECT_EQ(image[6], 0x00);
  EXPECT_EQ(image[7], 0xC0);  // row 1: pixel 4 starts the second byte
}

TEST(SurfaceTest, PutImageCopiesAndMode4PutsTheInverse) {
  Rig rig;
  for (int x = 0; x < 4; ++x) PutPixel(rig.rt, x, 0, x);  // one pixel of each colour
  const Image image = GetImage(rig.rt, 0, 0, 3, 0);
  PutImage(rig.rt, 50, 60, image, PutMode::kCopy);
  // The inverse turns each colour c into 3 - c, so 0, 1, 2, 3 come out as 3, 2, 1, 0.
  PutImage(rig.rt, 50, 61, image, PutMode::kInverse);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(ScreenPixel(rig, 50 + x, 60), x);
    EXPECT_EQ(ScreenPixel(rig, 50 + x, 61), 3 - x);
  }
  // The image is exactly four pixels wide, so the put must stop before x = 54.
  EXPECT_EQ(ScreenPixel(rig, 54, 60), 0);
}

TEST(SurfaceTest, PutImageCombinesWithTheScreenInModes1To3) {
  struct Case {
    int mode;
    int result[4];  // over a screen pixel of colour 2, for image pixels 0..3
  };
  // Mode 1 is exclusive or, mode 2 is or, and mode 3 is and. Over colour 2, image pixel 3 gives 2
  // ^ 3 = 1, 2 | 3 = 3 and 2 & 3 = 2. An unknown mode such as 7 leaves the screen as it was.
  const std::array<Case, 4> cases = {{{1, {2, 3, 0, 1}}, {2, {2, 3, 2, 3}}, {3, {0, 0, 2, 2}}, {7, {2, 2, 2, 2}}}};
  for (const Case& c : cases) {
    Rig rig;
    for (int x = 0; x < 4; ++x) PutPixel(rig.rt, x, 0, x);
    const Image image = GetImage(rig.rt, 0, 0, 3, 0);
    FillBox(rig.rt, 0, 10, 3, 10, 2);
    PutImage(rig.rt, 0, 10, image, static_cast<PutMode>(c.mode));
    for (int x = 0; x < 4; ++x) EXPECT_EQ(ScreenPixel(rig, x, 10), c.result[x]) << "mode " << c.mode << " x " << x;
  }
}

TEST(SurfaceTest, PutImageClipsAtEveryEdge) {
  Rig rig;
  Image block = GetImage(rig.rt, 0, 0, 3, 3);
  // Fills just the pixel rows with colour 3. The four header bytes must stay as they are, or the
  // image would claim another size.
  std::fill(block.begin() + 4, block.end() - 2, std::uint8_t{0xFF});
  const std::array<std::pair<int, int>, 6> corners = {
      {{-2, -2}, {318, -2}, {-2, 198}, {318, 198}, {-4, 50}, {1000, -1000}}};
  for (const auto& [x, y] : corners) PutImage(rig.rt, x, y, block, PutMode::kCopy);
  // A 2 by 2 part of the block shows in each corner of the screen. The last two positions lie
  // wholly outside and add nothing.
  EXPECT_EQ(CountColour(rig, 3), 4 * 4);
  for (auto [x, y] : std::array<std::pair<int, int>, 4>{{{0, 0}, {319, 0}, {0, 199}, {319, 199}}})
    EXPECT_EQ(ScreenPixel(rig, x, y), 3);
}

TEST(SurfaceTest, PutImageOfAMalformedImagePutsNothing) {
  Rig rig;
  const std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {0x03, 0x00},
      {0x63, 0x00, 0x63, 0x00, 0xFF, 0xFF},  // says 100x100, holds two bytes
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF},       // 65536 by 65536
  };
  for (const auto& image : bad) PutImage(rig.rt, 0, 0, image, PutMode::kCopy);
  // The last two images carry FF bytes, so drawing even a part of them would show up as colour 3.
  EXPECT_EQ(CountColour(rig, 0), 320 * 200);
}

TEST(SurfaceTest, PaletteEntryZeroSetsTheBackgroundColour) {
  Rig rig;
  SetPalette(rig.rt, 0, 17);
  // The colour wraps at sixteen: 17 comes out as 1.
  EXPECT_EQ(rig.plat.BackgroundColour(), 1);
  // Entry 1 and the numbers outside the palette must not touch the background, although each call
  // passes a different colour.
  SetPalette(rig.rt, 1, 4);
  SetPalette(rig.rt, 16, 4);
  SetPalette(rig.rt, -1, 4);
  EXPECT_EQ(rig.plat.BackgroundColour(), 1);
  const std::array<int, 16> start = {9, 3, 5, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  SetAllPalette(rig.rt, start);
  // Setting the whole palette takes the background from its first entry, 9.
  EXPECT_EQ(rig.plat.BackgroundColour(), 9);
}

TEST(SurfaceTest, InitGraphClearsTheScreen) {
  Rig rig;
  FillBox(rig.rt, 0, 0, 319, 199, 3);
  InitGraph(rig.rt);
  EXPECT_EQ(CountColour(rig, 0), 320 * 200);
}

TEST(ReplaceColourTest, RecoloursExactlyThePixelsOfTheOldColour) {
  Rig rig;
  FillBox(rig.rt, 0, 0, 40, 40, 1);
  FillBox(rig.rt, 10, 10, 19, 19, 2);
  ReplaceColour(rig.rt, 5, 5, 30, 30, 1, 3);
  // Both corners belong to the rectangle, so 5 to 30 is 26 pixels each way. The inner box of
  // colour 2 is 10 by 10 and keeps its colour: 676 - 100 = 576.
  EXPECT_EQ(CountColour(rig, 3), 26 * 26 - 100);
  EXPECT_EQ(ScreenPixel(rig, 15, 15), 2);
  EXPECT_EQ(ScreenPixel(rig, 4, 5), 1);
  EXPECT_EQ(ScreenPixel(rig, 30, 30), 3);
  EXPECT_EQ(ScreenPixel(rig, 31, 30), 1);
}

TEST(ReplaceColourTest, EmptyOrReversedRectanglesChangeNothing) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const std::array<Case, 4> cases = {{
      {30, 5, 5, 30},   // x reversed
      {5, 30, 30, 5},   // y reversed
      {-1, 5, 30, 30},  // a negative x1 is a number above 32767
      {5, -1, 30, 30},
  }};
  for (const Case& c : cases) {
    Rig rig;
    FillBox(rig.rt, 0, 0, 40, 40, 1);
    // The casts turn -1 into 65535, which lies past the other corner, so the rectangle is empty.
    // Unlike FillBox, this routine does not swap reversed corners.
    ReplaceColour(rig.rt, static_cast<std::uint16_t>(c.x1), static_cast<std::uint16_t>(c.y1),
                  static_cast<std::uint16_t>(c.x2), static_cast<std::uint16_t>(c.y2), 1, 3);
    EXPECT_EQ(CountColour(rig, 3), 0) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
  }
}

TEST(ReplaceColourTest, AReachBeyondTheSurfaceStopsAtItsEdge) {
  Rig rig;
  ReplaceColour(rig.rt, 300, 190, 65535, 65535, 0, 2);
  // Columns 300 to 319 and rows 190 to 199 are left after the cut, 20 by 10 pixels.
  EXPECT_EQ(CountColour(rig, 2), 20 * 10);
}

}  // namespace
}  // namespace slate::gfx
