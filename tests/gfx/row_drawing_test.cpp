// Text, filled rectangles, colour replacement and images drawn (or captured) a row at a time in
// display memory give exactly the pixels that doing it pixel by pixel gives, clipping included:
// random geometry, and tables of every alignment and every edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/surface.h"
#include "platform/machine/platform.h"
#include "support/rig.h"

namespace slate::gfx {
namespace {

using testing::Rig;
using Screen = std::array<std::uint8_t, platform::kDisplayBytes>;

// The drawing as it was done before rows: one clipped pixel at a time through the surface.
void PixelByPixelText(Runtime& rt, int x, int y, std::string_view s, int colour) {
  // DrawSmallText leaves its colour behind in this field, and the tests compare the field as well
  // as the pixels, so the reference has to store it too.
  rt.gfx.small_text_colour = static_cast<std::uint8_t>(colour);
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The cast to an unsigned byte keeps characters from 128 on from giving a negative or huge
    // index.
    const std::size_t base = std::size_t{static_cast<std::uint8_t>(s[i])} * kGlyphRows;
    for (std::size_t r = 0; r < kGlyphRows; ++r) {
      const std::uint8_t bits = rt.gfx.small_font[base + r];
      for (int k = 0; k < kGlyphColumns; ++k) {
        // Bit 7 is the leftmost column. The bits beyond the last glyph column are not looked at,
        // so they can be set without being drawn.
        if (bits & (0x80 >> k)) {
          // The first glyph row goes one line above y, and each character starts six pixels after
          // the one before.
          PutPixel(rt, x + 6 * static_cast<int>(i) + k, y + static_cast<int>(r) - 1, rt.gfx.small_text_colour);
        }
      }
    }
  }
}

void PixelByPixelFill(Runtime& rt, int x1, int y1, int x2, int y2, int colour) {
  // The corners may come in any order and both belong to the box, so equal corners still fill one
  // pixel.
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) PutPixel(rt, x, y, colour);
}

void PixelByPixelReplace(Runtime& rt, std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2,
                         std::uint8_t old_colour, std::uint8_t new_colour) {
  // Unlike a fill, a replacement with its corners out of order does nothing; they aren't swapped.
  if (y1 > y2 || x1 > x2 || old_colour == new_colour) return;
  // The far corner can be as large as 65535, so the loops are cut at the screen's edge. A near
  // corner beyond the edge leaves nothing to do.
  for (int y = y1; y <= std::min<int>(y2, kMaxY); ++y)
    for (int x = x1; x <= std::min<int>(x2, kMaxX); ++x)
      if (GetPixel(rt, x, y) == old_colour) PutPixel(rt, x, y, new_colour);
}

Image PixelByPixelCapture(Runtime& rt, int x1, int y1, int x2, int y2) {
  Image image = GetImage(rt, x1, y1, x2, y2);  // for the size words, which are not at stake
  // The size words hold the width and height less one, low byte first: 3Fh 01h is 319, for a width
  // of 320.
  const int width = (image[0] | image[1] << 8) + 1;
  const int height = (image[2] | image[3] << 8) + 1;
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  // Four pixels share a byte and each row starts on a new one, so a width of 4 takes one byte and
  // a width of 5 takes two.
  const std::size_t row_bytes = static_cast<std::size_t>((width - 1) / 4 + 1);
  // The pixels are ORed in below, so the bytes have to start at zero. Unused bits at the end of a
  // row and the bytes after the last row stay zero and are compared as well.
  std::fill(image.begin() + 4, image.end(), std::uint8_t{0});
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      std::uint8_t& out = image[4 + static_cast<std::size_t>(row) * row_bytes + static_cast<std::size_t>(col / 4)];
      // The leftmost pixel goes in the top two bits: columns 0 to 3 of a byte are shifted by 6, 4,
      // 2 and 0.
      out = static_cast<std::uint8_t>(out | GetPixel(rt, left + col, top + row) << (6 - 2 * (col % 4)));
    }
  return image;
}

void PixelByPixelPut(Runtime& rt, int x, int y, const Image& image, PutMode mode) {
  const int width = (image[0] | image[1] << 8) + 1;
  const int height = (image[2] | image[3] << 8) + 1;
  const std::size_t row_bytes = static_cast<std::size_t>((width - 1) / 4 + 1);
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      // The shift binds tighter than the mask, so this moves the pixel down to the lowest two bits
      // and then drops its neighbours.
      const int src = image[4 + static_cast<std::size_t>(row) * row_bytes + static_cast<std::size_t>(col / 4)] >>
                          (6 - 2 * (col % 4)) & 3;
      const int old = GetPixel(rt, x + col, y + row);
      // With 2 on the screen and 3 in the image, XOR gives 1, OR gives 3, AND gives 2, inverse
      // gives 0 and copy gives 3. The inverse is masked because ~ sets the high bits of the int
      // too.
      const int value = mode == PutMode::kXor ? old ^ src
                        : mode == PutMode::kOr ? old | src
                        : mode == PutMode::kAnd ? old & src
                        : mode == PutMode::kInverse ? ~src & 3
                                                    : src;
      PutPixel(rt, x + col, y + row, value);
    }
}

// Copies the whole of display memory, so a stray write to bytes that no pixel uses is found as
// well.
Screen Snapshot(Rig& rig) {
  Screen s{};
  const auto vram = rig.plat.DisplayMemory();
  std::copy(vram.begin(), vram.end(), s.begin());
  return s;
}

void Restore(Rig& rig, const Screen& s) { std::copy(s.begin(), s.end(), rig.plat.DisplayMemory().begin()); }

// Two rigs with the same random font and the same random screen: one for the drawing under
// test, one for the drawing pixel by pixel.
struct Pair {
  // The generator is taken by reference and moves on, so each pair made in a test gets a different
  // font and screen.
  explicit Pair(std::mt19937& random) {
    std::array<std::uint8_t, kSmallFontBytes> font{};
    for (auto& b : font) b = static_cast<std::uint8_t>(random());
    // Some empty and some full rows, as real glyphs have.
    for (std::size_t i = 0; i < font.size(); i += 5) font[i] = i % 2 ? 0 : 0xFF;
    UseSmallFont(rows.rt, font);
    UseSmallFont(pixels.rt, font);
    Screen screen{};
    for (auto& b : screen) b = static_cast<std::uint8_t>(random());
    Restore(rows, screen);
    Restore(pixels, screen);
  }
  void ExpectSameScreens(const std::string& what) {
    const Screen a = Snapshot(rows);
    const Screen b = Snapshot(pixels);
    const auto diff = std::mismatch(a.begin(), a.end(), b.begin());
    // ASSERT leaves just this function, so the calling test goes on with its next round after a
    // mismatch.
    ASSERT_TRUE(diff.first == a.end()) << what << ": first difference at byte " << (diff.first - a.begin());
  }
  Rig rows;
  Rig pixels;
};

// Positions that reach past every edge of the screen, and a few far beyond them.
int RandomCoordinate(std::mt19937& random, int extent) {
  // The margin of 12 is wider than a glyph, so shapes lie partly and wholly outside each edge.
  std::uniform_int_distribution<int> near(-12, extent + 12);
  std::uniform_int_distribution<int> far(-2000, 2000);
  // About one coordinate in ten is far off the screen, where a row drawer must not work out an
  // address in display memory before clipping.
  return random() % 10 == 0 ? far(random) : near(random);
}

TEST(RowDrawingTest, TextDrawnByRowsIsPixelIdenticalToTextDrawnPixelByPixel) {
  // A fixed seed repeats the same sequence in each run, so a failing round can be reproduced.
  std::mt19937 random(17);
  for (int round = 0; round < 40; ++round) {
    Pair p(random);
    // Many texts are drawn over each other before the screens are compared, so a failure names the
    // round and not the single text.
    for (int n = 0; n < 50; ++n) {
      // Lengths run from 0 to 59. At six pixels a character, 59 take 354, which is wider than the
      // screen.
      std::string text(static_cast<std::size_t>(random() % 60), ' ');
      // Any byte may come up, zero and the codes above 127 included.
      for (char& c : text) c = static_cast<char>(random());
      const int x = RandomCoordinate(random, kMaxX);
      const int y = RandomCoordinate(random, kMaxY);
      const int colour = static_cast<int>(random() % 16);
      DrawSmallText(p.rows.rt, x, y, text, colour);
      PixelByPixelText(p.pixels.rt, x, y, text, colour);
      EXPECT_EQ(p.rows.rt.gfx.small_text_colour, p.pixels.rt.gfx.small_text_colour);
    }
    p.ExpectSameScreens("round " + std::to_string(round));
  }
}

// A glyph covers y - 1 to y + 5. So y -6 is just off the top and -5 shows one row, while 200 still
// shows a row at 199 and 201 shows none.
TEST(RowDrawingTest, OneCharacterAtEveryPlaceInItsByteAndAcrossEveryEdge) {
  std::mt19937 random(3);
  Pair p(random);
  for (int y : {-7, -6, -5, -1, 0, 1, 5, 100, 193, 194, 195, 199, 200, 201, 205, 206})
    for (int x = -8; x <= kMaxX + 8; x += (x < 8 || x > kMaxX - 8) ? 1 : 37) {
      const auto code = static_cast<std::uint8_t>(random());
      // Has to be set before the call, because DrawSmallChar reads its colour from here. The
      // formula gives 1 to 3.
      p.rows.rt.gfx.small_text_colour = static_cast<std::uint8_t>(1 + (x & 3) % 3);
      DrawSmallChar(p.rows.rt, x, y, code);
      // The string is built with an explicit length, so character code 0 is still one character
      // and not an empty text.
      PixelByPixelText(p.pixels.rt, x, y, std::string(1, static_cast<char>(code)), p.rows.rt.gfx.small_text_colour);
    }
  p.ExpectSameScreens("characters");
}

TEST(RowDrawingTest, FilledRectanglesAreThoseFilledPixelByPixel) {
  std::mt19937 random(5);
  for (int round = 0; round < 20; ++round) {
    Pair p(random);
    for (int n = 0; n < 100; ++n) {
      const int x1 = RandomCoordinate(random, kMaxX);
      // Every fourth box is one to five pixels wide. Both of its sides often fall in the same
      // byte, where the left and right masks have to be combined.
      const int x2 = n % 4 == 0 ? x1 + static_cast<int>(random() % 5) : RandomCoordinate(random, kMaxX);
      const int y1 = RandomCoordinate(random, kMaxY);
      const int y2 = RandomCoordinate(random, kMaxY);
      // Goes beyond the four screen colours, so both ways must treat the higher bits alike.
      const auto colour = static_cast<std::uint8_t>(random() % 16);
      FillBox(p.rows.rt, ScreenCoord(x1), ScreenCoord(y1), ScreenCoord(x2), ScreenCoord(y2), colour);
      PixelByPixelFill(p.pixels.rt, x1, y1, x2, y2, colour);
    }
    p.ExpectSameScreens("round " + std::to_string(round));
  }
}

TEST(RowDrawingTest, ColourReplacementIsThatDonePixelByPixel) {
  std::mt19937 random(11);
  for (int round = 0; round < 20; ++round) {
    Pair p(random);
    for (int n = 0; n < 60; ++n) {
      // Unsigned corners: a negative one lies far to the right.
      const auto x1 = static_cast<std::uint16_t>(RandomCoordinate(random, kMaxX));
      // A coordinate of -12 becomes 65524. As the right corner it reaches the screen's edge, and
      // as the left one it leaves nothing to replace.
      const auto x2 = static_cast<std::uint16_t>(RandomCoordinate(random, kMaxX));
      const auto y1 = static_cast<std::uint16_t>(RandomCoordinate(random, kMaxY));
      const auto y2 = static_cast<std::uint16_t>(RandomCoordinate(random, kMaxY));
      // A pixel holds 0 to 3, so an old colour of 4 or 5 must match nothing.
      const auto old_colour = static_cast<std::uint8_t>(random() % 6);
      const auto new_colour = static_cast<std::uint8_t>(random() % 16);
      ReplaceColour(p.rows.rt, x1, y1, x2, y2, old_colour, new_colour);
      PixelByPixelReplace(p.pixels.rt, x1, y1, x2, y2, old_colour, new_colour);
    }
    p.ExpectSameScreens("round " + std::to_string(round));
  }
}

TEST(RowDrawingTest, ImagesCapturedAndPutByBytesAreThoseDoneByPixels) {
  std::mt19937 random(23);
  const PutMode modes[] = {PutMode::kCopy, PutMode::kXor, PutMode::kOr, PutMode::kAnd, PutMode::kInverse};
  for (int round = 0; round < 20; ++round) {
    Pair p(random);
    for (int n = 0; n < 40; ++n) {
      const int x1 = RandomCoordinate(random, kMaxX);
      const int y1 = RandomCoordinate(random, kMaxY);
      // Every third image is one to nine pixels wide, which covers widths that fill their last
      // byte and widths that don't. In the others the right corner may lie left of the first one.
      const int x2 = n % 3 == 0 ? x1 + static_cast<int>(random() % 9) : RandomCoordinate(random, kMaxX);
      const int y2 = y1 + static_cast<int>(random() % 30);
      const Image captured = GetImage(p.rows.rt, x1, y1, x2, y2);
      // The captures are compared before anything is put, and ASSERT ends the test here, as
      // different images would make the drawing below meaningless.
      ASSERT_EQ(captured, PixelByPixelCapture(p.pixels.rt, x1, y1, x2, y2)) << x1 << "," << y1 << " " << x2 << "," << y2;
      // Pixels past the image's width in its last byte are the image's own business: random.
      Image image = captured;
      // Starts after the four size bytes, since a random size would no longer fit the data, and
      // leaves the last two bytes as captured.
      for (std::size_t i = 4; i + 2 < image.size(); ++i) image[i] = static_cast<std::uint8_t>(random());
      const int x = RandomCoordinate(random, kMaxX);
      const int y = RandomCoordinate(random, kMaxY);
      const PutMode mode = modes[random() % 5];
      // Both ways get the same image, place and mode. Most modes combine with what is already on
      // the screen, so an early difference can carry on into later images of the round.
      PutImage(p.rows.rt, x, y, image, mode);
      PixelByPixelPut(p.pixels.rt, x, y, image, mode);
    }
    p.ExpectSameScreens("round " + std::to_string(round));
  }
}

// An image of random pixels, its padding bits random too.
Image RandomImage(std::mt19937& random, int width, int height) {
  const std::size_t row_bytes = static_cast<std::size_t>((width - 1) / 4 + 1);
  Image image(4 + row_bytes * static_cast<std::size_t>(height) + 2);
  image[0] = static_cast<std::uint8_t>((width - 1) & 0xFF);
  image[1] = static_cast<std::uint8_t>((width - 1) >> 8);
  image[2] = static_cast<std::uint8_t>((height - 1) & 0xFF);
  image[3] = static_cast<std::uint8_t>((height - 1) >> 8);
  for (std::size_t i = 4; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(random());
  return image;
}

// Where an image's left edge falls: inside every place of a byte, on each side of the screen's
// edges (the image cut by the left edge, by the right edge, or by both) and in the middle.
std::vector<int> LeftEdges(int width) {
  std::vector<int> xs;
  for (int d = -5; d <= 4; ++d) {
    xs.push_back(d);
    xs.push_back(-width + d);
    xs.push_back(kMaxX + 1 - width + d);
    xs.push_back(kMaxX + d);
    xs.push_back(148 + d);
  }
  return xs;
}

// Every put mode, at every place in a byte, cut by every edge of the screen: narrow images of
// one partial byte, images of a few bytes, images of more than eight bytes a row (laid a word at
// a time) and images wider than the screen, against the pixel-by-pixel put.
TEST(RowDrawingTest, EveryPutModeAtEveryAlignmentAndAcrossEveryEdgeIsThePixelByPixelPut) {
  std::mt19937 random(29);
  const PutMode modes[] = {PutMode::kCopy, PutMode::kXor, PutMode::kOr, PutMode::kAnd, PutMode::kInverse};
  Pair p(random);
  for (const PutMode mode : modes)
    for (const int width : {1, 3, 4, 5, 13, 16, 33, 40, 61, 77, 300, 330}) {
      const Image image = RandomImage(random, width, 3);
      for (const int x : LeftEdges(width))
        for (const int y : {-3, -2, 0, 97, 197, 198, 199, 200}) {
          PutImage(p.rows.rt, x, y, image, mode);
          PixelByPixelPut(p.pixels.rt, x, y, image, mode);
          p.ExpectSameScreens("mode " + std::to_string(static_cast<int>(mode)) + ", width " + std::to_string(width) +
                              " at " + std::to_string(x) + "," + std::to_string(y));
          if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

// Captures at every place in a byte and across every edge are the pixel-by-pixel captures:
// pixels off the screen and past the image's width read as 0.
TEST(RowDrawingTest, CapturesAtEveryAlignmentAndAcrossEveryEdgeAreThePixelByPixelCaptures) {
  std::mt19937 random(31);
  Pair p(random);
  for (const int width : {1, 2, 4, 7, 13, 32, 33, 320})
    for (const int x : LeftEdges(width))
      for (const int y : {-2, 0, 198}) {
        const Image rows = GetImage(p.rows.rt, x, y, x + width - 1, y + 2);
        ASSERT_EQ(rows, PixelByPixelCapture(p.pixels.rt, x, y, x + width - 1, y + 2))
            << "width " << width << " at " << x << "," << y;
      }
}

// The longest runs a row can hold (55 characters from five pixels left of the screen on) and
// longer strings, at every place in a byte about the left edge and over the top and bottom.
TEST(RowDrawingTest, TextLongerThanTheScreenAtEveryPlaceAboutTheLeftEdge) {
  std::mt19937 random(37);
  Pair p(random);
  std::string text(90, ' ');
  for (char& c : text) c = static_cast<char>(random());
  for (int x = -13; x <= 4; ++x)
    for (const int y : {-6, -1, 0, 100, 194, 199, 200}) {
      const auto colour = static_cast<int>(random() % 4);
      DrawSmallText(p.rows.rt, x, y, text, colour);
      PixelByPixelText(p.pixels.rt, x, y, text, colour);
      p.ExpectSameScreens("text at " + std::to_string(x) + "," + std::to_string(y));
      if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace slate::gfx
