// The canvas's picture: the PNG files' colours, remade only on the lines it is asked to.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/files/png.h"
#include "platform/web/frame.h"
#include "support/display_pixels.h"

namespace slate::platform::web {
namespace {

using Vram = std::array<std::uint8_t, kDisplayBytes>;

constexpr auto SetPixel = testing::SetDisplayPixel;

// The RGBA pixel (x, y) of the frame as 0xRRGGBB; its alpha must be opaque.
std::uint32_t FramePixel(const Frame& frame, int x, int y) {
  const std::uint8_t* p = frame.Rgba().data() + static_cast<std::size_t>(y) * kRgbaRowBytes + 4 * static_cast<std::size_t>(x);
  EXPECT_EQ(p[3], 0xFF);
  return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

ChangedLines Lines(int first, int last) { return ChangedLines{first, last, false}; }

TEST(FrameTest, DrawsEveryLineAskedForInThePngColours) {
  Vram vram{};
  SetPixel(vram, 0, 0, 1);
  SetPixel(vram, 319, 199, 3);
  SetPixel(vram, 5, 1, 2);  // an odd line: the second half of display memory
  Frame frame;
  frame.Draw(vram, 1, Lines(0, kScreenHeight - 1));
  for (const auto [x, y] : {std::array{0, 0}, std::array{319, 199}, std::array{5, 1}, std::array{6, 1}, std::array{100, 100}}) {
    EXPECT_EQ(FramePixel(frame, x, y), PixelRgb(DisplayPixel(vram, x, y), 1)) << x << "," << y;
  }
}

TEST(FrameTest, LinesNotAskedForKeepWhatTheyShowed) {
  Vram vram{};
  Frame frame;
  frame.Draw(vram, 0, Lines(0, kScreenHeight - 1));
  SetPixel(vram, 17, 123, 2);
  SetPixel(vram, 17, 124, 2);
  frame.Draw(vram, 0, Lines(123, 123));
  EXPECT_EQ(FramePixel(frame, 17, 123), 0xFF55FFu);
  EXPECT_EQ(FramePixel(frame, 17, 124), 0x000000u);
}

TEST(FrameTest, TheBackgroundColourIsTakenAsTheDisplayTakesIt) {
  Vram vram{};
  Frame frame;
  // Colour numbers count by their low four bits: 16 + 4 is 4 again.
  frame.Draw(vram, 20, Lines(50, 50));
  EXPECT_EQ(FramePixel(frame, 50, 50), kCgaColours[4]);
}

}  // namespace
}  // namespace slate::platform::web
