// slate-font: builds a small-font file ("5x5.fon") from a text drawing of its glyphs, and
// draws an existing font file back as text.
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/font_source.h"
#include "common/tool_io.h"
#include "defs/lines.h"
#include "gfx/font.h"
#include "platform/files/exit.h"
#include "program.h"

namespace slate::tools {

using lang::Tr;

namespace {

using slate::gfx::kGlyphColumns;
using slate::gfx::kGlyphCount;
using slate::gfx::kGlyphRows;
using slate::gfx::kSmallFontBytes;

constexpr const char* kTool = "slate-font";

// The two bytes \xD7\x90 are the letter alef in UTF-8. A hexadecimal escape runs on over any
// hexadecimal digits after it, so the space that follows \x90 has to stay.
constexpr std::string_view kHelp = lang::TrMark(
    "usage: slate-font build SOURCE.txt OUT.fon    draw glyphs as text, get a font file\n"
    "       slate-font show FONT.fon [FIRST LAST]  print a font file's glyphs as text\n"
    "\n"
    "A font file holds 256 glyphs of 7 bytes, 1792 bytes with no header; glyph C starts at\n"
    "byte 7 x C, byte r is row r (top first), bits 7 to 2 its columns from the left (bits 1 and\n"
    "0 are not drawn). The player draws a glyph's row 0 one pixel above the text's y.\n"
    "\n"
    "SOURCE.txt (UTF-8), one glyph after another:\n"
    "  char X     starts the glyph of the character X: one character, ASCII or one with a\n"
    "             place in the DOS Hebrew code page (char \xD7\x90 is code 128)\n"
    "  code N     starts the glyph of code N, 0..255 (decimal, or $ and hexadecimal)\n"
    "  hebrew K   starts the glyph of the K-th Hebrew letter, 1..27 (1 alef = 128, 27 tav = 154)\n"
    "then one line a row, \"#\" for a set pixel and \".\" for a clear one, at most 6 of them;\n"
    "five rows fill rows 1 to 5 of the cell (a letter), seven rows the whole cell. A blank line\n"
    "ends a glyph; any other line outside a glyph is a comment. Glyphs not drawn stay blank;\n"
    "a glyph drawn twice, a source with no glyph, and a bad row are errors.\n"
    "show prints glyphs that have a set pixel (of FIRST..LAST, 0..255) in the same form, with\n"
    "seven rows each, so that its output builds the same font again.\n"
    "\n"
    "exit status: 0 done, 1 the input is wrong or an output (standard output too) cannot be\n"
    "written, 64 bad command line (or an output that is a directory or a symbolic link, or\n"
    "the same file as the input), 203 out of memory.\n");

// Nothing is written until the whole source has been read and built without a problem, so a bad
// drawing leaves an existing OUT file as it was.
ExitStatus Build(const std::string& source, const std::string& out_path) {
  if (!OutputsAllowed(kTool, {source}, {out_path})) return ExitStatus::kBadCommandLine;
  const auto bytes = ReadInput(kTool, source);
  if (!bytes) return ExitStatus::kFailed;
  // The view only points into bytes, which must therefore outlive the call.
  const FontBuild font = BuildFont(source, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!font.problem.empty()) {
    SayError(kTool, font.problem);
    return ExitStatus::kFailed;
  }
  const ExitStatus status = WriteOutput(kTool, out_path, font.font);
  // The count of glyphs is said only once the file is in place; a failed write returns its own
  // status without this line.
  if (status == ExitStatus::kNormal)
    SayError(kTool, Tr("%s: %d glyphs", out_path, font.glyphs));
  return status;
}

// Expects 0 <= first <= last < kGlyphCount and does not test it; Run passes either the full range
// or two numbers that it has checked.
ExitStatus Show(const std::string& path, int first, int last) {
  const auto font = ReadInput(kTool, path);
  if (!font) return ExitStatus::kFailed;
  // The exact size is required before any glyph is looked up, because the loop below computes
  // positions from the code alone.
  if (font->size() != kSmallFontBytes) {
    SayError(kTool, Tr("%s: holds %d bytes; a font file is exactly %d", path, font->size(), kSmallFontBytes));
    return ExitStatus::kFailed;
  }
  const auto glyphs = slate::gfx::ReadSmallFont(*font).glyphs;
  for (int c = first; c <= last; ++c) {
    // Glyphs lie one after the other, a byte for each row: with 7 rows, code 65 starts at byte 455
    // and code 255 takes the last seven, 1785 to 1791.
    const auto glyph = glyphs.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(c) * kGlyphRows);
    // An empty glyph can be passed over without loss, since build leaves blank whatever the source
    // does not draw.
    if (std::all_of(glyph, glyph + static_cast<std::ptrdiff_t>(kGlyphRows), [](std::uint8_t b) { return b == 0; }))
      continue;
    std::printf("code %d\n", c);
    for (std::size_t r = 0; r < kGlyphRows; ++r) {
      std::string row;
      // Column k is tested by moving the leftmost column's bit k places to the right. With six
      // columns from bit 7 down, the byte $70 prints as ".###..".
      for (int k = 0; k < kGlyphColumns; ++k) row += (glyph[static_cast<std::ptrdiff_t>(r)] & (kLeftColumnBit >> k)) ? '#' : '.';
      std::printf("%s\n", row.c_str());
    }
    // The blank line is part of the format: it ends the glyph when the output is read by build.
    std::printf("\n");
  }
  return ExitStatus::kNormal;
}

// Gives nothing for text that is not a number as well as for one out of range, so 255 is taken and
// 256 is not. The sign is tested on the signed value, before any conversion.
std::optional<int> GlyphNumber(const std::string& text) {
  std::int32_t n = 0;
  if (!slate::defs::ParseNumber(text, n) || n < 0 || n >= static_cast<int>(kGlyphCount)) return std::nullopt;
  return n;
}

// Carries out the one command of the command line.
ExitStatus Run(const std::vector<std::string>& a) {
  // Options are refused before the command is looked at, so a negative FIRST such as -1 is
  // reported as an unknown option. A lone "-" is let through as an ordinary argument.
  for (const std::string& arg : a) {
    if (arg.size() > 1 && arg[0] == '-') return BadCommandLine(kTool, Tr("unknown option %s", arg));
  }
  // Must come before the lines below, which read a[0].
  if (a.empty()) return BadCommandLine(kTool, Tr("no command given"));
  if (a[0] == "build" && a.size() == 3) return Build(a[1], a[2]);
  if (a[0] == "show" && a.size() == 2) return Show(a[1], 0, static_cast<int>(kGlyphCount) - 1);
  if (a[0] == "show" && a.size() == 4) {
    const auto first = GlyphNumber(a[2]);
    const auto last = GlyphNumber(a[3]);
    // Both numbers must be present before they are compared. Equal codes are allowed and show a
    // single glyph.
    if (!first || !last || *first > *last)
      return BadCommandLine(kTool, Tr("FIRST and LAST are codes 0..255, FIRST <= LAST"));
    return Show(a[1], *first, *last);
  }
  // Only a known command with the wrong number of arguments gets this far, which lets the message
  // differ from that for an unknown command.
  if (a[0] == "build" || a[0] == "show") return BadCommandLine(kTool, Tr("wrong number of arguments for %s", a[0]));
  return BadCommandLine(kTool, Tr("unknown command %s", a[0]));
}

}  // namespace
}  // namespace slate::tools

int main(int argc, char** argv) {
  return slate::tools::RunTool(argc, argv, slate::tools::kTool, {slate::tools::kHelp, slate::tools::kOutputNote}, slate::tools::Run);
}
