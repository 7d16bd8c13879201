// Shared by the picture, library and paint tools: PNG pixels to the four screen colours and
// back, the background option, screen pictures decoded and checked.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/png.h"

namespace slate::tools {

// The pixel value 0..3 whose colour lies nearest to rgb (background: the CGA colour of 0).
int NearestValue(std::uint32_t rgb, int background);

// The pixel value 0..3 whose colour is exactly rgb, or nothing when rgb is none of the four.
std::optional<int> ExactValue(std::uint32_t rgb, int background);

// A picture turned into pixel values 0..3, row by row; how many pixels were not one of the
// four screen colours, and where the first of them lies.
struct ScreenValues {
  std::vector<std::uint8_t> values;
  long inexact = 0;
  int first_x = 0;
  int first_y = 0;
  std::uint32_t first_rgb = 0;
};
ScreenValues ToScreenValues(const platform::RgbPicture& picture, int background);

// "N pixels are not one of the four screen colours (the first at X,Y is #RRGGBB)".
std::string DescribeInexact(const ScreenValues& v);

// Sets pixel (x, y) of display memory (all its bits were clear) to value v.
void SetDisplayPixel(std::span<std::uint8_t, platform::kDisplayBytes> vram, int x, int y, int v);

// Takes "--background N" (a CGA colour 0..15) out of the arguments; the colour (0 when the
// option is not there), or nothing when its value is missing or bad.
std::optional<int> TakeBackground(std::vector<std::string>& args);
// Takes a flag out of the arguments; whether it was there.
bool TakeFlag(std::vector<std::string>& args, const std::string& flag);

// A screen picture decoded from a ".SCR" file, or why the file is not one.
struct ScreenFile {
  std::array<std::uint8_t, platform::kDisplayBytes> vram{};
  std::string error;

  bool ok() const { return error.empty(); }
};
// Decodes a ".SCR" file: its stream must give the whole picture and at most the rest of display
// memory, and must not end inside a run.
ScreenFile DecodeScreenFile(std::span<const std::uint8_t> file);

}  // namespace slate::tools
