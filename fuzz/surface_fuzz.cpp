// Fuzz target: the image put and capture of the raster surface, whose fast paths move whole
// bytes and words, against the same operations done a pixel at a time. The input gives the
// screen, the image (its size words included), the corners and the mode; every put and capture
// must agree with the plain model to the pixel and stay inside its buffers.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_runtime.h"
#include "gfx/surface.h"
#include "platform/files/display_memory.h"

namespace {

using namespace slate;

constexpr int kWidth = gfx::kMaxX + 1;
constexpr int kHeight = gfx::kMaxY + 1;

// The screen as pixel values, read from the display memory's layout a pixel at a time.
using Pixels = std::vector<std::uint8_t>;
Pixels ScreenPixels(Runtime& rt) {
  const auto vram = rt.plat.DisplayMemory();
  Pixels p(static_cast<std::size_t>(kWidth * kHeight));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      p[static_cast<std::size_t>(y * kWidth + x)] =
          static_cast<std::uint8_t>((vram[platform::DisplayByteOffset(x, y)] >> platform::DisplayPixelShift(x)) & 3);
  return p;
}

// Pixel (c, r) of an image of `row_bytes` bytes a row, four pixels a byte from the left.
std::uint8_t ImagePixel(const std::vector<std::uint8_t>& image, std::int64_t row_bytes, std::int64_t c, std::int64_t r) {
  const std::uint8_t byte = image[static_cast<std::size_t>(4 + r * row_bytes + c / 4)];
  return static_cast<std::uint8_t>((byte >> (6 - 2 * (c % 4))) & 3);
}

std::uint8_t Combined(gfx::PutMode mode, std::uint8_t screen, std::uint8_t src) {
  switch (mode) {
    case gfx::PutMode::kXor: return screen ^ src;
    case gfx::PutMode::kOr: return screen | src;
    case gfx::PutMode::kAnd: return screen & src;
    case gfx::PutMode::kInverse: return static_cast<std::uint8_t>(~src & 3);
    case gfx::PutMode::kCopy: break;
  }
  return src;
}

// What PutImage makes of `before`, a pixel at a time: nothing for an image whose rows the bytes
// do not hold (or a mode outside the five), else every pixel that lands on the screen combined.
Pixels ModelPut(Pixels screen, int x, int y, const std::vector<std::uint8_t>& image, gfx::PutMode mode) {
  if (image.size() < 4 || static_cast<int>(mode) < 0 || static_cast<int>(mode) > 4) return screen;
  const std::int64_t width = (image[0] | image[1] << 8) + 1;
  const std::int64_t height = (image[2] | image[3] << 8) + 1;
  const std::int64_t row_bytes = (width - 1) / 4 + 1;
  if (static_cast<std::int64_t>(image.size()) - 4 < height * row_bytes) return screen;
  // Only the image's rows and columns that land on the screen: a capture from far off it may
  // be millions of pixels, none of which the put draws.
  for (std::int64_t r = std::max<std::int64_t>(0, -y); r < std::min<std::int64_t>(height, kHeight - std::int64_t{y}); ++r)
    for (std::int64_t c = std::max<std::int64_t>(0, -x); c < std::min<std::int64_t>(width, kWidth - std::int64_t{x}); ++c) {
      const std::int64_t sx = x + c, sy = y + r;
      std::uint8_t& p = screen[static_cast<std::size_t>(sy * kWidth + sx)];
      p = Combined(mode, p, ImagePixel(image, row_bytes, c, r));
    }
  return screen;
}

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Runtime& rt = fuzz::FuzzRuntime();
  auto vram = rt.plat.DisplayMemory();
  // A screen of repeating bytes from the input, so that every pixel value is met.
  const std::vector<std::uint8_t> pattern = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(1, 64));
  for (std::size_t i = 0; i < vram.size(); ++i) vram[i] = pattern.empty() ? 0 : pattern[i % pattern.size()];
  // Corners near the screen's edges and now and then far beyond them.
  auto coord = [&in](int lo, int hi) {
    return in.ConsumeIntegralInRange(0, 15) == 0 ? in.ConsumeIntegralInRange(-40000, 40000) : in.ConsumeIntegralInRange(lo, hi);
  };
  const int x1 = coord(-12, kWidth + 12), y1 = coord(-12, kHeight + 12);
  const int x2 = coord(-12, kWidth + 12), y2 = coord(-12, kHeight + 12);

  // The capture: its size as ImageSize says, its size words those of the rectangle it took, and
  // each pixel the screen's (0 off the screen), the bits past the last column of a row clear.
  const Pixels before = ScreenPixels(rt);
  const gfx::Image captured = gfx::GetImage(rt, x1, y1, x2, y2);
  const gfx::CaptureRect r = gfx::CaptureBounds(x1, y1, x2, y2);
  const std::int64_t width = std::int64_t{r.x2} - r.x1 + 1, height = std::int64_t{r.y2} - r.y1 + 1;
  const std::int64_t row_bytes = (width - 1) / 4 + 1;
  Check(captured.size() == gfx::ImageSize(x1, y1, x2, y2) && static_cast<std::int64_t>(captured.size()) == 6 + height * row_bytes);
  Check((captured[0] | captured[1] << 8) == ((width - 1) & 0xFFFF) && (captured[2] | captured[3] << 8) == ((height - 1) & 0xFFFF));
  const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(row_bytes), 0);
  for (std::int64_t row = 0; row < height; ++row) {
    // A row off the screen is all 0, which memcmp sees quickest in a capture of millions of bytes.
    const std::int64_t sy = r.y1 + row;
    if (sy < 0 || sy >= kHeight) {
      Check(std::memcmp(captured.data() + 4 + row * row_bytes, zeros.data(), zeros.size()) == 0);
      continue;
    }
    for (std::int64_t b = 0; b < row_bytes; ++b) {
      // A byte of four pixels off the screen is 0, which is quicker to see a byte at a time.
      const std::int64_t sx0 = r.x1 + 4 * b;
      if (sx0 + 3 < 0 || sx0 >= kWidth) {
        Check(captured[static_cast<std::size_t>(4 + row * row_bytes + b)] == 0);
        continue;
      }
      for (std::int64_t c = 4 * b; c < 4 * b + 4; ++c) {
        const std::int64_t sx = r.x1 + c;
        const bool on = c < width && sx >= 0 && sx < kWidth;
        Check(ImagePixel(captured, row_bytes, c, row) == (on ? before[static_cast<std::size_t>(sy * kWidth + sx)] : 0));
      }
    }
  }

  // The put of an image from the input (or of the capture), in a mode from the input.
  const auto mode = static_cast<gfx::PutMode>(in.ConsumeIntegralInRange(-1, 5));
  const int px = coord(-12, kWidth + 12), py = coord(-12, kHeight + 12);
  std::vector<std::uint8_t> image = in.ConsumeBool() ? captured : in.ConsumeRemainingBytes<std::uint8_t>();
  const Pixels expected = ModelPut(before, px, py, image, mode);
  gfx::PutImage(rt, px, py, image, mode);
  Check(ScreenPixels(rt) == expected);
  return 0;
}
