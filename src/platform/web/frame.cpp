// Display memory to RGBA for the canvas, line by line and only where it changed.
#include "platform/web/frame.h"

#include <algorithm>
#include <cstring>

#include "platform/files/png.h"

namespace slate::platform::web {

ChangedLines Frame::Update(std::span<const std::uint8_t, kDisplayBytes> vram, int background_cga) {
  background_cga &= 15;
  const bool whole = background_cga != shown_background_;
  shown_background_ = background_cga;
  ChangedLines changed;
  for (int line = 0; line < kScreenHeight; ++line) {
    const std::size_t offset = DisplayRowOffset(line);
    if (!whole && std::memcmp(vram.data() + offset, shown_.data() + offset, kDisplayRowBytes) == 0) continue;
    changed.first = std::min(changed.first, line);
    changed.last = line;
    ConvertLine(vram, line);
  }
  std::copy(vram.begin(), vram.end(), shown_.begin());
  return changed;
}

// The colours are the PNG files' own, so that the canvas and a shot show the same pixels.
void Frame::ConvertLine(std::span<const std::uint8_t, kDisplayBytes> vram, int line) {
  std::uint8_t* out = rgba_.data() + static_cast<std::size_t>(line) * kRgbaRowBytes;
  for (int x = 0; x < kScreenWidth; ++x) {
    const std::uint32_t rgb = PixelRgb(DisplayPixel(vram, x, line), shown_background_);
    *out++ = static_cast<std::uint8_t>(rgb >> 16);
    *out++ = static_cast<std::uint8_t>(rgb >> 8);
    *out++ = static_cast<std::uint8_t>(rgb);
    *out++ = 0xFF;
  }
}

}  // namespace slate::platform::web
