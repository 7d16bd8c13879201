// slate-paint: draws a full-screen picture from a short text description and writes it as a
// ".SCR" file (and optionally PNG), for title screens and backgrounds made without a paint
// program. The drawing is the player's own: its boxes, outlines and small font.
#include <algorithm>
#include <charconv>
#include <optional>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "common/tool_io.h"
#include "common/tool_player.h"
#include "defs/lines.h"
#include "gfx/font.h"
#include "gfx/packed.h"
#include "gfx/surface.h"
#include "platform/files/exit.h"
#include "platform/files/input_file.h"
#include "platform/files/png.h"
#include "platform/machine/platform.h"
#include "program.h"
#include "text/bidi.h"
#include "text/codepage.h"

namespace slate::tools {

using lang::Tr;

namespace {

using slate::platform::kScreenHeight;
using slate::platform::kScreenWidth;

constexpr const char* kTool = "slate-paint";
constexpr int kScreenColours = 4;
constexpr std::string_view kByteEscape = "\\x";
constexpr std::size_t kEscapeLength = 4;  // \xHH
constexpr int kHexBase = 16;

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

bool OnScreen(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

// Characters before byte `offset` of a UTF-8 line: the column (from 0) where that byte stands.
std::size_t ColumnOf(std::string_view line, std::size_t offset) {
  return std::count_if(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(offset),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// The bytes a text with \xHH escapes stands for; `bad_at` names the first character that is
// neither ASCII nor part of an escape.
struct EscapedText {
  std::string bytes;
  std::optional<std::size_t> bad_at;  // byte offset in the text
};

// The byte that the two hexadecimal digits at the start of `hex` stand for; nothing when there
// are not two such digits.
std::optional<char> HexByte(std::string_view hex) {
  constexpr std::size_t kDigits = 2;
  if (hex.size() < kDigits) return std::nullopt;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + kDigits, value, kHexBase);
  if (error != std::errc() || end != hex.data() + kDigits) return std::nullopt;
  return static_cast<char>(value);
}

// A "\x" without two hexadecimal digits after it (at the end of the text, say) stands for itself.
EscapedText Unescape(std::string_view s) {
  EscapedText out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::optional<char> escaped =
        s.substr(i, kByteEscape.size()) == kByteEscape ? HexByte(s.substr(i + kByteEscape.size())) : std::nullopt;
    if (escaped) {
      out.bytes.push_back(*escaped);
      i += kEscapeLength - 1;
    } else if (static_cast<unsigned char>(s[i]) >= 0x80) {
      out.bad_at = i;
      return out;
    } else {
      out.bytes.push_back(s[i]);
    }
  }
  return out;
}

// Runs a drawing's commands on the player's surface.
class Painter {
 public:
  explicit Painter(std::string path) : path_(std::move(path)) {}

  // Runs one line of the drawing; false after the line that says what is wrong.
  bool Line(int number, std::string line) {
    number_ = number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string cmd;
    words >> cmd;
    if (cmd.empty() || cmd[0] == '#') return true;
    if (cmd == "font") return Font(words);
    const int wanted = cmd == "clear" ? 1 : cmd == "pixel" || cmd == "text" ? 3 : cmd == "box" || cmd == "frame" ? 5 : 0;
    if (wanted == 0) return Bad(Tr("unknown command \"%s\"", cmd));
    std::vector<int> n;
    std::string word;
    while (static_cast<int>(n.size()) < wanted && words >> word) {
      std::int32_t value = 0;
      if (!slate::defs::ParseNumber(word, value)) return Bad(Tr("\"%s\" is not a number", word));
      n.push_back(value);
    }
    if (static_cast<int>(n.size()) < wanted) return Bad(Tr("%s takes %d numbers", cmd, wanted));
    if (n.back() < 0 || n.back() >= kScreenColours) return Bad(Tr("the colour must be 0..3"));
    for (std::size_t i = 0; i + 1 < n.size(); i += 2) {
      if (!OnScreen(n[i], n[i + 1]))
        return Bad(Tr("the point %d,%d is off the 320x200 screen", n[i], n[i + 1]));
    }
    if (cmd == "text") return Text(line, words, n);
    if (words >> word) return Bad(Tr("%s takes %d numbers; \"%s\" is too many", cmd, wanted, word));
    Draw(cmd, n);
    return true;
  }

  // The font files the drawing read.
  const std::vector<std::string>& Fonts() const { return fonts_; }

  slate::Runtime& rt() { return player_.rt; }
  slate::platform::HeadlessPlatform& plat() { return player_.plat; }

 private:
  bool Bad(const std::string& what) {
    SayError(kTool, Tr("%s:%d: %s", path_, number_, what));
    return false;
  }

  bool Font(std::istringstream& words) {
    std::string rest;
    std::getline(words, rest);
    const std::size_t first = rest.find_first_not_of(' ');
    const std::size_t last = rest.find_last_not_of(' ');
    if (first == std::string::npos) return Bad(Tr("font takes a file"));
    const std::string file = rest.substr(first, last - first + 1);
    const auto font = slate::platform::ReadInputFile(file, kMaxInputBytes);
    if (!font.ok()) return Bad(font.reason);
    if (font.bytes.size() != slate::gfx::kSmallFontBytes)
      return Bad(Tr("%s holds %d bytes; a font file is exactly %d", file, font.bytes.size(), slate::gfx::kSmallFontBytes));
    slate::gfx::UseSmallFont(rt(), slate::gfx::ReadSmallFont(font.bytes).glyphs);
    has_font_ = true;
    fonts_.push_back(file);
    return true;
  }

  bool Text(const std::string& line, std::istringstream& words, const std::vector<int>& n) {
    if (!has_font_) return Bad(Tr("text before any font line"));
    std::string rest;
    std::getline(words, rest);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    const std::size_t offset = line.size() - rest.size();
    std::string bytes;
    if (rest.find(kByteEscape) != std::string::npos) {
      const EscapedText e = Unescape(rest);
      if (e.bad_at)
        return BadAt(ColumnOf(line, offset + *e.bad_at), Tr("a text with \\x bytes must be ASCII apart from them"));
      bytes = e.bytes;
    } else {
      const auto utf8 = slate::text::DecodeUtf8(rest);
      if (utf8.bad_at) return BadAt(ColumnOf(line, offset) + *utf8.bad_at, Tr("not UTF-8 text"));
      const auto cp = slate::text::ToCodePage(utf8.text);
      if (cp.bad_at)
        return BadAt(ColumnOf(line, offset) + *cp.bad_at,
                     slate::text::NoPlaceInCodePage(utf8.text[*cp.bad_at]));
      bytes = slate::text::ToCodePage(slate::text::ToDrawingOrder(utf8.text, slate::text::Direction::kAuto)).bytes;
    }
    slate::gfx::DrawSmallText(rt(), n[0], n[1], bytes, n[2]);
    return true;
  }

  bool BadAt(std::size_t column, const std::string& what) {
    SayError(kTool, Tr("%s:%d:%d: %s", path_, number_, column + 1, what));
    return false;
  }

  void Draw(const std::string& cmd, const std::vector<int>& n) {
    auto c16 = [](int v) { return static_cast<std::int16_t>(v); };
    if (cmd == "clear") {
      slate::gfx::FillBox(rt(), 0, 0, slate::gfx::kMaxX, slate::gfx::kMaxY, static_cast<std::uint8_t>(n[0]));
    } else if (cmd == "box") {
      slate::gfx::FillBox(rt(), c16(n[0]), c16(n[1]), c16(n[2]), c16(n[3]), static_cast<std::uint8_t>(n[4]));
    } else if (cmd == "frame") {
      slate::gfx::SetColor(rt(), n[4]);
      slate::gfx::Rectangle(rt(), n[0], n[1], n[2], n[3]);
    } else {
      slate::gfx::PutPixel(rt(), n[0], n[1], n[2]);
    }
  }

  std::string path_;
  int number_ = 0;
  bool has_font_ = false;
  std::vector<std::string> fonts_;
  ToolPlayer player_;
};

struct Crop {
  int x1 = 0, y1 = 0, x2 = kScreenWidth - 1, y2 = kScreenHeight - 1;
};

// The "--crop X1 Y1 X2 Y2" option: whether it was given and whether its box is good.
struct CropOption {
  Crop crop;
  bool given = false;
  bool ok = true;
};

// Takes "--crop X1 Y1 X2 Y2" out of the arguments.
CropOption TakeCrop(std::vector<std::string>& a) {
  CropOption out;
  const auto at = std::find(a.begin(), a.end(), "--crop");
  if (at == a.end()) return out;
  out.given = true;
  out.ok = false;
  if (a.end() - at < 5) return out;
  int* corners[4] = {&out.crop.x1, &out.crop.y1, &out.crop.x2, &out.crop.y2};
  for (int i = 0; i < 4; ++i) {
    std::int32_t v = 0;
    if (!slate::defs::ParseNumber(*(at + 1 + i), v)) return out;
    *corners[i] = v;
  }
  a.erase(at, at + 5);
  const Crop& c = out.crop;
  out.ok = OnScreen(c.x1, c.y1) && OnScreen(c.x2, c.y2) && c.x1 <= c.x2 && c.y1 <= c.y2;
  return out;
}

ExitStatus Paint(const std::vector<std::string>& a, const Crop& crop) {
  const std::string* png_path = a.size() == 3 ? &a[2] : nullptr;
  const std::vector<std::string> targets(a.begin() + 1, a.end());
  if (!OutputsAllowed(kTool, {a[0]}, targets)) return ExitStatus::kBadCommandLine;
  const auto drawing = ReadInput(kTool, a[0]);
  if (!drawing) return ExitStatus::kFailed;
  Painter painter(a[0]);
  std::istringstream lines(std::string(drawing->begin(), drawing->end()));
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    if (!painter.Line(++number, line)) return ExitStatus::kFailed;
  }
  // The fonts are known only once the drawing is read.
  if (!OutputsAllowed(kTool, painter.Fonts(), targets)) return ExitStatus::kBadCommandLine;
  const auto vram = painter.plat().DisplayMemory();
  const auto scr = slate::gfx::PackBytes(std::span<const std::uint8_t>(vram.data(), slate::gfx::kScreenImageBytes));
  // Both outputs are written to their temporary files before either replaces its target.
  std::vector<Output> outputs{Output{a[1], scr}};
  if (png_path) {
    slate::platform::PngBytes png = slate::platform::EncodeScreenPngBox(vram, 0, crop.x1, crop.y1, crop.x2, crop.y2);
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
  std::vector<std::string> a = args;
  const CropOption crop = TakeCrop(a);
  if (!crop.ok) return BadCommandLine(kTool, Tr("--crop takes X1 Y1 X2 Y2, a box on the 320x200 screen"));
  for (const std::string& arg : a) {
    if (arg.size() > 1 && arg[0] == '-') return BadCommandLine(kTool, Tr("unknown option %s", arg));
  }
  if (a.size() != 2 && a.size() != 3)
    return BadCommandLine(kTool, Tr("a drawing and a picture to write are needed: slate-paint DRAWING.txt OUT.SCR [OUT.png]"));
  if (crop.given && a.size() != 3) return BadCommandLine(kTool, Tr("--crop needs OUT.png"));
  return Paint(a, crop.crop);
}

}  // namespace
}  // namespace slate::tools

int main(int argc, char** argv) {
  return slate::tools::RunTool(argc, argv, slate::tools::kTool, {slate::tools::kHelp, slate::tools::kOutputNote}, slate::tools::Run);
}
