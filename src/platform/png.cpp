// Screen pictures as PNG files, written and read with libpng's simplified interface.
#include "platform/png.h"

#include <png.h>

#include <cstring>

namespace slate::platform {

// Turns the two-bit pixels of display memory into RGB colours and carries RGB pictures to and from
// PNG, in memory or in a file. On the way out a box of pixels is looked up one by one, split into
// red, green and blue bytes and handed to libpng; on the way in libpng's bytes are packed back
// into one 0xRRGGBB number per pixel. Failures come back as an error text beside an empty or false
// result, and no state is kept between calls.
const std::array<std::uint32_t, 16> kCgaColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Only value 0 depends on the background; values 1 to 3 have fixed colours. Both arguments are
// masked, so neither can index outside the table: value 4 counts as 0, and background 17 becomes
// 1, giving 0x0000AA.
std::uint32_t PixelRgb(int value, int background_cga) {
  switch (value & 3) {
    case 0: return kCgaColours[static_cast<std::size_t>(background_cga & 15)];
    case 1: return 0x55FFFF;
    case 2: return 0xFF55FF;
    default: return 0xFFFFFF;
  }
}

// A point off the screen reads as 0, which PixelRgb then shows in the background colour.
int DisplayPixel(std::span<const std::uint8_t, kDisplayBytes> vram, int x, int y) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return 0;
  return (vram[DisplayByteOffset(x, y)] >> DisplayPixelShift(x)) & 3;
}

namespace {

// Golden images are small; a huge picture is a broken or hostile file, not a screen.
constexpr png_uint_32 kMaxSide = 4096;

// libpng leaves its message in the image itself; the returned string is a copy, so it outlives the
// image.
std::string Message(const png_image& image, const char* otherwise) {
  return image.message[0] != '\0' ? image.message : otherwise;
}

// Both corners belong to the box, so x1 == x2 is one pixel wide and kScreenWidth - 1 is the last
// column allowed.
bool OnScreen(int x1, int y1, int x2, int y2) {
  return x1 >= 0 && y1 >= 0 && x2 >= x1 && y2 >= y1 && x2 < kScreenWidth && y2 < kScreenHeight;
}

// Pixels come row by row from the top, left to right. The corners must already have passed
// OnScreen, since the reserved size is worked out from them: 2,5 to 4,6 gives 3 * 2 = 6 pixels.
std::vector<std::uint32_t> ScreenBox(std::span<const std::uint8_t, kDisplayBytes> vram, int background_cga, int x1,
                                     int y1, int x2, int y2) {
  std::vector<std::uint32_t> rgb;
  rgb.reserve(static_cast<std::size_t>((x2 - x1 + 1) * (y2 - y1 + 1)));
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) rgb.push_back(PixelRgb(DisplayPixel(vram, x, y), background_cga));
  }
  return rgb;
}

}  // namespace

PngBytes EncodePngRgb(int width, int height, std::span<const std::uint32_t> rgb) {
  PngBytes out;
  // The exact match of rgb.size() matters: libpng is given only a pointer and a row length, and
  // would read past the end of a shorter buffer.
  if (width < 1 || height < 1 || static_cast<png_uint_32>(width) > kMaxSide ||
      static_cast<png_uint_32>(height) > kMaxSide || rgb.size() != static_cast<std::size_t>(width) * height) {
    out.error = "picture size out of range";
    return out;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(rgb.size() * 3);
  for (std::uint32_t c : rgb) {
    // The top byte of a colour is dropped and red goes first: 0xAA5500 becomes AA, 55, 00.
    bytes.push_back(static_cast<std::uint8_t>(c >> 16));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    bytes.push_back(static_cast<std::uint8_t>(c));
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // The first call measures, the second writes.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, bytes.data(), width * 3, nullptr)) {
    out.bytes.resize(size);
    if (!png_image_write_to_memory(&image, out.bytes.data(), &size, 0, bytes.data(), width * 3, nullptr))
      out.error = Message(image, "cannot encode the picture");
    // The second call sets size to what it really wrote, so the buffer is cut to that.
    out.bytes.resize(size);
  } else {
    out.error = Message(image, "cannot encode the picture");
  }
  png_image_free(&image);
  if (!out.ok()) out.bytes.clear();
  return out;
}

PngBytes EncodeScreenPngBox(std::span<const std::uint8_t, kDisplayBytes> vram, int background_cga, int x1, int y1,
                            int x2, int y2) {
  if (!OnScreen(x1, y1, x2, y2)) return PngBytes{{}, "the box does not lie on the screen"};
  return EncodePngRgb(x2 - x1 + 1, y2 - y1 + 1, ScreenBox(vram, background_cga, x1, y1, x2, y2));
}

RgbPicture DecodePngRgb(std::span<const std::uint8_t> png) {
  RgbPicture out;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    out.error = Message(image, "not a PNG file");
    png_image_free(&image);
    return out;
  }
  // The header alone has been read here, so the limit holds before any pixel memory is taken: at
  // most 4096 * 4096 * 3 bytes, 48 MiB.
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    out.error = "picture size out of range";
    png_image_free(&image);
    return out;
  }
  // Asks libpng to convert whatever the file holds to three bytes a pixel, which the packing loop
  // counts on.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without gaps, so pixel i starts at byte 3 * i. With no
  // background given, transparent parts blend onto the buffer, which starts as zeros: black.
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    out.error = Message(image, "cannot decode the picture");
    png_image_free(&image);
    return out;
  }
  const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
  out.rgb.resize(pixels);
  for (std::size_t i = 0; i < pixels; ++i) {
    out.rgb[i] = (static_cast<std::uint32_t>(bytes[3 * i]) << 16) |
                 (static_cast<std::uint32_t>(bytes[3 * i + 1]) << 8) | bytes[3 * i + 2];
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  png_image_free(&image);
  return out;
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
  // The stride is counted in components, three for each pixel of a row.
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), w * 3, nullptr);
  if (!ok && error) *error = image.message[0] != '\0' ? image.message : "cannot write the file";
  png_image_free(&image);
  return ok != 0;
}

bool WriteScreenPng(const std::string& path, std::span<const std::uint8_t, kDisplayBytes> vram,
                    int background_cga, std::string* error) {
  return WriteScreenPngBox(path, vram, background_cga, 0, 0, kScreenWidth - 1, kScreenHeight - 1, error);
}

// Width, height and rgb must not be null, though error may be; they are written only once decoding
// has succeeded, so a failed read leaves the caller's values as they were.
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
