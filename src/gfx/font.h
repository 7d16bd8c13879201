// The small 6x7 pixel font from "5x5.fon".
#pragma once

#include <cstdint>
#include <string_view>

namespace slate {
struct Runtime;
}

namespace slate::gfx {

// A glyph is a cell of 7 rows of one byte each, its 6 drawn columns in bits 7 (leftmost) to 2.
inline constexpr std::size_t kGlyphRows = 7;
inline constexpr int kGlyphColumns = 6;
inline constexpr std::size_t kGlyphCount = 256;
inline constexpr std::size_t kSmallFontBytes = kGlyphCount * kGlyphRows;  // 1792

// Loads "5x5.fon"; when missing, creates it empty and warns once on standard error.
void LoadSmallFont(Runtime& rt);
void DrawSmallText(Runtime& rt, int x, int y, std::string_view s, int colour);
void DrawSmallChar(Runtime& rt, int x, int y, std::uint8_t code);

}  // namespace slate::gfx
