// The bytes of the screen: the 320x200 four-colour display memory and its pixels, as the
// player draws them and as pictures, shots and scripts name them.
#pragma once

#include <cstddef>

namespace slate::platform {

// The 320x200 four-colour display memory: 2 bits a pixel, leftmost pixel in the high bits,
// 80 bytes a row, even rows from offset 0, odd rows from offset 8192.
inline constexpr std::size_t kDisplayBytes = 16384;
inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr std::size_t kDisplayRowBytes = 80;
inline constexpr std::size_t kOddRowsOffset = 8192;

// Where row y of the screen starts in display memory.
inline constexpr std::size_t DisplayRowOffset(int y) {
  return static_cast<std::size_t>(y & 1) * kOddRowsOffset + static_cast<std::size_t>(y >> 1) * kDisplayRowBytes;
}
// The byte that holds pixel (x, y).
inline constexpr std::size_t DisplayByteOffset(int x, int y) {
  return DisplayRowOffset(y) + static_cast<std::size_t>(x >> 2);
}
// The shift of pixel x's two bits in its byte: the leftmost pixel lies in the high bits.
inline constexpr int DisplayPixelShift(int x) { return 6 - 2 * (x & 3); }

// A pixel of the 320x200 screen.
struct ScreenPoint {
  int x = 0;
  int y = 0;
};

}  // namespace slate::platform
