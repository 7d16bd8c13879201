// The player's own words drawn: UTF-8 to code points, the reading cut to the room there is,
// FriBidi's drawing order, the code page's glyphs.
#include "shell/screen_words.h"

#include <algorithm>

#include "core/runtime.h"
#include "gfx/font.h"
#include "gfx/surface.h"
#include "lang/words.h"
#include "text/bidi.h"
#include "text/codepage.h"

namespace slate::shell {

namespace {

constexpr char kUnshown = '?';
constexpr int kGlyphRows = 7;

// Whether the glyph of `code` has no pixel set.
bool Blank(const std::array<std::uint8_t, gfx::kSmallFontBytes>& glyphs, std::uint8_t code) {
  const auto first = glyphs.begin() + static_cast<std::ptrdiff_t>(code) * kGlyphRows;
  return std::all_of(first, first + kGlyphRows, [](std::uint8_t row) { return row == 0; });
}

// The characters of a name or a message: UTF-8, else the lessons' code page.
text::CodePoints Characters(std::string_view bytes) {
  text::Utf8Result utf8 = text::DecodeUtf8(bytes);
  if (!utf8.bad_at) return std::move(utf8.text);
  return text::FromCodePage(bytes);
}

text::Direction TextDirection(lang::Direction direction) {
  return direction == lang::Direction::kRightToLeft ? text::Direction::kRightToLeft : text::Direction::kLeftToRight;
}

}  // namespace

std::string DrawingGlyphs(std::string_view utf8, lang::Direction direction, std::size_t max_chars,
                          const std::array<std::uint8_t, gfx::kSmallFontBytes>& glyphs) {
  text::CodePoints reading = Characters(utf8);
  if (reading.size() > max_chars) reading.resize(max_chars);
  std::string out;
  for (char32_t c : text::ToDrawingOrder(reading, TextDirection(direction))) {
    const auto code = text::CodePointToByte(c);
    const bool shown = code && (*code == ' ' || !Blank(glyphs, *code));
    out += shown ? static_cast<char>(*code) : kUnshown;
  }
  return out;
}

ScreenSpan Placed(ScreenSpan span) {
  if (lang::WritingDirection(lang::CurrentLanguage()) == lang::Direction::kLeftToRight) return span;
  return {gfx::kMaxX - span.right, gfx::kMaxX - span.left};
}

void DrawWords(Runtime& rt, std::string_view utf8, int y, ScreenSpan span, Side side, int colour) {
  const lang::Direction direction = lang::WritingDirection(lang::CurrentLanguage());
  const int room = std::max(0, (span.right - span.left + 1) / kGlyphWidth);
  const std::string glyphs = DrawingGlyphs(utf8, direction, static_cast<std::size_t>(room), rt.gfx.small_font);
  const int width = kGlyphWidth * static_cast<int>(glyphs.size());
  const bool from_left = (side == Side::kStart) == (direction == lang::Direction::kLeftToRight);
  gfx::DrawSmallText(rt, from_left ? span.left : span.right + 1 - width, y, glyphs, colour);
}

}  // namespace slate::shell
