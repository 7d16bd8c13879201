// The devices at start-up: the small font file read, created or found short.
#include "shell/devices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "gfx/font.h"
#include "gfx/surface.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

using testing::Rig;
using testing::ScreenPixel;

// A font file with the given glyphs set to one byte repeated over their seven rows.
std::vector<std::uint8_t> FontWith(std::initializer_list<std::pair<int, std::uint8_t>> glyphs) {
  // Glyphs lie one after another, seven bytes each, indexed by character code: 'A' (65) fills
  // bytes 455 to 461. Codes not listed stay zero and draw nothing.
  std::vector<std::uint8_t> font(gfx::kSmallFontBytes, 0);
  for (auto [code, row] : glyphs)
    for (int r = 0; r < 7; ++r) font[static_cast<std::size_t>(code * 7 + r)] = row;
  return font;
}

// Both limits are inclusive, and each comparison adds 0 or 1.
int CountColour(Rig& rig, int colour) {
  int n = 0;
  for (int y = 0; y <= gfx::kMaxY; ++y)
    for (int x = 0; x <= gfx::kMaxX; ++x) n += ScreenPixel(rig, x, y) == colour;
  return n;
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
  // The file is left at zero bytes; the blank glyphs exist only in memory.
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  gfx::DrawSmallText(rig.rt, 10, 10, "ABC", 3);
  EXPECT_EQ(CountColour(rig, 3), 0);
}

TEST(SmallFontTest, AShortFontFillsTheGlyphsItHolds) {
  Rig rig;
  std::vector<std::uint8_t> font = FontWith({{'A', 0x80}, {'Z', 0x80}});
  // 'B' is 66, so 462 bytes remain: the last row of 'A' at byte 461 survives, while 'Z', from byte
  // 630, is cut off.
  font.resize(7 * 'B');  // glyphs 0 to 65 only
  rig.course.Write("5x5.fon", font);
  ::testing::internal::CaptureStderr();
  LoadSmallFont(rig.rt);
  ::testing::internal::GetCapturedStderr();
  gfx::DrawSmallText(rig.rt, 10, 10, "AZ", 1);
  // 0x80 lights only the leftmost pixel of a row, so 'A' shows at x 10. The next character starts
  // 6 pixels on, at x 16, where 'Z' must be blank.
  EXPECT_EQ(ScreenPixel(rig, 10, 10), 1);
  EXPECT_EQ(ScreenPixel(rig, 16, 10), 0);
}

TEST(SmallFontTest, LoadingAgainStartsFromABlankFont) {
  Rig rig;
  rig.course.Write("5x5.fon", FontWith({{'A', 0x80}}));
  LoadSmallFont(rig.rt);
  // The empty file supplies no bytes to overwrite 'A' with, so the glyph disappears only if
  // loading clears the old font first.
  rig.course.Write("5x5.fon", std::vector<std::uint8_t>{});
  ::testing::internal::CaptureStderr();
  LoadSmallFont(rig.rt);
  ::testing::internal::GetCapturedStderr();
  gfx::DrawSmallText(rig.rt, 10, 10, "A", 1);
  EXPECT_EQ(ScreenPixel(rig, 10, 10), 0);
}

}  // namespace
}  // namespace slate::shell
