// A hand-made picture file shown on the screen and written out as PNG, checked pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gfx/packed.h"
#include "gfx/surface.h"
#include "platform/files/png.h"
#include "support/rig.h"

namespace slate::gfx {
namespace {

using testing::Rig;

// Colour of the pattern picture at (x, y): bands of all four colours, with a white frame.
int PatternColour(int x, int y) {
  if (x == 0 || y == 0 || x == 319 || y == 199) return 3;
  return (x / 40 + y / 50) % 4;
}

TEST(ScreenPngTest, AHandMadePictureShowsAsItsColoursInThePng) {
  Rig painter;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) PutPixel(painter.rt, x, y, PatternColour(x, y));
  auto painted = painter.plat.DisplayMemory();
  const std::vector<std::uint8_t> picture = PackBytes(painted.first(kScreenImageBytes));

  Rig rig;
  rig.course.Write("BANDS.SCR", picture);
  SetPalette(rig.rt, 0, 1);  // a blue background
  ShowScreenImage(rig.rt, "BANDS.SCR");
  ASSERT_EQ(rig.TraceLines("picture").size(), 1u);

  const std::string path = (rig.course.Path() / "bands.png").string();
  std::string error;
  ASSERT_TRUE(platform::WriteScreenPng(path, rig.plat.DisplayMemory(), rig.plat.BackgroundColour(), &error))
      << error;
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
  ASSERT_TRUE(platform::ReadPngRgb(path, &width, &height, &rgb, &error)) << error;
  ASSERT_EQ(width, 320);
  ASSERT_EQ(height, 200);
  ASSERT_EQ(rgb.size(), 320u * 200u);
  const std::uint32_t colours[4] = {0x0000AA, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      ASSERT_EQ(rgb[static_cast<std::size_t>(y * 320 + x)], colours[PatternColour(x, y)]) << x << "," << y;
}

}  // namespace
}  // namespace slate::gfx
