// slate-pic: converts full-screen pictures between the lessons' ".SCR" files and PNG.
#include <cstdio>
#include <string>
#include <vector>

#include "common/picture_io.h"
#include "common/status.h"
#include "common/tool_io.h"
#include "gfx/packed.h"
#include "platform/platform.h"
#include "platform/png.h"

namespace {

using slate::platform::kDisplayBytes;
using slate::platform::kScreenHeight;
using slate::platform::kScreenWidth;
using slate::tools::kStatusBadCommandLine;
using slate::tools::kStatusClean;
using slate::tools::kStatusProblems;
using slate::tools::SayError;

constexpr const char* kTool = "slate-pic";

constexpr const char* kHelp =
    "usage: slate-pic to-png IN.SCR OUT.png [--background N]\n"
    "       slate-pic to-scr IN.png OUT.SCR [--background N] [--nearest]\n"
    "       slate-pic info IN.SCR\n"
    "\n"
    "A .SCR file is a full-screen picture as the player shows it: a run-length stream (byte D3h,\n"
    "then a count and a value, for a run; any other byte stands for itself) whose first 16382\n"
    "bytes are the display memory of the 320x200 four-colour screen. A file that ends before\n"
    "the whole picture, ends inside a run, or gives more than the 16384 bytes of display memory\n"
    "is not a screen picture: to-png and info refuse it.\n"
    "\n"
    "The four screen colours in PNG: 0 the background (black, or the CGA colour 0..15 that\n"
    "--background gives), 1 #55FFFF, 2 #FF55FF, 3 #FFFFFF. A PNG for to-scr must be 320x200\n"
    "and use only those colours; --nearest takes every other colour to the nearest of the four\n"
    "and says how many pixels changed. OUT.png may be \"-\" for standard output.\n"
    "\n"
    "exit status: 0 done, 1 the input is wrong or an output cannot be written,\n"
    "64 bad command line (or an output that is a directory, device, FIFO or symbolic link).\n";

int BadCommandLine(const std::string& what) {
  SayError(kTool, what + " (see slate-pic --help)");
  return kStatusBadCommandLine;
}

int ToPng(const std::string& in_path, const std::string& out_path, int background) {
  const auto dash = slate::platform::DashTarget::kStandardOutput;
  if (!slate::tools::OutputAllowed(kTool, out_path, dash)) return kStatusBadCommandLine;
  const auto file = slate::tools::ReadInput(kTool, in_path);
  if (!file) return kStatusProblems;
  const slate::tools::ScreenFile picture = slate::tools::DecodeScreenFile(*file);
  if (!picture.ok()) {
    SayError(kTool, in_path + ": " + picture.error);
    return kStatusProblems;
  }
  const auto png = slate::platform::EncodeScreenPngBox(picture.vram, background, 0, 0, kScreenWidth - 1,
                                                       kScreenHeight - 1);
  if (!png.ok()) {
    SayError(kTool, out_path + ": " + png.error);
    return kStatusProblems;
  }
  return slate::tools::WriteOutput(kTool, out_path, png.bytes, dash);
}

int ToScr(const std::string& in_path, const std::string& out_path, int background, bool nearest) {
  if (!slate::tools::OutputAllowed(kTool, out_path)) return kStatusBadCommandLine;
  const auto file = slate::tools::ReadInput(kTool, in_path);
  if (!file) return kStatusProblems;
  const slate::platform::RgbPicture png = slate::platform::DecodePngRgb(*file);
  if (!png.ok()) {
    SayError(kTool, in_path + ": " + png.error);
    return kStatusProblems;
  }
  if (png.width != kScreenWidth || png.height != kScreenHeight) {
    SayError(kTool, in_path + ": is " + std::to_string(png.width) + "x" + std::to_string(png.height) +
                        "; a screen picture is " + std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight));
    return kStatusProblems;
  }
  const slate::tools::ScreenValues values = slate::tools::ToScreenValues(png, background);
  if (values.inexact > 0 && !nearest) {
    SayError(kTool, in_path + ": " + slate::tools::DescribeInexact(values) + "; --nearest takes the nearest");
    return kStatusProblems;
  }
  std::array<std::uint8_t, kDisplayBytes> vram{};
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x)
      slate::tools::SetDisplayPixel(vram, x, y, values.values[static_cast<std::size_t>(y * kScreenWidth + x)]);
  }
  const auto packed =
      slate::gfx::PackBytes(std::span<const std::uint8_t>(vram.data(), slate::gfx::kScreenImageBytes));
  const int status = slate::tools::WriteOutput(kTool, out_path, packed);
  if (status != kStatusClean) return status;
  if (values.inexact > 0)
    std::fprintf(stderr, "%s: %ld pixels took the nearest screen colour\n", kTool, values.inexact);
  std::fprintf(stderr, "%s: %s: %zu bytes\n", kTool, out_path.c_str(), packed.size());
  return kStatusClean;
}

int Info(const std::string& in_path) {
  const auto file = slate::tools::ReadInput(kTool, in_path);
  if (!file) return kStatusProblems;
  const slate::tools::ScreenFile picture = slate::tools::DecodeScreenFile(*file);
  if (!picture.ok()) {
    SayError(kTool, in_path + ": " + picture.error);
    return kStatusProblems;
  }
  std::printf("%s: a screen picture, %zu bytes compressed\n", in_path.c_str(), file->size());
  return kStatusClean;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  if (!a.empty() && (a[0] == "--help" || a[0] == "-h")) {
    std::fputs(kHelp, stdout);
    return kStatusClean;
  }
  const auto background = slate::tools::TakeBackground(a);
  if (!background) return BadCommandLine("--background takes a CGA colour 0..15");
  const bool nearest = slate::tools::TakeFlag(a, "--nearest");
  for (const std::string& arg : a) {
    if (arg.size() > 1 && arg[0] == '-') return BadCommandLine("unknown option " + arg);
  }
  if (a.empty()) return BadCommandLine("no command given");
  if (nearest && a[0] != "to-scr") return BadCommandLine("--nearest belongs to to-scr");
  if (a[0] == "to-png" && a.size() == 3) return ToPng(a[1], a[2], *background);
  if (a[0] == "to-scr" && a.size() == 3) return ToScr(a[1], a[2], *background, nearest);
  if (a[0] == "info" && a.size() == 2) return Info(a[1]);
  if (a[0] == "to-png" || a[0] == "to-scr" || a[0] == "info") return BadCommandLine("wrong number of files for " + a[0]);
  return BadCommandLine("unknown command " + a[0]);
}
