// Screen pictures as PNG files, in the colours of the headless contract.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files/display_memory.h"

namespace slate::platform {

// The sixteen standard CGA colours as 0xRRGGBB.
extern const std::array<std::uint32_t, 16> kCgaColours;

// The RGB colour of pixel value 0..3, given the background colour (CGA 0..15).
std::uint32_t PixelRgb(int value, int background_cga);

// Pixel value 0..3 at (x, y) of the display memory.
int DisplayPixel(std::span<const std::uint8_t, kDisplayBytes> vram, int x, int y);

// Writes a 320x200 PNG of the display memory. Returns false (and sets `error`, one line that
// names the file) on failure.
bool WriteScreenPng(const std::string& path, std::span<const std::uint8_t, kDisplayBytes> vram,
                    int background_cga, std::string* error = nullptr);

// A script's shot line, as every backend takes it: the screen written to `file`, or the run
// ended by ProgramExit with the output failure's status and the line that says why (also when
// the shot may not be written there: shot_target.h).
void WriteScriptShot(const std::string& file, std::span<const std::uint8_t, kDisplayBytes> vram, int background_cga);

// Writes the box (x1, y1)-(x2, y2) of the screen, corners included, as a PNG of that size.
bool WriteScreenPngBox(const std::string& path, std::span<const std::uint8_t, kDisplayBytes> vram,
                       int background_cga, int x1, int y1, int x2, int y2, std::string* error = nullptr);

// A picture as 0xRRGGBB pixels, row by row; `error` says why there is none.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;
  std::string error;

  bool ok() const { return error.empty(); }
};

// PNG file bytes, or why they could not be made.
struct PngBytes {
  std::vector<std::uint8_t> bytes;
  std::string error;

  bool ok() const { return error.empty(); }
};

// The PNG file of a picture of 0xRRGGBB pixels, row by row.
PngBytes EncodePngRgb(int width, int height, std::span<const std::uint32_t> rgb);
// The PNG file of a picture of red, green, blue and alpha bytes, pixel by pixel, row by row.
PngBytes EncodePngRgba(int width, int height, std::span<const std::uint8_t> rgba);
// The PNG file of the box (x1, y1)-(x2, y2) of the screen, corners included.
PngBytes EncodeScreenPngBox(std::span<const std::uint8_t, kDisplayBytes> vram, int background_cga, int x1, int y1,
                            int x2, int y2);
// The pixels of PNG file bytes; pictures wider or taller than 4096 are refused.
RgbPicture DecodePngRgb(std::span<const std::uint8_t> png);

// Reads a PNG written by WriteScreenPng back into RGB pixels (row-major, 320x200).
bool ReadPngRgb(const std::string& path, int* width, int* height, std::vector<std::uint32_t>* rgb,
                std::string* error = nullptr);

}  // namespace slate::platform
