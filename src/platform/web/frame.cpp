// Display memory to RGBA for the canvas, line by line.
#include "platform/web/frame.h"

#include "platform/files/png.h"

namespace slate::platform::web {

// The colours are the PNG files' own, so that the canvas and a shot show the same pixels.
void Frame::Draw(std::span<const std::uint8_t, kDisplayBytes> vram, int background_cga, const ChangedLines& lines) {
  for (int line = lines.first; line <= lines.last; ++line) {
    std::uint8_t* out = rgba_.data() + static_cast<std::size_t>(line) * kRgbaRowBytes;
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::uint32_t rgb = PixelRgb(DisplayPixel(vram, x, line), background_cga & 15);
      *out++ = static_cast<std::uint8_t>(rgb >> 16);
      *out++ = static_cast<std::uint8_t>(rgb >> 8);
      *out++ = static_cast<std::uint8_t>(rgb);
      *out++ = 0xFF;
    }
  }
}

}  // namespace slate::platform::web
