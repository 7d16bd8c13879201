// The player's own words drawn: UTF-8 to code points, the reading cut to the room there is,
// FriBidi's drawing order, the code page's glyphs.
#include "shell/screen_words.h"

#include <algorithm>

#include "core/runtime.h"
#include "gfx/font.h"
#include "gfx/surface.h"
#include "lang/words.h"
#include "platform/files/text_lines.h"
#include "text/bidi.h"
#include "text/codepage.h"

namespace slate::shell {

namespace {

constexpr char kUnshown = '?';
constexpr int kGlyphRows = 7;

// Whether a byte continues a UTF-8 character rather than beginning one.
bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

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

// The glyph codes of `utf8` in drawing order for a line of `direction` (kAuto: its own).
std::string GlyphsInOrder(std::string_view utf8, text::Direction direction, std::size_t max_chars,
                          const std::array<std::uint8_t, gfx::kSmallFontBytes>& glyphs) {
  text::CodePoints reading = Characters(utf8);
  // The first max_chars characters that are drawn: direction marks take no room.
  std::size_t end = 0;
  for (std::size_t kept = 0; end < reading.size(); ++end) {
    if (text::IsDirectionMark(reading[end])) continue;
    if (kept++ == max_chars) break;
  }
  reading.resize(end);
  std::string out;
  for (char32_t c : text::ToDrawingOrder(reading, direction)) {
    const auto code = text::CodePointToByte(c);
    const bool shown = code && (*code == ' ' || !Blank(glyphs, *code));
    out += shown ? static_cast<char>(*code) : kUnshown;
  }
  return out;
}

// The glyph codes of a line drawn as `line` asks in a screen laid out in `layout`.
std::string LineGlyphs(std::string_view utf8, LineDirection line, lang::Direction layout, std::size_t max_chars,
                       const std::array<std::uint8_t, gfx::kSmallFontBytes>& glyphs) {
  text::Direction direction = TextDirection(layout);
  if (line == LineDirection::kLeftToRight) direction = text::Direction::kLeftToRight;
  if (line == LineDirection::kOwn) direction = text::Direction::kAuto;
  return GlyphsInOrder(utf8, direction, max_chars, glyphs);
}

}  // namespace

std::size_t CharacterCount(std::string_view utf8) { return text::WithoutMarks(Characters(utf8)).size(); }

std::size_t FirstCharactersBytes(std::string_view utf8, std::size_t chars) {
  std::size_t end = 0;
  for (std::size_t taken = 0; end < utf8.size(); ++end) {
    if (!IsContinuation(utf8[end]) && taken++ == chars) break;
  }
  return end;
}

std::string LessonWords(std::string_view drawn) {
  return text::EncodeUtf8(text::ReadDrawnText(text::FromCodePage(drawn), text::Direction::kAuto).Written());
}

std::string DrawingGlyphs(std::string_view utf8, lang::Direction direction, std::size_t max_chars,
                          const std::array<std::uint8_t, gfx::kSmallFontBytes>& glyphs) {
  return GlyphsInOrder(utf8, TextDirection(direction), max_chars, glyphs);
}

// The left-to-right mark before the path makes its first separator a part of it.
std::string PathWords(std::string_view path) { return "\u200E" + std::string(path); }

ScreenSpan Placed(ScreenSpan span) {
  if (lang::WritingDirection(lang::CurrentLanguage()) == lang::Direction::kLeftToRight) return span;
  return {gfx::kMaxX - span.right, gfx::kMaxX - span.left};
}

void DrawWords(Runtime& rt, std::string_view utf8, int y, ScreenSpan span, Side side, int colour,
               LineDirection direction) {
  const lang::Direction layout = lang::WritingDirection(lang::CurrentLanguage());
  const int room = std::max(0, (span.right - span.left + 1) / kGlyphWidth);
  const std::string glyphs = LineGlyphs(utf8, direction, layout, static_cast<std::size_t>(room), rt.gfx.small_font);
  const int width = kGlyphWidth * static_cast<int>(glyphs.size());
  const bool from_left = (side == Side::kStart) == (layout == lang::Direction::kLeftToRight);
  gfx::DrawSmallText(rt, from_left ? span.left : span.right + 1 - width, y, glyphs, colour);
}

std::vector<std::string> WrapWords(std::string_view utf8, std::size_t max_chars) {
  std::vector<std::string> lines;
  if (max_chars == 0) return lines;
  for (std::string_view paragraph : platform::SplitLines(utf8)) {
    std::string line;
    std::size_t line_chars = 0;
    std::string blanks;  // the blanks before the next word, kept inside a line
    std::size_t i = 0;
    while (i < paragraph.size()) {
      if (paragraph[i] == ' ') {
        blanks += ' ';
        ++i;
        continue;
      }
      std::size_t word_end = paragraph.find(' ', i);
      if (word_end == std::string_view::npos) word_end = paragraph.size();
      std::string_view word = paragraph.substr(i, word_end - i);
      i = word_end;
      if (line_chars > 0 && line_chars + blanks.size() + CharacterCount(word) > max_chars) {
        lines.push_back(std::move(line));
        line.clear();
        line_chars = 0;
      }
      if (line_chars > 0) {
        line += blanks;
        line_chars += blanks.size();
      }
      blanks.clear();
      // A word longer than a whole line is cut where each line is full.
      while (CharacterCount(word) > max_chars - line_chars) {
        const std::size_t cut = FirstCharactersBytes(word, max_chars - line_chars);
        line += word.substr(0, cut);
        lines.push_back(std::move(line));
        line.clear();
        line_chars = 0;
        word.remove_prefix(cut);
      }
      line += word;
      line_chars += CharacterCount(word);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace slate::shell
