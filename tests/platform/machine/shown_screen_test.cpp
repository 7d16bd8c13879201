// What a window shows: the lines a present must draw, and when it must draw them all.
#include "platform/machine/shown_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "support/display_pixels.h"

namespace slate::platform {
namespace {

using Vram = std::array<std::uint8_t, kDisplayBytes>;

constexpr auto SetPixel = testing::SetDisplayPixel;

TEST(ShownScreenTest, TheFirstUpdateGivesEveryLineAsAWholeRedraw) {
  Vram vram{};
  ShownScreen shown;
  const ChangedLines first = shown.Update(vram, 0, false);
  EXPECT_TRUE(first.whole);
  EXPECT_EQ(first.first, 0);
  EXPECT_EQ(first.last, kScreenHeight - 1);
  EXPECT_TRUE(shown.Update(vram, 0, false).Empty());
}

TEST(ShownScreenTest, OneChangedPixelGivesItsLineAndChangesFarApartTheLinesBetween) {
  Vram vram{};
  ShownScreen shown;
  shown.Update(vram, 0, false);
  SetPixel(vram, 17, 123, 2);  // an odd line: the second half of display memory
  const ChangedLines one = shown.Update(vram, 0, false);
  EXPECT_FALSE(one.whole);
  EXPECT_EQ(one.first, 123);
  EXPECT_EQ(one.last, 123);
  EXPECT_EQ(one.Count(), 1);
  SetPixel(vram, 0, 3, 1);
  SetPixel(vram, 0, 190, 1);
  const ChangedLines apart = shown.Update(vram, 0, false);
  EXPECT_EQ(apart.first, 3);
  EXPECT_EQ(apart.last, 190);
}

TEST(ShownScreenTest, ANewBackgroundAWholeRedrawAskedForOrAFailedPresentGiveEveryLine) {
  struct Case {
    const char* what;
    int background;
    bool whole;
    bool forget;
  };
  for (const Case& c : {Case{"a new background colour", 4, false, false}, Case{"a redraw asked for", 0, true, false},
                        Case{"a present that failed", 0, false, true}}) {
    Vram vram{};
    ShownScreen shown;
    shown.Update(vram, 0, false);
    if (c.forget) shown.Forget();
    const ChangedLines lines = shown.Update(vram, c.background, c.whole);
    EXPECT_TRUE(lines.whole) << c.what;
    EXPECT_EQ(lines.Count(), kScreenHeight) << c.what;
  }
  // Colour numbers are taken as the display takes them: 16 + 4 is 4 again.
  Vram vram{};
  ShownScreen shown;
  shown.Update(vram, 4, false);
  EXPECT_TRUE(shown.Update(vram, 20, false).Empty());
}

}  // namespace
}  // namespace slate::platform
