// Screen pictures: display memory layout, the four colours and PNG files.
#include "platform/files/png.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <fstream>
#include <tuple>
#include <vector>

#include "support/rig.h"

namespace slate::platform {
namespace {

using Vram = std::array<std::uint8_t, kDisplayBytes>;

// Sets pixel (x, y) of a display memory to `value`.
void SetPixel(Vram& vram, int x, int y, int value) {
  // Even rows lie from offset 0 and odd rows from 8192, 80 bytes a row and four pixels a byte.
  // Pixel (319, 199) is in byte 8192 + 80 * 99 + 79 = 16191.
  const std::size_t offset = static_cast<std::size_t>((y & 1) * 8192 + 80 * (y / 2) + x / 4);
  // The leftmost pixel of a byte takes the top two bits: x % 4 = 0 shifts by 6, x % 4 = 3 by 0.
  const int shift = 6 - 2 * (x % 4);
  // The two old bits are cleared first, so a pixel can be set again over another value. `value`
  // must be 0 to 3; a larger one would spill into the pixel to the left.
  vram[offset] = static_cast<std::uint8_t>((vram[offset] & ~(3 << shift)) | (value << shift));
}

// The palette is spelled out here as 0xRRGGBB because the next test takes its expected backgrounds
// from kCgaColours itself and would not notice a wrong entry.
TEST(PngTest, CgaColoursAreTheStandardSixteen) {
  const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(kCgaColours[static_cast<std::size_t>(i)], expected[i]) << i;
}

TEST(PngTest, PixelValuesMapToBackgroundCyanMagentaWhite) {
  for (int background = 0; background < 16; ++background) {
    EXPECT_EQ(PixelRgb(0, background), kCgaColours[static_cast<std::size_t>(background)]);
    // Values 1 to 3 are compared with fixed colours inside the loop: changing the background must
    // leave them as they are.
    EXPECT_EQ(PixelRgb(1, background), 0x55FFFFu);
    EXPECT_EQ(PixelRgb(2, background), 0xFF55FFu);
    EXPECT_EQ(PixelRgb(3, background), 0xFFFFFFu);
  }
  // Higher colour numbers by their low two bits; background numbers modulo 16.
  EXPECT_EQ(PixelRgb(14, 0), 0xFF55FFu);
  // 15 has the low bits 11, so it reads as 3, white; 8 has the low bits 00, so it reads as 0 and
  // shows the background, here black.
  EXPECT_EQ(PixelRgb(15, 0), 0xFFFFFFu);
  EXPECT_EQ(PixelRgb(8, 0), 0x000000u);
  // 17 modulo 16 is 1, the blue of the palette.
  EXPECT_EQ(PixelRgb(0, 17), 0x0000AAu);
}

TEST(PngTest, DisplayPixelFollowsTheInterleavedLayout) {
  // The bytes are set by hand and not through SetPixel, so the layout is checked against literal
  // offsets and not against the helper's own formula.
  Vram vram{};
  vram[0] = 0b00011011;         // row 0, pixels 0..3: 0 1 2 3
  vram[8192] = 0b11000000;      // row 1, pixel 0
  vram[80] = 0b00000010;        // row 2, pixel 3
  vram[8192 + 80 * 99 + 79] = 1;  // row 199, pixel 319
  EXPECT_EQ(DisplayPixel(vram, 0, 0), 0);
  EXPECT_EQ(DisplayPixel(vram, 1, 0), 1);
  EXPECT_EQ(DisplayPixel(vram, 2, 0), 2);
  EXPECT_EQ(DisplayPixel(vram, 3, 0), 3);
  EXPECT_EQ(DisplayPixel(vram, 0, 1), 3);
  EXPECT_EQ(DisplayPixel(vram, 3, 2), 2);
  EXPECT_EQ(DisplayPixel(vram, 319, 199), 1);
  // The byte at 16191 holds 00 00 00 01: pixel 319 has the lowest two bits, and its left neighbour
  // 318 stays 0.
  EXPECT_EQ(DisplayPixel(vram, 318, 199), 0);
  // Outside the screen reads as colour 0 instead of outside the memory.
  EXPECT_EQ(DisplayPixel(vram, -1, 0), 0);
  EXPECT_EQ(DisplayPixel(vram, 320, 0), 0);
  EXPECT_EQ(DisplayPixel(vram, 0, 200), 0);
}

TEST(PngTest, WrittenScreenReadsBackPixelForPixel) {
  Vram vram{};
  // A pattern that touches every byte: the colour depends on x and y together.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) SetPixel(vram, x, y, (x + 3 * y) % 4);
  testing::TempDir dir;
  const std::string path = (dir.Path() / "screen.png").string();
  std::string error;
  // Background 0 is written here and must be the one given to PixelRgb in the comparison below.
  ASSERT_TRUE(WriteScreenPng(path, vram, 0, &error)) << error;
  int w = 0, h = 0;
  std::vector<std::uint32_t> rgb;
  ASSERT_TRUE(ReadPngRgb(path, &w, &h, &rgb, &error)) << error;
  ASSERT_EQ(w, 320);
  ASSERT_EQ(h, 200);
  // The loops below index up to 199 * 320 + 319 = 63999, so a result of another size has to end
  // the test here.
  ASSERT_EQ(rgb.size(), 320u * 200u);
  // Wrong pixels are counted and reported once; an expectation for each of the 64000 could bury
  // the log.
  int wrong = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (rgb[static_cast<std::size_t>(y * 320 + x)] != PixelRgb((x + 3 * y) % 4, 0)) ++wrong;
  EXPECT_EQ(wrong, 0);
}

TEST(PngTest, ABoxOfTheScreenIsWrittenAtItsOwnSize) {
  Vram vram{};
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) SetPixel(vram, x, y, (x + 3 * y) % 4);
  testing::TempDir dir;
  const std::string path = (dir.Path() / "box.png").string();
  std::string error;
  // After the background 4 come left, top, right and bottom, both ends included: columns 317 to
  // 319 and rows 198 to 199 make a picture of 3 by 2.
  ASSERT_TRUE(WriteScreenPngBox(path, vram, 4, 317, 198, 319, 199, &error)) << error;
  int w = 0, h = 0;
  std::vector<std::uint32_t> rgb;
  ASSERT_TRUE(ReadPngRgb(path, &w, &h, &rgb, &error)) << error;
  ASSERT_EQ(w, 3);
  ASSERT_EQ(h, 2);
  // The box starts again at (0, 0) in the file, so the pattern is shifted back by 317 and 198. Its
  // first pixel is (317 + 594) % 4 = 3, white; the next is 0 and shows background 4.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(rgb[static_cast<std::size_t>(y * 3 + x)], PixelRgb((317 + x + 3 * (198 + y)) % 4, 4)) << x << "," << y;
  // A box that leaves the screen is refused, not read past the display memory.
  EXPECT_FALSE(WriteScreenPngBox(path, vram, 0, 300, 190, 320, 199, &error));
  // The right edge 4 lies left of the left edge 5, so the box holds no column and is refused
  // although its corners are on the screen.
  EXPECT_FALSE(WriteScreenPngBox(path, vram, 0, 5, 5, 4, 9, &error));
}

TEST(PngTest, BackgroundColourShowsInPixelsOfValueZeroOnly) {
  Vram vram{};
  // Pixels 10 and 11 share a byte with pixel 9, and pixel 12 opens the next one, so the neighbours
  // checked below cover both sides of a byte boundary.
  SetPixel(vram, 10, 10, 1);
  SetPixel(vram, 11, 10, 2);
  SetPixel(vram, 12, 10, 3);
  testing::TempDir dir;
  const std::string path = (dir.Path() / "blue.png").string();
  ASSERT_TRUE(WriteScreenPng(path, vram, 1));
  int w = 0, h = 0;
  std::vector<std::uint32_t> rgb;
  ASSERT_TRUE(ReadPngRgb(path, &w, &h, &rgb));
  EXPECT_EQ(rgb[0], 0x0000AAu);
  // The last pixel of the picture, number 63999, was not drawn either and takes the background.
  EXPECT_EQ(rgb[199 * 320 + 319], 0x0000AAu);
  EXPECT_EQ(rgb[10 * 320 + 9], 0x0000AAu);
  EXPECT_EQ(rgb[10 * 320 + 10], 0x55FFFFu);
  EXPECT_EQ(rgb[10 * 320 + 11], 0xFF55FFu);
  EXPECT_EQ(rgb[10 * 320 + 12], 0xFFFFFFu);
  ASSERT_TRUE(WriteScreenPng(path, vram, 14));  // yellow, overwriting the file
  // The same vector is used again, so the reader has to replace the colours of the first picture
  // and not add to them.
  ASSERT_TRUE(ReadPngRgb(path, &w, &h, &rgb));
  EXPECT_EQ(rgb[0], 0xFFFF55u);
  EXPECT_EQ(rgb[10 * 320 + 10], 0x55FFFFu);
}

TEST(PngTest, UnwritablePathIsAnError) {
  Vram vram{};
  testing::TempDir dir;
  std::string error;
  // The writer does not create missing directories; it fails and gives a reason.
  EXPECT_FALSE(WriteScreenPng((dir.Path() / "missing/dir/x.png").string(), vram, 0, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(WriteScreenPng(dir.Path().string(), vram, 0));  // a directory
}

TEST(PngTest, ReadingRefusesMissingAndBrokenFiles) {
  testing::TempDir dir;
  int w = 0, h = 0;
  std::vector<std::uint32_t> rgb;
  std::string error;
  EXPECT_FALSE(ReadPngRgb((dir.Path() / "none.png").string(), &w, &h, &rgb, &error));
  EXPECT_FALSE(error.empty());
  // The name ends in .png, so the refusal has to come from the content.
  dir.Write("text.png", "this is not a picture");
  EXPECT_FALSE(ReadPngRgb((dir.Path() / "text.png").string(), &w, &h, &rgb, &error));
  // A real PNG cut in the middle of its data.
  Vram vram{};
  vram[100] = 0x5A;
  const std::string whole = (dir.Path() / "whole.png").string();
  ASSERT_TRUE(WriteScreenPng(whole, vram, 0));
  std::ifstream in(whole, std::ios::binary);
  // The file is read in binary and in full; a text mode that translates line ends would damage the
  // copy before it is cut.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  dir.Write("cut.png", std::string_view(bytes).substr(0, bytes.size() / 2));
  EXPECT_FALSE(ReadPngRgb((dir.Path() / "cut.png").string(), &w, &h, &rgb, &error));
}

}  // namespace
}  // namespace slate::platform

namespace slate::platform {
namespace {

// The icons keep their transparent pixels: what is written with alpha reads back with it.
TEST(PngTest, PixelsWithAlphaKeepItAndWrongSizesAreRefused) {
  // Two pixels of four bytes: an opaque cyan one, then a wholly transparent one.
  const std::vector<std::uint8_t> rgba = {0x55, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  const PngBytes png = EncodePngRgba(2, 1, rgba);
  ASSERT_TRUE(png.ok()) << png.error;
  // libpng is called directly here, since ReadPngRgb gives colours without alpha.
  png_image image;
  // libpng wants the structure zeroed and its version set before reading begins.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.bytes.data(), png.bytes.size()));
  // The format is chosen after the header is read, which fills in the file's own, and before
  // PNG_IMAGE_SIZE, which computes the buffer from it: 2 * 1 * 4 = 8 bytes.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> back(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
  EXPECT_EQ(image.width, 2u);
  EXPECT_EQ(back, rgba);
  // The byte count must be width * height * 4: 2x1 needs 8 and gets 7, 3x1 needs 12 and gets 8,
  // 1x1 needs 4 and gets 3. For 0x0 the count fits, but a picture without pixels is refused too.
  for (const auto& [width, height, bytes] : {std::tuple{2, 1, 7}, {3, 1, 8}, {0, 0, 0}, {1, 1, 3}})
    EXPECT_FALSE(EncodePngRgba(width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(bytes))).ok())
        << width << "x" << height << " from " << bytes << " bytes";
}

}  // namespace
}  // namespace slate::platform
