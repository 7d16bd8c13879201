// Placeholder bodies until this file is written.
#include "platform/png.h"

namespace slate::platform {

const std::array<std::uint32_t, 16> kCgaColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

std::uint32_t PixelRgb(int value, int background_cga) {
  switch (value & 3) {
    case 0: return kCgaColours[static_cast<std::size_t>(background_cga & 15)];
    case 1: return 0x55FFFF;
    case 2: return 0xFF55FF;
    default: return 0xFFFFFF;
  }
}

int DisplayPixel(std::span<const std::uint8_t, kDisplayBytes> vram, int x, int y) {
  const std::size_t offset = static_cast<std::size_t>((y & 1) * 8192 + 80 * (y / 2) + x / 4);
  return (vram[offset] >> (6 - 2 * (x % 4))) & 3;
}

bool WriteScreenPng(const std::string&, std::span<const std::uint8_t, kDisplayBytes>, int, std::string* error) {
  if (error) *error = "not written yet";
  return false;
}

bool ReadPngRgb(const std::string&, int*, int*, std::vector<std::uint32_t>*, std::string* error) {
  if (error) *error = "not written yet";
  return false;
}

}  // namespace slate::platform
