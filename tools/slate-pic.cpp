// slate-pic: converts full-screen pictures between the lessons' ".SCR" files and PNG.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/picture_io.h"
#include "common/tool_io.h"
#include "gfx/packed.h"
#include "platform/files/exit.h"
#include "platform/files/png.h"
#include "platform/machine/platform.h"
#include "program.h"

namespace slate::tools {

using lang::Tr;
using lang::TrN;

namespace {

using slate::platform::kDisplayBytes;
using slate::platform::kScreenHeight;
using slate::platform::kScreenWidth;

// Turns a packed screen file into a PNG, turns a PNG into a packed screen file, or prints the size
// of a screen file that decodes properly. main hands Run to RunTool; Run reads the arguments and
// picks one of three commands, whose ExitStatus it returns. Both conversions meet at the display
// memory: ToPng decodes into it and encodes a PNG from it, while ToScr fills it pixel by pixel and
// packs it. Both check the output path before reading the input, and write only after the
// conversion has succeeded.
constexpr const char* kTool = "slate-pic";

constexpr std::string_view kHelp = lang::TrMark(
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
    "exit status: 0 done, 1 the input is wrong or an output (standard output too) cannot be\n"
    "written, 64 bad command line (or an output that is a directory or a symbolic link, or\n"
    "the same file as the input), 203 out of memory.\n");

// A screen picture file read and decoded: its size and its picture.
struct ScreenInput {
  // Size as stored, before decoding; Info prints it as the compressed size.
  std::size_t file_bytes = 0;
  ScreenFile picture;
};

// The picture of a ".SCR" file, or nothing after the line that says why the file is not one.
std::optional<ScreenInput> ReadScreen(const std::string& path) {
  const auto file = ReadInput(kTool, path);
  if (!file) return std::nullopt;
  ScreenInput screen{file->size(), DecodeScreenFile(*file)};
  // The reason is printed here with the path, so ToPng and Info only have to turn an empty result
  // into kFailed.
  if (!screen.picture.ok()) {
    SayError(kTool, Tr("%s: %s", path, screen.picture.error));
    return std::nullopt;
  }
  return screen;
}

ExitStatus ToPng(const std::string& in_path, const std::string& out_path, int background) {
  const auto dash = slate::platform::DashTarget::kStandardOutput;
  // The same dash value goes to this check and to WriteOutput below, so both treat "-" alike, as
  // standard output.
  if (!OutputsAllowed(kTool, {in_path}, {out_path}, dash)) return ExitStatus::kBadCommandLine;
  const auto screen = ReadScreen(in_path);
  if (!screen) return ExitStatus::kFailed;
  // The box is given by its corners, both inclusive: (0, 0) to (319, 199) is the whole 320x200
  // picture.
  const auto png = slate::platform::EncodeScreenPngBox(screen->picture.vram, background, 0, 0, kScreenWidth - 1,
                                                       kScreenHeight - 1);
  if (!png.ok()) {
    SayError(kTool, Tr("%s: %s", out_path, png.error));
    return ExitStatus::kFailed;
  }
  return WriteOutput(kTool, out_path, png.bytes, dash);
}

ExitStatus ToScr(const std::string& in_path, const std::string& out_path, int background, bool nearest) {
  if (!OutputsAllowed(kTool, {in_path}, {out_path})) return ExitStatus::kBadCommandLine;
  const auto values = ReadScreenValues(kTool, in_path, background, PictureSize::kWholeScreen, nearest);
  if (!values) return ExitStatus::kFailed;
  // 320x200 pixels of 2 bits take 16000 of the 16384 bytes. Starting from zero gives the bytes
  // that hold no pixel a fixed value, so equal pictures pack to equal files.
  std::array<std::uint8_t, kDisplayBytes> vram{};
  for (int y = 0; y < kScreenHeight; ++y) {
    // The values lie row by row: x = 5, y = 2 is read from index 2 * 320 + 5 = 645.
    for (int x = 0; x < kScreenWidth; ++x)
      SetDisplayPixel(vram, x, y, values->values[static_cast<std::size_t>(y * kScreenWidth + x)]);
  }
  // Packs only the first kScreenImageBytes of the display memory, not all kDisplayBytes; the array
  // must stay at least that long for the span to be valid.
  const auto packed =
      slate::gfx::PackBytes(std::span<const std::uint8_t>(vram.data(), slate::gfx::kScreenImageBytes));
  const ExitStatus status = WriteOutput(kTool, out_path, packed);
  if (status != ExitStatus::kNormal) return status;
  // Said only once the file is written, so a failed write is not followed by lines that sound like
  // success.
  SayNearestTaken(kTool, values->inexact);
  // The count comes first in the arguments because it chooses singular or plural; the numbered
  // places let the path still be printed first.
  std::fprintf(stderr, "%s: %s\n", kTool, TrN("%2$s: %1$d byte", "%2$s: %1$d bytes", packed.size(), out_path).c_str());
  return ExitStatus::kNormal;
}

ExitStatus Info(const std::string& in_path) {
  const auto screen = ReadScreen(in_path);
  if (!screen) return ExitStatus::kFailed;
  std::printf("%s\n", Tr("%s: a screen picture, %d bytes compressed", in_path, screen->file_bytes).c_str());
  return ExitStatus::kNormal;
}

// Carries out the one command of the command line.
ExitStatus Run(const std::vector<std::string>& args) {
  const PictureArgs p = ReadPictureArgs(args);
  const std::vector<std::string>& a = p.args;
  // Must come before a[0] is read below: the size of a is not tested first, so this relies on an
  // error being set when no command was given.
  if (!p.error.empty()) return BadCommandLine(kTool, p.error);
  if (p.nearest && a[0] != "to-scr") return BadCommandLine(kTool, Tr("--nearest belongs to to-scr"));
  if (a[0] == "to-png" && a.size() == 3) return ToPng(a[1], a[2], p.background);
  if (a[0] == "to-scr" && a.size() == 3) return ToScr(a[1], a[2], p.background, p.nearest);
  if (a[0] == "info" && a.size() == 2) return Info(a[1]);
  // A known command gets here only when its file count did not match above, so it is not called
  // unknown.
  if (a[0] == "to-png" || a[0] == "to-scr" || a[0] == "info")
    return BadCommandLine(kTool, Tr("wrong number of files for %s", a[0]));
  return BadCommandLine(kTool, Tr("unknown command %s", a[0]));
}

}  // namespace
}  // namespace slate::tools

int main(int argc, char** argv) {
  return slate::tools::RunTool(argc, argv, slate::tools::kTool, {slate::tools::kHelp, slate::tools::kOutputNote}, slate::tools::Run);
}
