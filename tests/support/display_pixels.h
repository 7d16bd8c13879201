// Writing single pixels straight into display memory, for tests that draw without a player.
#pragma once

#include <cstdint>
#include <span>

#include "platform/files/display_memory.h"

namespace slate::testing {

// Sets pixel (x, y) of `vram` to value 0..3, its neighbours in the byte left as they were.
inline void SetDisplayPixel(std::span<std::uint8_t, platform::kDisplayBytes> vram, int x, int y, int value) {
  std::uint8_t& byte = vram[platform::DisplayByteOffset(x, y)];
  const int shift = platform::DisplayPixelShift(x);
  byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | ((value & 3) << shift));
}

}  // namespace slate::testing
