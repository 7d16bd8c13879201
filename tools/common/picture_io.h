// Shared by the picture, library and paint tools: PNG pixels to the four screen colours and
// back, PNG files read, a picture tool's command line, screen pictures decoded and checked.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/png.h"
#include "platform/machine/platform.h"

namespace slate::tools {

// The pixel value 0..3 whose colour lies nearest to rgb (background: the CGA colour of 0).
int NearestValue(std::uint32_t rgb, int background);

// The pixel value 0..3 whose colour is exactly rgb, or nothing when rgb is none of the four.
std::optional<int> ExactValue(std::uint32_t rgb, int background);

// A picture turned into pixel values 0..3, row by row; how many pixels were not one of the
// four screen colours, and where the first of them lies.
struct ScreenValues {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> values;
  long inexact = 0;
  int first_x = 0;
  int first_y = 0;
  std::uint32_t first_rgb = 0;
};
// Each pixel's exact screen value, or the nearest for a colour that is none of the four.
ScreenValues ToScreenValues(const platform::RgbPicture& picture, int background);

// "N pixels are not one of the four screen colours (the first at X,Y is #RRGGBB)".
std::string DescribeInexact(const ScreenValues& v);

// Sets pixel (x, y) of display memory (all its bits were clear) to value v.
void SetDisplayPixel(std::span<std::uint8_t, platform::kDisplayBytes> vram, int x, int y, int v);

// The sizes of picture a tool takes: exactly the screen's, or any up to it.
enum class PictureSize { kWholeScreen, kUpToScreen };
// The screen values of a PNG file, or nothing after the line that says why it gives none: it
// cannot be read, `size` does not allow its size, or (unless `nearest`) it has colours that are
// not one of the four.
std::optional<ScreenValues> ReadScreenValues(std::string_view tool, const std::string& path, int background,
                                             PictureSize size, bool nearest);

// Says on standard error how many pixels --nearest changed, when it changed any.
void SayNearestTaken(std::string_view tool, long changed);

// A picture tool's command line: its arguments without "--background N" and "--nearest", that
// colour (0 without one), whether other colours may be taken to the nearest screen colour, and
// what is wrong with it.
struct PictureArgs {
  std::vector<std::string> args;
  int background = 0;
  bool nearest = false;
  std::string error;  // empty when nothing is wrong
};
// Reads a picture tool's arguments (after its name): a bad background, an unknown option or no
// command is an error.
PictureArgs ReadPictureArgs(std::vector<std::string> args);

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
