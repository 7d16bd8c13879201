// The canvas's picture: the PNG files' colours, remade only on the lines that changed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/files/png.h"
#include "platform/machine/platform.h"
#include "platform/web/frame.h"

namespace slate::platform::web {
namespace {

using Vram = std::array<std::uint8_t, kDisplayBytes>;

void SetPixel(Vram& vram, int x, int y, int value) {
  std::uint8_t& byte = vram[DisplayByteOffset(x, y)];
  const int shift = DisplayPixelShift(x);
  byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | (value << shift));
}

// The RGBA pixel (x, y) of the frame as 0xRRGGBB; its alpha must be opaque.
std::uint32_t FramePixel(const Frame& frame, int x, int y) {
  const std::uint8_t* p = frame.Rgba().data() + static_cast<std::size_t>(y) * kRgbaRowBytes + 4 * static_cast<std::size_t>(x);
  EXPECT_EQ(p[3], 0xFF);
  return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

TEST(FrameTest, TheFirstUpdateDrawsEveryLineInThePngColours) {
  Vram vram{};
  SetPixel(vram, 0, 0, 1);
  SetPixel(vram, 319, 199, 3);
  SetPixel(vram, 5, 1, 2);  // an odd line: the second half of display memory
  Frame frame;
  const ChangedLines changed = frame.Update(vram, 1);
  EXPECT_EQ(changed.first, 0);
  EXPECT_EQ(changed.last, kScreenHeight - 1);
  for (const auto [x, y] : {std::array{0, 0}, std::array{319, 199}, std::array{5, 1}, std::array{6, 1}, std::array{100, 100}}) {
    EXPECT_EQ(FramePixel(frame, x, y), PixelRgb(DisplayPixel(vram, x, y), 1)) << x << "," << y;
  }
}

TEST(FrameTest, AnUnchangedScreenSendsNothingAndOneChangedPixelSendsItsLine) {
  Vram vram{};
  Frame frame;
  frame.Update(vram, 0);
  EXPECT_TRUE(frame.Update(vram, 0).Empty());
  SetPixel(vram, 17, 123, 2);
  const ChangedLines changed = frame.Update(vram, 0);
  EXPECT_EQ(changed.first, 123);
  EXPECT_EQ(changed.last, 123);
  EXPECT_EQ(changed.Count(), 1);
  EXPECT_EQ(FramePixel(frame, 17, 123), 0xFF55FFu);
}

TEST(FrameTest, ChangesFarApartSendTheLinesBetweenThemToo) {
  Vram vram{};
  Frame frame;
  frame.Update(vram, 0);
  SetPixel(vram, 0, 3, 1);
  SetPixel(vram, 0, 190, 1);
  const ChangedLines changed = frame.Update(vram, 0);
  EXPECT_EQ(changed.first, 3);
  EXPECT_EQ(changed.last, 190);
}

TEST(FrameTest, ANewBackgroundColourRedrawsTheWholeScreen) {
  Vram vram{};
  Frame frame;
  frame.Update(vram, 0);
  EXPECT_EQ(FramePixel(frame, 50, 50), 0x000000u);
  const ChangedLines changed = frame.Update(vram, 4);
  EXPECT_EQ(changed.Count(), kScreenHeight);
  EXPECT_EQ(FramePixel(frame, 50, 50), kCgaColours[4]);
  // Colour numbers are taken as the display takes them: 16 + 4 is 4 again.
  EXPECT_TRUE(frame.Update(vram, 20).Empty());
}

}  // namespace
}  // namespace slate::platform::web
