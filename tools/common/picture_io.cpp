// PNG colours and screen values, the background option, and ".SCR" files decoded with the
// player's own run-length reader.
#include "common/picture_io.h"

#include <algorithm>
#include <cstdio>

#include "common/tool_io.h"
#include "defs/lines.h"
#include "gfx/packed.h"
#include "lang/words.h"

namespace slate::tools {

using lang::Tr;
using lang::TrN;

namespace {

// Turns PNG pixels into the four screen values, reads the options that picture tools share and
// unpacks stored screen pictures. ReadScreenValues is the main path: it reads the PNG, checks its
// size, lets ToScreenValues map the pixels through ExactValue and NearestValue, and refuses
// inexact colours unless the caller allows them. The background takes part in every colour match,
// so one picture needs the same background throughout. ReadScreenValues says its failures on
// standard error, while ReadPictureArgs and DecodeScreenFile hand theirs back in an error field
// that the caller must check.
constexpr int kScreenValues = 4;
constexpr int kCgaColourCount = 16;
constexpr std::uint32_t kRgbMask = 0xFFFFFF;

// Sum of the squared differences of red, green and blue; no root is taken because only the order
// of distances matters. From 000000 to 0000FF it is 255 * 255 = 65025.
long ColourDistance(std::uint32_t a, std::uint32_t b) {
  long d = 0;
  for (int shift : {16, 8, 0}) {
    const long delta = static_cast<long>((a >> shift) & 255) - static_cast<long>((b >> shift) & 255);
    d += delta * delta;
  }
  return d;
}

// Takes "--background N" (a CGA colour 0..15) out of the arguments; the colour (0 when the
// option is not there), or nothing when its value is missing or bad.
std::optional<int> TakeBackground(std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--background") continue;
    std::int32_t value = -1;
    if (i + 1 >= args.size() || !defs::ParseNumber(args[i + 1], value) || value < 0 || value >= kCgaColourCount)
      return std::nullopt;
    // Removes the option and its value, and only the first such pair: a second "--background"
    // stays and ReadPictureArgs reports it as an unknown option.
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    return value;
  }
  return 0;
}

// Takes a flag out of the arguments; whether it was there.
bool TakeFlag(std::vector<std::string>& args, const std::string& flag) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != flag) continue;
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
}

// The pixels of a PNG file; nothing, after saying why on standard error as `tool`, when it
// cannot be read or is no PNG.
std::optional<platform::RgbPicture> ReadPng(std::string_view tool, const std::string& path) {
  const auto file = ReadInput(tool, path);
  if (!file) return std::nullopt;
  platform::RgbPicture png = platform::DecodePngRgb(*file);
  if (!png.ok()) {
    SayError(tool, path + ": " + png.error);
    return std::nullopt;
  }
  return png;
}

}  // namespace

int NearestValue(std::uint32_t rgb, int background) {
  int best = 0;
  long best_d = -1;
  for (int v = 0; v < kScreenValues; ++v) {
    const long d = ColourDistance(rgb, platform::PixelRgb(v, background));
    // The strict comparison gives a tie to the lower value; best_d below 0 means that nothing has
    // been compared yet.
    if (best_d < 0 || d < best_d) {
      best_d = d;
      best = v;
    }
  }
  return best;
}

std::optional<int> ExactValue(std::uint32_t rgb, int background) {
  for (int v = 0; v < kScreenValues; ++v) {
    // If the background has the same colour as another value, the lower value is the one returned.
    if (platform::PixelRgb(v, background) == (rgb & kRgbMask)) return v;
  }
  return std::nullopt;
}

ScreenValues ToScreenValues(const platform::RgbPicture& picture, int background) {
  ScreenValues out;
  out.width = picture.width;
  out.height = picture.height;
  out.values.reserve(picture.rgb.size());
  for (std::size_t i = 0; i < picture.rgb.size(); ++i) {
    const std::uint32_t c = picture.rgb[i] & kRgbMask;
    const auto exact = ExactValue(c, background);
    // The count goes up only for inexact pixels, as && skips it otherwise, and the old count of 0
    // marks the first one, whose place and colour are kept.
    if (!exact && out.inexact++ == 0) {
      // Pixels lie row by row: in a picture 320 wide, i = 645 is x = 5, y = 2.
      out.first_x = static_cast<int>(i % static_cast<std::size_t>(picture.width));
      out.first_y = static_cast<int>(i / static_cast<std::size_t>(picture.width));
      out.first_rgb = c;
    }
    out.values.push_back(static_cast<std::uint8_t>(exact.value_or(NearestValue(c, background))));
  }
  return out;
}

std::string DescribeInexact(const ScreenValues& v) {
  char rgb[8];
  // Six digits and the closing zero fit the 8 bytes because ToScreenValues masks first_rgb to 24
  // bits.
  std::snprintf(rgb, sizeof rgb, "%06X", static_cast<unsigned>(v.first_rgb));
  return TrN("%d pixel is not one of the four screen colours (the first at %d,%d is #%s)",
             "%d pixels are not one of the four screen colours (the first at %d,%d is #%s)",
             static_cast<unsigned long>(v.inexact), v.first_x, v.first_y, rgb);
}

void SetDisplayPixel(std::span<std::uint8_t, platform::kDisplayBytes> vram, int x, int y, int v) {
  const std::size_t offset = platform::DisplayByteOffset(x, y);
  // ORs the value in without clearing first, so a pixel may be set only once: 2 over an earlier 1
  // would give 3.
  vram[offset] = static_cast<std::uint8_t>(vram[offset] | (v << platform::DisplayPixelShift(x)));
}

std::optional<ScreenValues> ReadScreenValues(std::string_view tool, const std::string& path, int background,
                                             PictureSize size, bool nearest) {
  const auto png = ReadPng(tool, path);
  if (!png) return std::nullopt;
  const bool whole = png->width == platform::kScreenWidth && png->height == platform::kScreenHeight;
  const bool within = png->width <= platform::kScreenWidth && png->height <= platform::kScreenHeight;
  // A 320x100 picture passes as kUpToScreen but not as kWholeScreen, which needs both sides equal.
  if (size == PictureSize::kWholeScreen ? !whole : !within) {
    const std::string screen = std::to_string(platform::kScreenWidth) + "x" + std::to_string(platform::kScreenHeight);
    SayError(tool, size == PictureSize::kWholeScreen
                       ? Tr("%s: is %dx%d; a screen picture is %s", path, png->width, png->height, screen)
                       : Tr("%s: is %dx%d; an image is at most %s", path, png->width, png->height, screen));
    return std::nullopt;
  }
  ScreenValues values = ToScreenValues(*png, background);
  // The values already hold the nearest colours at this point; `nearest` only decides whether they
  // are accepted. `inexact` stays in the result, so a caller can still report the count.
  if (values.inexact > 0 && !nearest) {
    SayError(tool, Tr("%s: %s; --nearest takes the nearest", path, DescribeInexact(values)));
    return std::nullopt;
  }
  return values;
}

PictureArgs ReadPictureArgs(std::vector<std::string> args) {
  PictureArgs out;
  // The known options are taken out first, so that whatever still starts with '-' is an unknown
  // one.
  const auto background = TakeBackground(args);
  out.nearest = TakeFlag(args, "--nearest");
  if (!background) out.error = Tr("--background takes a CGA colour 0..15");
  for (const std::string& arg : args) {
    // Keeps the first error only, so the "--background" that a bad value leaves in `args` does not
    // replace the message about it. A lone "-" counts as an ordinary argument.
    if (out.error.empty() && arg.size() > 1 && arg[0] == '-') out.error = Tr("unknown option %s", arg);
  }
  if (out.error.empty() && args.empty()) out.error = Tr("no command given");
  out.background = background.value_or(0);
  out.args = std::move(args);
  return out;
}

// Decodes one byte past display memory, so that a stream giving more than that is told.
ScreenFile DecodeScreenFile(std::span<const std::uint8_t> file) {
  ScreenFile out;
  gfx::PackedInput in;
  in.buffer.assign(file.begin(), file.end());
  in.open = true;
  std::array<std::uint8_t, platform::kDisplayBytes + 1> decoded{};
  const std::size_t produced = gfx::UnpackInto(in, decoded);
  // A cut run is tested first, because such a stream may also be too short and would then get the
  // less exact message. Bytes between the picture's size and the size of display memory are
  // accepted but not copied. `vram` is filled even when there is an error.
  if (in.cut_run) {
    out.error = Tr("not a run-length stream: it ends inside a run");
  } else if (produced < gfx::kScreenImageBytes) {
    out.error = Tr("ends after %d of the %d bytes of a screen picture", produced, gfx::kScreenImageBytes);
  } else if (produced > platform::kDisplayBytes || in.position < in.buffer.size()) {
    out.error = Tr("holds data beyond the screen picture (more than the %d bytes of display memory)",
                   platform::kDisplayBytes);
  }
  // The player puts only the picture's bytes into display memory.
  std::copy_n(decoded.begin(), gfx::kScreenImageBytes, out.vram.begin());
  return out;
}

void SayNearestTaken(std::string_view tool, long changed) {
  if (changed > 0) SayError(tool, Tr("%d pixels took the nearest screen colour", changed));
}

}  // namespace slate::tools
