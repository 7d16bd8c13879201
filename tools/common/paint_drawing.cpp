// The text description of a screen picture, drawn on the player's own surface.
#include "common/paint_drawing.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <sstream>
#include <utility>

#include "common/tool_io.h"
#include "defs/lines.h"
#include "gfx/font.h"
#include "gfx/surface.h"
#include "lang/words.h"
#include "platform/files/input_file.h"
#include "platform/machine/platform.h"
#include "text/bidi.h"
#include "text/codepage.h"

namespace slate::tools {

using lang::Tr;

namespace {

// Runs a small drawing language on a headless player's screen, stopping at the first wrong line.
// Lines splits the text and hands each piece to Line, which checks the command, its count of
// numbers, the colour and the points before Text or Draw touches the surface; a font line goes to
// Font before numbers are read. Bad and BadAt store the message with the current line number and
// return false, so a caller can return their result directly. A font line must succeed before the
// first text line, and whatever earlier lines drew stays when a later one fails.
constexpr int kScreenColours = 4;
constexpr std::string_view kByteEscape = "\\x";
constexpr std::size_t kEscapeLength = 4;  // \xHH
constexpr int kHexBase = 16;

// Characters before byte `offset` of a UTF-8 line: the column (from 0) where that byte stands.
std::size_t ColumnOf(std::string_view line, std::size_t offset) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). In "aéb" the é takes two
  // bytes, so b at byte offset 3 stands in column 2.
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
  // from_chars stops without an error at the first character that is no digit: "4g" would give 4,
  // and only the test of `end` turns it away.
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
      // The loop's own ++i makes the fourth step: with "\x41B" at i = 0, i becomes 3 here and 4 on
      // the next turn, which is the B.
      i += kEscapeLength - 1;
    } else if (static_cast<unsigned char>(s[i]) >= 0x80) {
      // Escaped bytes go to the font unconverted, so a UTF-8 character among them would come out
      // as its separate bytes.
      out.bad_at = i;
      return out;
    } else {
      out.bytes.push_back(s[i]);
    }
  }
  return out;
}

}  // namespace

bool OnScreen(int x, int y) { return x >= 0 && x < platform::kScreenWidth && y >= 0 && y < platform::kScreenHeight; }

Painter::Painter(std::string path) : path_(std::move(path)) {}

bool Painter::Line(int number, std::string line) {
  number_ = number;
  // Lines splits at LF only, so a CRLF file leaves a CR here that would otherwise become part of a
  // text or a file name.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::istringstream words(line);
  std::string cmd;
  words >> cmd;
  if (cmd.empty() || cmd[0] == '#') return true;
  if (cmd == "font") return Font(words);
  // Each count is the coordinates plus one colour at the end: 2 + 1 for pixel and text, 4 + 1 for
  // box and frame. 0 marks an unknown command.
  const int wanted = cmd == "clear" ? 1 : cmd == "pixel" || cmd == "text" ? 3 : cmd == "box" || cmd == "frame" ? 5 : 0;
  if (wanted == 0) return Bad(Tr("unknown command \"%s\"", cmd));
  std::vector<int> n;
  std::string word;
  // The count is tested before the next word is read, so the stream stops right after the colour
  // and Text finds its words untouched.
  while (static_cast<int>(n.size()) < wanted && words >> word) {
    std::int32_t value = 0;
    if (!defs::ParseNumber(word, value)) return Bad(Tr("\"%s\" is not a number", word));
    n.push_back(value);
  }
  if (static_cast<int>(n.size()) < wanted) return Bad(Tr("%s takes %d numbers", cmd, wanted));
  if (n.back() < 0 || n.back() >= kScreenColours) return Bad(Tr("the colour must be 0..3"));
  // Steps through the x,y pairs and leaves out the colour: with five numbers i is 0 and 2, with
  // clear's single number the loop does not run. Draw's narrowing casts rely on these checks.
  for (std::size_t i = 0; i + 1 < n.size(); i += 2) {
    if (!OnScreen(n[i], n[i + 1])) return Bad(Tr("the point %d,%d is off the 320x200 screen", n[i], n[i + 1]));
  }
  // Must come before the test for surplus words, since what follows the numbers is here the text
  // itself.
  if (cmd == "text") return Text(line, words, n);
  if (words >> word) return Bad(Tr("%s takes %d numbers; \"%s\" is too many", cmd, wanted, word));
  Draw(cmd, n);
  return true;
}

bool Painter::Lines(std::string_view drawing) {
  std::istringstream lines{std::string(drawing)};
  int number = 0;
  for (std::string line; std::getline(lines, line);)
    if (!Line(++number, line)) return false;
  return true;
}

bool Painter::Bad(const std::string& what) {
  problem_ = Tr("%s:%d: %s", path_, number_, what);
  return false;
}

bool Painter::BadAt(std::size_t column, const std::string& what) {
  problem_ = Tr("%s:%d:%d: %s", path_, number_, column + 1, what);
  return false;
}

bool Painter::Font(std::istringstream& words) {
  std::string rest;
  std::getline(words, rest);
  const std::size_t first = rest.find_first_not_of(' ');
  const std::size_t last = rest.find_last_not_of(' ');
  if (first == std::string::npos) return Bad(Tr("font takes a file"));
  // Only the spaces at both ends are cut, so a file name may hold spaces inside.
  const std::string file = rest.substr(first, last - first + 1);
  const auto font = platform::ReadInputFile(file, kMaxInputBytes);
  if (!font.ok()) return Bad(font.reason);
  if (font.bytes.size() != gfx::kSmallFontBytes)
    return Bad(Tr("%s holds %d bytes; a font file is exactly %d", file, font.bytes.size(), gfx::kSmallFontBytes));
  gfx::UseSmallFont(rt(), gfx::ReadSmallFont(font.bytes).glyphs);
  has_font_ = true;
  fonts_.push_back(file);
  return true;
}

bool Painter::Text(const std::string& line, std::istringstream& words, const std::vector<int>& n) {
  if (!has_font_) return Bad(Tr("text before any font line"));
  std::string rest;
  std::getline(words, rest);
  // Only the one separating space goes; any further ones are drawn as part of the text.
  if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  // `rest` is the tail of `line`, so the difference in length is its byte offset: in "text 1 2 3
  // Hi" that is 13 - 2 = 11.
  const std::size_t offset = line.size() - rest.size();
  std::string bytes;
  // Any "\x" in the text selects the raw form, even one that is no valid escape. Raw bytes are
  // drawn in the order written, without the reordering below.
  if (rest.find(kByteEscape) != std::string::npos) {
    const EscapedText e = Unescape(rest);
    if (e.bad_at) return BadAt(ColumnOf(line, offset + *e.bad_at), Tr("a text with \\x bytes must be ASCII apart from them"));
    bytes = e.bytes;
  } else {
    const auto utf8 = text::DecodeUtf8(rest);
    if (utf8.bad_at) return BadAt(ColumnOf(line, offset) + *utf8.bad_at, Tr("not UTF-8 text"));
    // This first conversion, in the order written, finds a character the code page lacks while its
    // index still matches the line. After ToDrawingOrder the index could point to another place.
    const auto cp = text::ToCodePage(utf8.text);
    if (cp.bad_at) return BadAt(ColumnOf(line, offset) + *cp.bad_at, text::NoPlaceInCodePage(utf8.text[*cp.bad_at]));
    bytes = text::ToCodePage(text::ToDrawingOrder(utf8.text, text::Direction::kAuto)).bytes;
  }
  gfx::DrawSmallText(rt(), n[0], n[1], bytes, n[2]);
  return true;
}

void Painter::Draw(const std::string& cmd, const std::vector<int>& n) {
  auto c16 = [](int v) { return static_cast<std::int16_t>(v); };
  if (cmd == "clear") {
    gfx::FillBox(rt(), 0, 0, gfx::kMaxX, gfx::kMaxY, static_cast<std::uint8_t>(n[0]));
  } else if (cmd == "box") {
    gfx::FillBox(rt(), c16(n[0]), c16(n[1]), c16(n[2]), c16(n[3]), static_cast<std::uint8_t>(n[4]));
  } else if (cmd == "frame") {
    // Rectangle takes no colour of its own, so it must be set first.
    gfx::SetColor(rt(), n[4]);
    gfx::Rectangle(rt(), n[0], n[1], n[2], n[3]);
  } else {
    // Only pixel is left here: Line has refused unknown commands and sent font and text elsewhere.
    gfx::PutPixel(rt(), n[0], n[1], n[2]);
  }
}

}  // namespace slate::tools
