// Screen pictures as PNG files, written and read with libpng's simplified interface.
#include "platform/png.h"

#include <png.h>

#include <cstring>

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
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return 0;
  return (vram[DisplayByteOffset(x, y)] >> DisplayPixelShift(x)) & 3;
}

bool WriteScreenPngBox(const std::string& path, std::span<const std::uint8_t, kDisplayBytes> vram,
                       int background_cga, int x1, int y1, int x2, int y2, std::string* error) {
  if (x1 < 0 || y1 < 0 || x2 < x1 || y2 < y1 || x2 >= kScreenWidth || y2 >= kScreenHeight) {
    if (error) *error = "the box does not lie on the screen";
    return false;
  }
  const int w = x2 - x1 + 1;
  const int h = y2 - y1 + 1;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w * h * 3));
  std::size_t at = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const std::uint32_t colour = PixelRgb(DisplayPixel(vram, x, y), background_cga);
      rgb[at++] = static_cast<std::uint8_t>(colour >> 16);
      rgb[at++] = static_cast<std::uint8_t>(colour >> 8);
      rgb[at++] = static_cast<std::uint8_t>(colour);
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGB;
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), w * 3, nullptr);
  if (!ok && error) *error = image.message[0] != '\0' ? image.message : "cannot write the file";
  png_image_free(&image);
  return ok != 0;
}

bool WriteScreenPng(const std::string& path, std::span<const std::uint8_t, kDisplayBytes> vram,
                    int background_cga, std::string* error) {
  return WriteScreenPngBox(path, vram, background_cga, 0, 0, kScreenWidth - 1, kScreenHeight - 1, error);
}

bool ReadPngRgb(const std::string& path, int* width, int* height, std::vector<std::uint32_t>* rgb,
                std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    if (error) *error = image.message[0] != '\0' ? image.message : "cannot read the file";
    png_image_free(&image);
    return false;
  }
  // Golden images are small; a huge picture is a broken or hostile file, not a screen.
  constexpr png_uint_32 kMaxSide = 4096;
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    if (error) *error = "picture size out of range";
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    if (error) *error = image.message[0] != '\0' ? image.message : "cannot decode the file";
    png_image_free(&image);
    return false;
  }
  const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
  rgb->assign(pixels, 0);
  for (std::size_t i = 0; i < pixels; ++i) {
    (*rgb)[i] = (static_cast<std::uint32_t>(bytes[3 * i]) << 16) |
                (static_cast<std::uint32_t>(bytes[3 * i + 1]) << 8) | bytes[3 * i + 2];
  }
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  png_image_free(&image);
  return true;
}

}  // namespace slate::platform
