// The small pixel font: reading a font file and drawing glyphs transparently.
#include "gfx/font.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/surface.h"
#include "support/rig.h"

namespace slate::gfx {
namespace {

using testing::Rig;
using testing::ScreenPixel;

// A font file with the given glyphs set to one byte repeated over their seven rows.
std::vector<std::uint8_t> FontWith(std::initializer_list<std::pair<int, std::uint8_t>> glyphs) {
  // Zeroed first, so a character that a test doesn't list stays blank and draws nothing.
  std::vector<std::uint8_t> font(kSmallFontBytes, 0);
  // Glyphs lie seven bytes apart in code order: 'A' is 65, so its rows fill bytes 455 to 461. A
  // code above 255 would write past the end of the vector.
  for (auto [code, row] : glyphs)
    for (int r = 0; r < 7; ++r) font[static_cast<std::size_t>(code * 7 + r)] = row;
  return font;
}

// Puts the font of those bytes in use, as a font file holding them would be.
void UseFont(Rig& rig, const std::vector<std::uint8_t>& bytes) { UseSmallFont(rig.rt, ReadSmallFont(bytes).glyphs); }

int CountColour(Rig& rig, int colour) {
  int n = 0;
  for (int y = 0; y <= kMaxY; ++y)
    for (int x = 0; x <= kMaxX; ++x) n += ScreenPixel(rig, x, y) == colour;
  return n;
}

// FCh sets the top six bits, so each of the seven rows gives six pixels. Text at (10, 20) has its
// first row at y 19, so the block covers x 10 to 15 and y 19 to 25.
TEST(SmallFontTest, AGlyphOfFChBytesIsASolidBlockFromOneRowAbove) {
  Rig rig;
  UseFont(rig, FontWith({{'A', 0xFC}, {'B', 0x03}}));
  DrawSmallText(rig.rt, 10, 20, "A", 2);
  EXPECT_EQ(CountColour(rig, 2), 6 * 7);
  EXPECT_EQ(ScreenPixel(rig, 10, 19), 2);
  EXPECT_EQ(ScreenPixel(rig, 15, 25), 2);
  EXPECT_EQ(ScreenPixel(rig, 16, 25), 0);
  EXPECT_EQ(ScreenPixel(rig, 10, 26), 0);
  DrawSmallText(rig.rt, 100, 100, "B", 2);  // bits 1 and 0 are never drawn
  EXPECT_EQ(CountColour(rig, 2), 6 * 7);
}

TEST(SmallFontTest, CharactersAdvanceBySixPixels) {
  Rig rig;
  UseFont(rig, FontWith({{'A', 0x80}, {'B', 0x80}, {200, 0x04}}));
  // C8h is character 200. It has to index the font as an unsigned byte; as a signed char it would
  // be -56.
  DrawSmallText(rig.rt, 10, 20, "AB\xC8", 1);
  for (int x = 10; x <= 30; ++x) {
    // The third character starts at 10 + 2 * 6 = 22, and its bit 04h is five columns further
    // right, at 27.
    const bool set = x == 10 || x == 16 || x == 22 + 5;
    EXPECT_EQ(ScreenPixel(rig, x, 20), set ? 1 : 0) << "x " << x;
  }
}

// 20h is the third column, so the stroke stands at x 12. The clear bits on either side must leave
// the box's colour 2, not paint colour 0.
TEST(SmallFontTest, TextLiesTransparentlyOverWhatIsThere) {
  Rig rig;
  UseFont(rig, FontWith({{'I', 0x20}}));
  FillBox(rig.rt, 0, 0, 50, 50, 2);
  DrawSmallText(rig.rt, 10, 10, "I", 3);
  EXPECT_EQ(ScreenPixel(rig, 12, 12), 3);
  EXPECT_EQ(ScreenPixel(rig, 11, 12), 2);
  EXPECT_EQ(ScreenPixel(rig, 13, 12), 2);
}

TEST(SmallFontTest, AnEmptyStringStillSetsTheTextColour) {
  Rig rig;
  UseFont(rig, FontWith({{'X', 0x80}}));
  EXPECT_EQ(rig.rt.gfx.small_text_colour, 1);
  DrawSmallText(rig.rt, 0, 0, "", 3);
  EXPECT_EQ(CountColour(rig, 3), 0);
  // DrawSmallChar takes no colour of its own and draws in the stored one, which shows that the
  // empty string changed it from 1 to 3.
  DrawSmallChar(rig.rt, 5, 5, 'X');
  EXPECT_EQ(ScreenPixel(rig, 5, 5), 3);
}

TEST(SmallFontTest, TextRunningOffTheScreenIsClipped) {
  Rig rig;
  UseFont(rig, FontWith({{'W', 0xFC}}));
  DrawSmallText(rig.rt, 300, 0, "WWWWWWWWWW", 1);  // row 0 of the glyphs lies at y -1
  // From x 300 there is room for 20 columns, three whole glyphs and two columns of a fourth. Six
  // of the seven rows are on the screen.
  EXPECT_EQ(CountColour(rig, 1), 20 * 6);
}

TEST(ReadSmallFontTest, SaysHowMuchOfAShortFileIsBlank) {
  struct Case {
    std::size_t size;
    const char* warning;  // nullptr: none
  };
  const Case cases[] = {
      {0, "5x5.fon is empty, so all text will be blank"},
      {7 * 'B', "5x5.fon holds 462 of 1792 bytes; characters from 66 on will be blank"},
      {kSmallFontBytes, nullptr},
      {kSmallFontBytes + 10, nullptr},
  };
  for (const Case& c : cases) {
    const SmallFont font = ReadSmallFont(std::vector<std::uint8_t>(c.size, 0x80));
    if (c.warning == nullptr) {
      EXPECT_FALSE(font.warning.has_value()) << c.size;
    } else {
      // With value_or a missing warning fails as a text mismatch, where reading an empty optional
      // would be undefined.
      EXPECT_EQ(font.warning.value_or(""), c.warning) << c.size;
    }
    const std::size_t held = std::min(c.size, kSmallFontBytes);
    // The file is 80h throughout and blank glyph bytes are not, so the count of 80h equals the
    // bytes taken from the file. The ten surplus bytes of the longest file must not count.
    EXPECT_EQ(std::count(font.glyphs.begin(), font.glyphs.end(), 0x80), static_cast<long>(held)) << c.size;
  }
}

}  // namespace
}  // namespace slate::gfx
