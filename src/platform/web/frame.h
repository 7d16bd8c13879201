// The canvas's picture of the display memory: RGBA pixels, remade only on the lines that changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/files/display_memory.h"
#include "platform/machine/shown_screen.h"

namespace slate::platform::web {

inline constexpr std::size_t kRgbaBytesPerPixel = 4;
inline constexpr std::size_t kRgbaRowBytes = kRgbaBytesPerPixel * kScreenWidth;
inline constexpr std::size_t kRgbaBytes = kRgbaRowBytes * kScreenHeight;

// What the canvas is sent: the screen as RGBA, kept between presents.
class Frame {
 public:
  // Remakes lines `lines` of the picture from the display memory and the background colour
  // (CGA 0..15).
  void Draw(std::span<const std::uint8_t, kDisplayBytes> vram, int background_cga, const ChangedLines& lines);

  // Row-major RGBA, 320x200, opaque.
  std::span<const std::uint8_t, kRgbaBytes> Rgba() const { return rgba_; }

 private:
  std::array<std::uint8_t, kRgbaBytes> rgba_{};
};

}  // namespace slate::platform::web
