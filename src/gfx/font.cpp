// The small 6x7 pixel font from "5x5.fon": glyphs drawn pixel by pixel, transparently.
#include "gfx/font.h"

#include <algorithm>
#include <string>

#include "core/runtime.h"
#include "gfx/surface.h"

namespace slate::gfx {
namespace {

constexpr int kAdvance = 6;

}  // namespace

// A short file fills the glyphs it holds and leaves the rest blank.
SmallFont ReadSmallFont(std::span<const std::uint8_t> bytes) {
  SmallFont font;
  const std::size_t n = std::min(bytes.size(), font.glyphs.size());
  std::copy_n(bytes.begin(), n, font.glyphs.begin());
  const std::string file(kSmallFontFile);
  if (n == 0) {
    font.warning = file + " is empty, so all text will be blank";
  } else if (n < kSmallFontBytes) {
    font.warning = file + " holds " + std::to_string(n) + " of " + std::to_string(kSmallFontBytes) +
                   " bytes; characters from " + std::to_string(n / kGlyphRows) + " on will be blank";
  }
  return font;
}

void UseSmallFont(Runtime& rt, const std::array<std::uint8_t, kSmallFontBytes>& glyphs) {
  rt.gfx.small_text_colour = 1;
  rt.gfx.small_font = glyphs;
}

void DrawSmallText(Runtime& rt, int x, int y, std::string_view s, int colour) {
  rt.gfx.small_text_colour = static_cast<std::uint8_t>(colour);
  for (std::size_t i = 0; i < s.size(); ++i) {
    DrawSmallChar(rt, x + kAdvance * static_cast<int>(i), y, static_cast<std::uint8_t>(s[i]));
  }
}

// Row 0 of a glyph lies one pixel above y; clear bits leave the screen as it is.
void DrawSmallChar(Runtime& rt, int x, int y, std::uint8_t code) {
  const std::size_t base = std::size_t{code} * kGlyphRows;
  const std::uint8_t colour = rt.gfx.small_text_colour;
  for (std::size_t r = 0; r < kGlyphRows; ++r) {
    const std::uint8_t bits = rt.gfx.small_font[base + r];
    if (bits == 0) continue;
    for (int k = 0; k < kGlyphColumns; ++k) {
      if (bits & (0x80 >> k)) PutPixel(rt, x + k, y + static_cast<int>(r) - 1, colour);
    }
  }
}

}  // namespace slate::gfx
