// The player's own words on its own screens (the chooser, the no-course screen, and what
// later screens of the player say): a line of UTF-8 text put in the order a reader expects by
// the bidirectional algorithm and drawn with the player's glyphs, Hebrew from the right. The
// lessons' own text never passes here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/gfx_state.h"
#include "core/runtime_fwd.h"
#include "lang/language.h"

namespace slate::shell {

// Columns of the screen, from `left` to `right` inclusive.
struct ScreenSpan {
  int left = 0;
  int right = 0;
};

// Which end of a span words start from: the side the run's language begins its lines on
// (the left in English, the right in Hebrew), or the other.
enum class Side { kStart, kEnd };

// The glyph codes of `utf8` in the order they are drawn, left to right, for a line of
// `direction`, cut to its first `max_chars` characters as it reads. Hebrew letters and every
// other character of the lessons' code page are their codes there; a character that has no
// code there, or whose glyph in `glyphs` is blank, is one "?". Bytes that are not UTF-8 are
// read as the code page, as file names copied from a DOS disk are.
std::string DrawingGlyphs(std::string_view utf8, lang::Direction direction, std::size_t max_chars,
                          const std::array<std::uint8_t, gfx::kSmallFontBytes>& glyphs);

// The span as the run's language lays a screen out: mirrored across the screen in a language
// written right to left, so that what stands at the start of an English line stands at the
// start of a Hebrew one.
ScreenSpan Placed(ScreenSpan span);

// Which way a line of words reads: as the run's language writes its lines, from the left in
// every language (a path, whose separators would otherwise change sides), or as its own first
// letter says (a name, or a lesson's text, which is drawn as the lesson draws it).
enum class LineDirection { kLanguage, kLeftToRight, kOwn };

// Draws `utf8` in the small font in use on the line at y, within `span` (as Placed gives it),
// from its `side`; what does not fit is cut at the end of the reading.
void DrawWords(Runtime& rt, std::string_view utf8, int y, ScreenSpan span, Side side, int colour,
               LineDirection direction = LineDirection::kLanguage);

// How many characters the words are, as they are drawn one glyph each.
std::size_t CharacterCount(std::string_view utf8);

// How many bytes the first `chars` characters of `utf8` take (all of them when it has fewer).
std::size_t FirstCharactersBytes(std::string_view utf8, std::size_t chars);

// The words in lines of at most `max_chars` characters, broken at blanks (a word longer than a
// line is cut into pieces, the blanks inside a line kept), in reading order; "\n" always ends a
// line, and two of them leave an empty one.
std::vector<std::string> WrapWords(std::string_view utf8, std::size_t max_chars);

// A path put into a line of words, so that it reads from the left in a line of either direction
// (its first separator would otherwise go to the line's side).
std::string PathWords(std::string_view path);

// Text of a lesson as the player draws it (the lessons' code page, in drawing order), as UTF-8
// in reading order, so that it is drawn on the player's own screens as the lesson draws it
// and cut at the end of its reading.
std::string LessonWords(std::string_view drawn);

// How many pixels a character of the small font takes.
inline constexpr int kGlyphWidth = 6;

}  // namespace slate::shell
