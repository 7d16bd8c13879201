// Screen pictures as PNG files, made and read in memory with libpng's simplified interface.
#include "platform/files/png.h"

#include <png.h>

#include <cstring>
#include <utility>

#include "lang/words.h"
#include "platform/files/exit.h"
#include "platform/files/input_file.h"
#include "platform/files/output_file.h"
#include "platform/files/shot_target.h"

namespace slate::platform {

using lang::Tr;

// The index is the CGA colour number. PixelRgb's three fixed colours are entries 11, 13 and 15 of
// this table, written out there as literals, so a change here does not reach them.
const std::array<std::uint32_t, 16> kCgaColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Only pixel value 0 depends on the background; the other three are fixed. The masks fold any int
// into range before the table is read: value 5 counts as 1, and background 17 picks entry 1,
// 0x0000AA.
std::uint32_t PixelRgb(int value, int background_cga) {
  switch (value & 3) {
    case 0: return kCgaColours[static_cast<std::size_t>(background_cga & 15)];
    case 1: return 0x55FFFF;
    case 2: return 0xFF55FF;
    default: return 0xFFFFFF;
  }
}

// A point off the screen reads as pixel value 0, the background, and the test comes first so that
// no byte offset is worked out from such a point. A pixel is two bits, moved down to the bottom of
// its byte and masked.
int DisplayPixel(std::span<const std::uint8_t, kDisplayBytes> vram, int x, int y) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return 0;
  return (vram[DisplayByteOffset(x, y)] >> DisplayPixelShift(x)) & 3;
}

namespace {

// Golden images are small; a huge picture is a broken or hostile file, not a screen.
constexpr png_uint_32 kMaxSide = 4096;
// Far more than a PNG of the largest picture taken ever needs.
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// libpng's reason, which it words in English alone: said under English, and our own words,
// `otherwise`, in every other language.
std::string Message(const png_image& image, const std::string& otherwise) {
  // An empty libpng message falls back to `otherwise` even under English. The result types treat
  // an empty error as success, so a failure must never come out of here without words.
  const bool english = lang::CurrentLanguage() == lang::Language::kEnglish;
  return english && image.message[0] != '\0' ? image.message : otherwise;
}

// With x1 >= 0, x2 >= x1 and x2 below the width, both columns are bounded, and the rows likewise.
// Equal corners pass: they are a box of one pixel.
bool OnScreen(int x1, int y1, int x2, int y2) {
  return x1 >= 0 && y1 >= 0 && x2 >= x1 && y2 >= y1 && x2 < kScreenWidth && y2 < kScreenHeight;
}

std::vector<std::uint32_t> ScreenBox(std::span<const std::uint8_t, kDisplayBytes> vram, int background_cga, int x1,
                                     int y1, int x2, int y2) {
  std::vector<std::uint32_t> rgb;
  // The corners are included, hence the + 1: columns 0 to 319 are 320 pixels. The caller has
  // passed the box through OnScreen, so neither factor is below 1.
  rgb.reserve(static_cast<std::size_t>((x2 - x1 + 1) * (y2 - y1 + 1)));
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) rgb.push_back(PixelRgb(DisplayPixel(vram, x, y), background_cga));
  }
  return rgb;
}

}  // namespace

namespace {

// The PNG file of `samples`, rows of `width` pixels of `channels` bytes in libpng's `format`.
PngBytes EncodeSamples(int width, int height, png_uint_32 format, int channels, std::span<const std::uint8_t> samples) {
  PngBytes out;
  png_image image;
  // libpng wants the structure zeroed, with its version set, before the first call; a stray
  // `opaque` pointer would be taken for its own state.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  png_alloc_size_t size = 0;
  // The stride is positive, so the first row of `samples` is the top of the picture. Rows are
  // packed without padding: 320 RGB pixels take 960 bytes.
  const int row_bytes = width * channels;
  // The first call measures, the second writes.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, samples.data(), row_bytes, nullptr)) {
    out.bytes.resize(size);
    if (!png_image_write_to_memory(&image, out.bytes.data(), &size, 0, samples.data(), row_bytes, nullptr))
      out.error = Message(image, Tr("cannot encode the picture"));
    // The second call sets `size` to the bytes it really wrote, so the buffer is cut to that
    // length.
    out.bytes.resize(size);
  } else {
    out.error = Message(image, Tr("cannot encode the picture"));
  }
  png_image_free(&image);
  // A failed second call may leave part of a file in the buffer; clearing it keeps the rule that
  // an error comes with no bytes.
  if (!out.ok()) out.bytes.clear();
  return out;
}

// Whether a picture of `width` x `height` with `pixels` pixels can be written.
bool SizeInRange(int width, int height, std::size_t pixels) {
  // The signs are tested before the casts, which would turn a negative side into a huge one. The
  // pixel count must match exactly because libpng is given no length for the samples and reads
  // width times height of them.
  return width >= 1 && height >= 1 && static_cast<png_uint_32>(width) <= kMaxSide &&
         static_cast<png_uint_32>(height) <= kMaxSide && pixels == static_cast<std::size_t>(width) * height;
}

}  // namespace

PngBytes EncodePngRgb(int width, int height, std::span<const std::uint32_t> rgb) {
  if (!SizeInRange(width, height, rgb.size())) return PngBytes{{}, Tr("picture size out of range")};
  std::vector<std::uint8_t> bytes;
  bytes.reserve(rgb.size() * 3);
  // The bytes go out in the order red, green, blue: 0xAA5500 becomes AA, 55, 00. Bits above the
  // low 24 are dropped.
  for (std::uint32_t c : rgb) {
    bytes.push_back(static_cast<std::uint8_t>(c >> 16));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    bytes.push_back(static_cast<std::uint8_t>(c));
  }
  return EncodeSamples(width, height, PNG_FORMAT_RGB, 3, bytes);
}

PngBytes EncodePngRgba(int width, int height, std::span<const std::uint8_t> rgba) {
  // The remainder is tested first because the division rounds down: 7 bytes would otherwise pass
  // as one whole pixel.
  if (rgba.size() % 4 != 0 || !SizeInRange(width, height, rgba.size() / 4)) return PngBytes{{}, Tr("picture size out of range")};
  return EncodeSamples(width, height, PNG_FORMAT_RGBA, 4, rgba);
}

PngBytes EncodeScreenPngBox(std::span<const std::uint8_t, kDisplayBytes> vram, int background_cga, int x1, int y1,
                            int x2, int y2) {
  // This must come before ScreenBox, which takes its box as valid. The box (10, 20)-(12, 21) then
  // gives a picture of 3 by 2.
  if (!OnScreen(x1, y1, x2, y2)) return PngBytes{{}, Tr("the box does not lie on the screen")};
  return EncodePngRgb(x2 - x1 + 1, y2 - y1 + 1, ScreenBox(vram, background_cga, x1, y1, x2, y2));
}

RgbPicture DecodePngRgb(std::span<const std::uint8_t> png) {
  RgbPicture out;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    out.error = Message(image, Tr("not a PNG file"));
    png_image_free(&image);
    return out;
  }
  // Only the header has been read so far, so the sides are bounded before the pixel buffer is
  // allocated; at 4096 by 4096 it takes 50,331,648 bytes.
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    out.error = Tr("picture size out of range");
    png_image_free(&image);
    return out;
  }
  // Set before PNG_IMAGE_SIZE, which works from the format. It also makes libpng convert whatever
  // the file holds to three bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    out.error = Message(image, Tr("cannot decode the picture"));
    png_image_free(&image);
    return out;
  }
  const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
  out.rgb.resize(pixels);
  for (std::size_t i = 0; i < pixels; ++i) {
    out.rgb[i] = (static_cast<std::uint32_t>(bytes[3 * i]) << 16) |
                 (static_cast<std::uint32_t>(bytes[3 * i + 1]) << 8) | bytes[3 * i + 2];
  }
  // The sides are filled in only here, so a failed decode returns 0 by 0 with no pixels.
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  png_image_free(&image);
  return out;
}

// The file is written whole through a temporary file beside it, like every file written; the
// error names the file.
bool WriteScreenPngBox(const std::string& path, std::span<const std::uint8_t, kDisplayBytes> vram,
                       int background_cga, int x1, int y1, int x2, int y2, std::string* error) {
  const PngBytes png = EncodeScreenPngBox(vram, background_cga, x1, y1, x2, y2);
  if (!png.ok()) {
    // The encoder knows no path, so its error gets the name here; WriteOutputFile's reason already
    // has it.
    if (error) *error = path + ": " + png.error;
    return false;
  }
  const WriteResult written = WriteOutputFile(path, png.bytes);
  if (!written.ok() && error) *error = written.reason;
  return written.ok();
}

void WriteScriptShot(const std::string& file, std::span<const std::uint8_t, kDisplayBytes> vram, int background_cga) {
  if (const auto problem = ShotTargetProblem(file))
    throw ProgramExit{ExitStatus::kOutputFailed, Tr("cannot write the shot %s", file + ": " + *problem)};
  // `why` names the file already, unlike the problem above, so it is not prefixed again.
  std::string why;
  if (!WriteScreenPng(file, vram, background_cga, &why))
    throw ProgramExit{ExitStatus::kOutputFailed, Tr("cannot write the shot %s", why)};
}

bool WriteScreenPng(const std::string& path, std::span<const std::uint8_t, kDisplayBytes> vram,
                    int background_cga, std::string* error) {
  return WriteScreenPngBox(path, vram, background_cga, 0, 0, kScreenWidth - 1, kScreenHeight - 1, error);
}

bool ReadPngRgb(const std::string& path, int* width, int* height, std::vector<std::uint32_t>* rgb,
                std::string* error) {
  const InputResult file = ReadInputFile(path, kMaxFileBytes);
  // A failed read is turned into a picture with an error, so both kinds of failure leave through
  // one branch and the outputs are set only on success.
  RgbPicture picture = file.ok() ? DecodePngRgb(file.bytes) : RgbPicture{0, 0, {}, file.reason};
  if (!picture.ok()) {
    if (error) *error = picture.error;
    return false;
  }
  *width = picture.width;
  *height = picture.height;
  *rgb = std::move(picture.rgb);
  return true;
}

}  // namespace slate::platform
