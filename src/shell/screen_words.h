// The player's own words on its own screens (the chooser, the no-course screen, and what
// later screens of the player say): a line of UTF-8 text put in the order a reader expects by
// the bidirectional algorithm and drawn with the player's glyphs, Hebrew from the right. The
// lessons' own text never passes here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// Draws `utf8` in the small font in use on the line at y, within `span` (as Placed gives it),
// from its `side`; what does not fit is cut at the end of the reading.
void DrawWords(Runtime& rt, std::string_view utf8, int y, ScreenSpan span, Side side, int colour);

// How many pixels a character of the small font takes.
inline constexpr int kGlyphWidth = 6;

}  // namespace slate::shell
