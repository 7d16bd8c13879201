// The text drawing of a small font's glyphs, read into a font file.
#include "common/font_source.h"

#include <sstream>
#include <utility>

#include "defs/lines.h"
#include "gfx/font.h"
#include "lang/words.h"
#include "text/codepage.h"

namespace slate::tools {

using lang::Tr;

namespace {

using gfx::kGlyphColumns;
using gfx::kGlyphCount;
using gfx::kGlyphRows;
using gfx::kSmallFontBytes;

// A glyph of five rows is a letter of the usual height: rows 1 to 5 of the cell.
constexpr std::size_t kLetterRows = 5;
constexpr std::size_t kLetterFirstRow = 1;
constexpr int kHebrewLetters = text::kTavByte - text::kAlefByte + 1;

// The code of a glyph-starting line's character, or the reason it names none.
struct GlyphCode {
  int code = -1;
  std::string error;
};

// The caller has already checked the word with StartsGlyph, so whatever is neither "char" nor
// "code" is "hebrew". An error always comes with code -1.
GlyphCode ParseCode(const std::string& word, const std::string& value) {
  std::int32_t n = 0;
  if (word == "char") {
    const auto decoded = text::DecodeUtf8(value);
    if (decoded.bad_at || decoded.text.size() != 1) return {-1, Tr("\"char\" takes one character")};
    const auto byte = text::CodePointToByte(decoded.text[0]);
    if (!byte) return {-1, text::NoPlaceInCodePage(decoded.text[0])};
    return {*byte, ""};
  }
  if (word == "code") {
    if (!defs::ParseNumber(value, n) || n < 0 || n >= static_cast<int>(kGlyphCount))
      return {-1, Tr("\"code\" takes a number 0..255")};
    return {n, ""};
  }
  if (!defs::ParseNumber(value, n) || n < 1 || n > kHebrewLetters)
    return {-1, Tr("\"hebrew\" takes a letter number 1..27")};
  // Letter 1 gives kAlefByte and letter 27 gives kTavByte.
  return {text::kAlefByte + n - 1, ""};
}

bool StartsGlyph(const std::string& word) { return word == "char" || word == "code" || word == "hebrew"; }

}  // namespace

FontSource::FontSource(std::string path) : path_(std::move(path)), font_(kSmallFontBytes, 0), first_line_(kGlyphCount, 0) {}

// A code_ of 0 or more means a glyph is open and lines are its rows; at -1, lines that start no
// glyph are ignored.
bool FontSource::Line(int number, std::string line) {
  // Without this, the blank line of a CRLF file would not be empty and would fail as a row instead
  // of ending the glyph.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::istringstream words(line);
  std::string word, value, extra;
  words >> word >> value >> extra;
  if (StartsGlyph(word)) {
    // The previous glyph is closed first, so its fault is reported before one in this line, and
    // its rows are stored under its own code.
    if (!Finish()) return false;
    if (!extra.empty()) return Bad(number, Tr("unexpected \"%s\" after the character", extra));
    const GlyphCode g = ParseCode(word, value);
    if (!g.error.empty()) return Bad(number, g.error);
    if (first_line_[static_cast<std::size_t>(g.code)] != 0)
      return Bad(number, Tr("code %d is drawn twice (first on line %d)", g.code,
                            first_line_[static_cast<std::size_t>(g.code)]));
    code_ = g.code;
    glyph_line_ = number;
    first_line_[static_cast<std::size_t>(code_)] = number;
    return true;
  }
  if (code_ < 0) return true;  // a comment
  if (line.empty()) return Finish();
  // A row may be shorter than the cell; the columns missing on the right stay blank. A line of
  // spaces is refused, not taken as blank.
  if (line.size() > static_cast<std::size_t>(kGlyphColumns) || line.find_first_not_of("#.") != std::string::npos)
    return Bad(number, Tr("a row is at most 6 of \"#\" and \".\""));
  rows_.push_back(line);
  return true;
}

// Runs at a starting line, at a blank line and at the end of the source; with no glyph open it
// succeeds and changes nothing.
bool FontSource::Finish() {
  if (code_ < 0) return true;
  if (rows_.size() != kLetterRows && rows_.size() != kGlyphRows)
    return Bad(glyph_line_, Tr("the glyph has %d rows (5 or 7 wanted)", rows_.size()));
  const std::size_t first = rows_.size() == kLetterRows ? kLetterFirstRow : 0;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    unsigned bits = 0;
    for (std::size_t k = 0; k < rows_[r].size(); ++k)
      if (rows_[r][k] == '#') bits |= kLeftColumnBit >> k;
    // Column k sets bit 0x80 >> k, so ".##" gives 0x40 | 0x20 = 0x60. The top row of a five-row
    // glyph with code 65 goes to byte 65 * 7 + 1 = 456.
    font_[static_cast<std::size_t>(code_) * kGlyphRows + first + r] = static_cast<std::uint8_t>(bits);
  }
  ++glyphs_;
  // Closes the glyph and empties the rows for the next one; first_line_ keeps its entry so that a
  // later repeat is still caught.
  code_ = -1;
  rows_.clear();
  return true;
}

// Returns false so that callers can record the problem and stop in one statement.
bool FontSource::Bad(int line, const std::string& what) {
  problem_ = Tr("%s:%d: %s", path_, line, what);
  return false;
}

FontBuild BuildFont(const std::string& path, std::string_view source) {
  FontSource font(path);
  std::istringstream lines{std::string(source)};
  int number = 0;
  bool good = true;
  for (std::string line; good && std::getline(lines, line);) good = font.Line(++number, line);
  // The last glyph may have no blank line after it, so it is closed here; skipped after a failure,
  // which keeps the first problem.
  if (good) good = font.Finish();
  if (!good) return {{}, 0, font.Problem()};
  if (font.Glyphs() == 0)
    return {{}, 0, Tr("%s: no glyph in it (a glyph starts with \"char\", \"code\" or \"hebrew\")", path)};
  return {font.Font(), font.Glyphs(), {}};
}

}  // namespace slate::tools
