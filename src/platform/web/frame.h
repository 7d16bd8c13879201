// The canvas's picture of the display memory: RGBA pixels, remade only where the screen changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/machine/platform.h"

namespace slate::platform::web {

inline constexpr std::size_t kRgbaBytesPerPixel = 4;
inline constexpr std::size_t kRgbaRowBytes = kRgbaBytesPerPixel * kScreenWidth;
inline constexpr std::size_t kRgbaBytes = kRgbaRowBytes * kScreenHeight;

// Screen lines first..last (inclusive) that changed; none when `first` is above `last`.
struct ChangedLines {
  int first = kScreenHeight;
  int last = -1;
  // True when no line changed.
  bool Empty() const { return first > last; }
  // How many lines first..last are.
  int Count() const { return Empty() ? 0 : last - first + 1; }
};

// Holds what the canvas shows, so that a present converts and sends only what changed.
class Frame {
 public:
  // Brings the RGBA pixels up to date with the display memory and the background colour
  // (CGA 0..15); returns the lines that changed (all of them the first time and after a new
  // background colour).
  ChangedLines Update(std::span<const std::uint8_t, kDisplayBytes> vram, int background_cga);

  // Row-major RGBA, 320x200, opaque.
  std::span<const std::uint8_t, kRgbaBytes> Rgba() const { return rgba_; }

 private:
  void ConvertLine(std::span<const std::uint8_t, kDisplayBytes> vram, int line);

  std::array<std::uint8_t, kRgbaBytes> rgba_{};
  std::array<std::uint8_t, kDisplayBytes> shown_{};
  int shown_background_ = -1;  // nothing shown yet
};

}  // namespace slate::platform::web
