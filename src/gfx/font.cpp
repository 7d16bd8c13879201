// The small 6x7 pixel font from "5x5.fon": glyphs drawn pixel by pixel, transparently.
#include "gfx/font.h"

#include <algorithm>
#include <cstdio>

#include "gfx/surface.h"
#include "shell/runtime.h"

namespace slate::gfx {
namespace {

constexpr const char* kFontFile = "5x5.fon";
constexpr int kAdvance = 6;

}  // namespace

// A missing file is created empty so that the next run finds it; a short one fills the glyphs
// it holds and leaves the rest blank.
void LoadSmallFont(Runtime& rt) {
  GfxState& g = rt.gfx;
  g.small_text_colour = 1;
  g.small_font.fill(0);
  auto bytes = rt.dir.Read(kFontFile);
  if (!bytes) {
    rt.dir.CreateEmpty(kFontFile);
    std::fprintf(stderr, "slate: %s not found; created it empty, so all text will be blank\n", kFontFile);
    return;
  }
  const std::size_t n = std::min(bytes->size(), g.small_font.size());
  std::copy_n(bytes->begin(), n, g.small_font.begin());
  if (n == 0) {
    std::fprintf(stderr, "slate: %s is empty, so all text will be blank\n", kFontFile);
  } else if (n < kSmallFontBytes) {
    std::fprintf(stderr, "slate: %s holds %zu of %zu bytes; characters from %zu on will be blank\n",
                 kFontFile, n, kSmallFontBytes, n / kGlyphRows);
  }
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
