// The small pixel font: loading "5x5.fon" and drawing glyphs transparently.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "gfx/font.h"
#include "gfx/surface.h"
#include "support/rig.h"

namespace slate::gfx {
namespace {

using testing::Rig;
using testing::ScreenPixel;

// A font file with the given glyphs set to one byte repeated over their seven rows.
std::vector<std::uint8_t> FontWith(std::initializer_list<std::pair<int, std::uint8_t>> glyphs) {
  std::vector<std::uint8_t> font(kSmallFontBytes, 0);
  for (auto [code, row] : glyphs)
    for (int r = 0; r < 7; ++r) font[static_cast<std::size_t>(code * 7 + r)] = row;
  return font;
}

int CountColour(Rig& rig, int colour) {
  int n = 0;
  for (int y = 0; y <= kMaxY; ++y)
    for (int x = 0; x <= kMaxX; ++x) n += ScreenPixel(rig, x, y) == colour;
  return n;
}

TEST(SmallFontTest, AGlyphOfFChBytesIsASolidBlockFromOneRowAbove) {
  Rig rig;
  rig.course.Write("5x5.fon", FontWith({{'A', 0xFC}, {'B', 0x03}}));
  LoadSmallFont(rig.rt);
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
  rig.course.Write("5x5.fon", FontWith({{'A', 0x80}, {'B', 0x80}, {200, 0x04}}));
  LoadSmallFont(rig.rt);
  DrawSmallText(rig.rt, 10, 20, "AB\xC8", 1);
  for (int x = 10; x <= 30; ++x) {
    const bool set = x == 10 || x == 16 || x == 22 + 5;
    EXPECT_EQ(ScreenPixel(rig, x, 20), set ? 1 : 0) << "x " << x;
  }
}

TEST(SmallFontTest, TextLiesTransparentlyOverWhatIsThere) {
  Rig rig;
  rig.course.Write("5x5.fon", FontWith({{'I', 0x20}}));
  LoadSmallFont(rig.rt);
  FillBox(rig.rt, 0, 0, 50, 50, 2);
  DrawSmallText(rig.rt, 10, 10, "I", 3);
  EXPECT_EQ(ScreenPixel(rig, 12, 12), 3);
  EXPECT_EQ(ScreenPixel(rig, 11, 12), 2);
  EXPECT_EQ(ScreenPixel(rig, 13, 12), 2);
}

TEST(SmallFontTest, AnEmptyStringStillSetsTheTextColour) {
  Rig rig;
  rig.course.Write("5x5.fon", FontWith({{'X', 0x80}}));
  LoadSmallFont(rig.rt);
  EXPECT_EQ(rig.rt.gfx.small_text_colour, 1);
  DrawSmallText(rig.rt, 0, 0, "", 3);
  EXPECT_EQ(CountColour(rig, 3), 0);
  DrawSmallChar(rig.rt, 5, 5, 'X');
  EXPECT_EQ(ScreenPixel(rig, 5, 5), 3);
}

TEST(SmallFontTest, TextRunningOffTheScreenIsClipped) {
  Rig rig;
  rig.course.Write("5x5.fon", FontWith({{'W', 0xFC}}));
  LoadSmallFont(rig.rt);
  DrawSmallText(rig.rt, 300, 0, "WWWWWWWWWW", 1);  // row 0 of the glyphs lies at y -1
  EXPECT_EQ(CountColour(rig, 1), 20 * 6);
}

TEST(SmallFontTest, AMissingFontIsCreatedEmptyWithOneWarning) {
  Rig rig;
  ::testing::internal::CaptureStderr();
  LoadSmallFont(rig.rt);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("blank"), std::string::npos) << err;
  const auto path = rig.course.Path() / "5x5.fon";
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  DrawSmallText(rig.rt, 10, 10, "ABC", 3);
  EXPECT_EQ(CountColour(rig, 3), 0);
}

TEST(SmallFontTest, AShortFontFillsTheGlyphsItHolds) {
  Rig rig;
  std::vector<std::uint8_t> font = FontWith({{'A', 0x80}, {'Z', 0x80}});
  font.resize(7 * 'B');  // glyphs 0 to 65 only
  rig.course.Write("5x5.fon", font);
  ::testing::internal::CaptureStderr();
  LoadSmallFont(rig.rt);
  ::testing::internal::GetCapturedStderr();
  DrawSmallText(rig.rt, 10, 10, "AZ", 1);
  EXPECT_EQ(ScreenPixel(rig, 10, 10), 1);
  EXPECT_EQ(ScreenPixel(rig, 16, 10), 0);
}

TEST(SmallFontTest, LoadingAgainStartsFromABlankFont) {
  Rig rig;
  rig.course.Write("5x5.fon", FontWith({{'A', 0x80}}));
  LoadSmallFont(rig.rt);
  rig.course.Write("5x5.fon", std::vector<std::uint8_t>{});
  ::testing::internal::CaptureStderr();
  LoadSmallFont(rig.rt);
  ::testing::internal::GetCapturedStderr();
  DrawSmallText(rig.rt, 10, 10, "A", 1);
  EXPECT_EQ(ScreenPixel(rig, 10, 10), 0);
}

}  // namespace
}  // namespace slate::gfx
