// The small 6x7 pixel font from "5x5.fon".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/gfx_state.h"
#include "core/runtime_fwd.h"

namespace slate::gfx {

// The small font's file in the course directory.
inline constexpr std::string_view kSmallFontFile = "5x5.fon";

// What a font file gives: the glyphs it holds, every code beyond them blank, and a warning when
// it holds fewer glyphs than the font has.
struct SmallFont {
  std::array<std::uint8_t, kSmallFontBytes> glyphs{};
  std::optional<std::string> warning;  // one line, naming the file
};
// Reads a font file's bytes; bytes beyond the font's size are not used.
SmallFont ReadSmallFont(std::span<const std::uint8_t> bytes);
// Puts the glyphs in use and the text colour back at 1.
void UseSmallFont(Runtime& rt, const std::array<std::uint8_t, kSmallFontBytes>& glyphs);
// Draws s from (x, y) in `colour` (which stays the text colour), six pixels a character.
void DrawSmallText(Runtime& rt, int x, int y, std::string_view s, int colour);
// Draws one glyph in the text colour: its set bits only, row 0 one pixel above y.
void DrawSmallChar(Runtime& rt, int x, int y, std::uint8_t code);

}  // namespace slate::gfx
