// slate-paint: draws a full-screen picture from a short text description and writes it as a
// ".SCR" file (and optionally PNG), for title screens and backgrounds made without a paint
// program. The drawing is the player's own: its boxes, outlines and small font.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/paint_drawing.h"
#include "common/tool_io.h"
#include "defs/lines.h"
#include "gfx/packed.h"
#include "platform/files/exit.h"
#include "platform/files/png.h"
#include "platform/machine/platform.h"
#include "program.h"

namespace slate::tools {

using lang::Tr;

namespace {

using slate::platform::kScreenHeight;
using slate::platform::kScreenWidth;

constexpr const char* kTool = "slate-paint";

constexpr std::string_view kHelp = lang::TrMark(
    "usage: slate-paint DRAWING.txt OUT.SCR [OUT.png [--crop X1 Y1 X2 Y2]]\n"
    "\n"
    "Draws a 320x200 four-colour screen picture with the player's own drawing and writes it as\n"
    "a .SCR file (and as PNG when OUT.png is given). The drawing starts all colour 0.\n"
    "\n"
    "DRAWING.txt (UTF-8) holds one command a line; blank lines and lines whose first word begins\n"
    "with \"#\" are comments:\n"
    "  font FILE                  the small font to write text with (a 1792-byte \"5x5.fon\"),\n"
    "                             FILE is the rest of the line, relative to the current directory\n"
    "  clear C                    the whole screen in colour C\n"
    "  box X1 Y1 X2 Y2 C          a filled box, corners included\n"
    "  frame X1 Y1 X2 Y2 C        an outline\n"
    "  pixel X Y C                one pixel\n"
    "  text X Y C WORDS...        WORDS (the rest of the line after one blank) in the small font,\n"
    "                             the first character's left column at X, its letters' top row\n"
    "                             at Y (the glyph cell starts one row above)\n"
    "Colours are 0..3 (0 the background, 1 cyan, 2 magenta, 3 white); X is 0..319 and Y 0..199:\n"
    "anything else is an error, and so is a command with a number missing or too many, and\n"
    "text before any font line. Hebrew in a text is put in the DOS Hebrew code page and turned\n"
    "into the order the player draws it, as slate-text does (the direction that of the first\n"
    "letter); a text that holds \\xHH (byte HH, two hexadecimal digits) is drawn byte by byte\n"
    "exactly as written instead, and must then be ASCII apart from those bytes.\n"
    "\n"
    "--crop X1 Y1 X2 Y2 makes the PNG hold only that box (corners included), so that small\n"
    "images for a library (slate-lib) can be drawn the same way.\n"
    "\n"
    "exit status: 0 done, 1 the drawing is wrong or an output (standard output too) cannot be\n"
    "written, 64 bad command line (or an output that is a directory or a symbolic link, or\n"
    "the same file as the drawing, its font or the other output), 203 out of memory.\n");

// Both corners belong to the box, hence the "- 1" in the defaults, which cover the whole screen.
// Without --crop the PNG therefore holds the full picture, with no separate case in Paint.
struct Crop {
  int x1 = 0, y1 = 0, x2 = kScreenWidth - 1, y2 = kScreenHeight - 1;
};

// The "--crop X1 Y1 X2 Y2" option: whether it was given and whether its box is good.
struct CropOption {
  Crop crop;
  bool given = false;
  // True when there is no --crop at all. Once the option is found, it stays false until the four
  // numbers have been read and the box has passed its checks.
  bool ok = true;
};

// Takes "--crop X1 Y1 X2 Y2" out of the arguments.
CropOption TakeCrop(std::vector<std::string>& a) {
  CropOption out;
  // Only the first --crop is taken. A second one remains among the arguments and is refused by Run
  // as an unknown option.
  const auto at = std::find(a.begin(), a.end(), "--crop");
  if (at == a.end()) return out;
  out.given = true;
  out.ok = false;
  // Five arguments are needed from here on, the option itself and four numbers; this keeps the
  // reads below within the vector.
  if (a.end() - at < 5) return out;
  // In the order of the command line, so that the loop can store the i-th number through the i-th
  // pointer.
  int* corners[4] = {&out.crop.x1, &out.crop.y1, &out.crop.x2, &out.crop.y2};
  for (int i = 0; i < 4; ++i) {
    std::int32_t v = 0;
    if (!slate::defs::ParseNumber(*(at + 1 + i), v)) return out;
    *corners[i] = v;
  }
  // What remains are the paths, which Run can count as if --crop had not been there, wherever it
  // stood. The iterator is not valid after this.
  a.erase(at, at + 5);
  const Crop& c = out.crop;
  // Equal corners are allowed: 10 10 10 10 is a box of one pixel. 20 0 10 5 is refused because its
  // left edge lies beyond its right one.
  out.ok = OnScreen(c.x1, c.y1) && OnScreen(c.x2, c.y2) && c.x1 <= c.x2 && c.y1 <= c.y2;
  return out;
}

// Expects two or three paths, as Run has checked: the drawing, the .SCR file and perhaps the PNG.
// The picture is drawn and encoded in memory, and both outputs are handed over together at the
// end.
ExitStatus Paint(const std::vector<std::string>& a, const Crop& crop) {
  const std::string* png_path = a.size() == 3 ? &a[2] : nullptr;
  const std::vector<std::string> targets(a.begin() + 1, a.end());
  // Compares the outputs with the drawing before it is read. The check is repeated later with the
  // fonts, whose names stand inside the drawing.
  if (!OutputsAllowed(kTool, {a[0]}, targets)) return ExitStatus::kBadCommandLine;
  const auto drawing = ReadInput(kTool, a[0]);
  if (!drawing) return ExitStatus::kFailed;
  Painter painter(a[0]);
  // A drawing with a wrong line ends here, before any output, even if the lines before it were
  // drawn.
  if (!painter.Lines(std::string_view(reinterpret_cast<const char*>(drawing->data()), drawing->size()))) {
    SayError(kTool, painter.Problem());
    return ExitStatus::kFailed;
  }
  // The fonts are known only once the drawing is read.
  if (!OutputsAllowed(kTool, painter.Fonts(), targets)) return ExitStatus::kBadCommandLine;
  const auto vram = painter.plat().DisplayMemory();
  // Takes the whole screen whatever the crop is; the box applies to the PNG alone.
  const auto scr = slate::gfx::PackBytes(std::span<const std::uint8_t>(vram.data(), slate::gfx::kScreenImageBytes));
  // Both outputs are written to their temporary files before either replaces its target.
  std::vector<Output> outputs{Output{a[1], scr}};
  if (png_path) {
    slate::platform::PngBytes png = slate::platform::EncodeScreenPngBox(vram, 0, crop.x1, crop.y1, crop.x2, crop.y2);
    // Since nothing has been written yet, a PNG that cannot be encoded also keeps the .SCR file
    // from being written.
    if (!png.ok()) {
      SayError(kTool, Tr("%s: %s", *png_path, png.error));
      return ExitStatus::kFailed;
    }
    outputs.push_back(Output{*png_path, std::move(png.bytes)});
  }
  return WriteOutputs(kTool, outputs);
}

// Checks the command line (help aside) and paints.
ExitStatus Run(const std::vector<std::string>& args) {
  // A copy, because TakeCrop removes what it has read from the list.
  std::vector<std::string> a = args;
  const CropOption crop = TakeCrop(a);
  if (!crop.ok) return BadCommandLine(kTool, Tr("--crop takes X1 Y1 X2 Y2, a box on the 320x200 screen"));
  // Runs after TakeCrop, so --crop and its numbers are already gone. There is no "--" here: a file
  // whose name begins with "-" has to be given as "./-name".
  for (const std::string& arg : a) {
    if (arg.size() > 1 && arg[0] == '-') return BadCommandLine(kTool, Tr("unknown option %s", arg));
  }
  if (a.size() != 2 && a.size() != 3)
    return BadCommandLine(kTool, Tr("a drawing and a picture to write are needed: slate-paint DRAWING.txt OUT.SCR [OUT.png]"));
  // Needs the given flag, since the box cannot tell: --crop 0 0 319 199 yields the same values as
  // no option.
  if (crop.given && a.size() != 3) return BadCommandLine(kTool, Tr("--crop needs OUT.png"));
  return Paint(a, crop.crop);
}

}  // namespace
}  // namespace slate::tools

int main(int argc, char** argv) {
  return slate::tools::RunTool(argc, argv, slate::tools::kTool, {slate::tools::kHelp, slate::tools::kOutputNote}, slate::tools::Run);
}
