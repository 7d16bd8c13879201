// The small 6x7 pixel font from "5x5.fon": glyphs drawn transparently, a glyph row at a time
// into display memory through a byte mask.
#include "gfx/font.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/runtime.h"
#include "gfx/surface.h"
#include "platform/platform.h"

namespace slate::gfx {
namespace {

constexpr int kAdvance = 6;
using Vram = std::span<std::uint8_t, platform::kDisplayBytes>;

// A glyph row's six columns (bits 7 to 2) spread to two bits a pixel, column 0 in the top two
// of twelve bits: set columns are 11b, clear ones 00b.
constexpr std::array<std::uint16_t, 64> kColumnMasks = [] {
  std::array<std::uint16_t, 64> masks{};
  for (unsigned columns = 0; columns < 64; ++columns) {
    for (int k = 0; k < kGlyphColumns; ++k) {
      if (columns & (0x20u >> k)) masks[columns] = static_cast<std::uint16_t>(masks[columns] | (3u << (10 - 2 * k)));
    }
  }
  return masks;
}();

// A glyph row covers at most three bytes of display memory: x's pixel in its byte and five more.
constexpr int kRowSpanBytes = 3;
constexpr int kRowSpanBits = kRowSpanBytes * 8;
constexpr int kPixelsPerByte = 4;
constexpr int kBytesPerRow = static_cast<int>(platform::kDisplayRowBytes);

// Sets the pixels of one glyph row whose leftmost column is at x, in pixel value `value`: the
// row's mask, placed where x lies in its byte, changes up to three bytes; bytes off either side
// of the screen are left alone, which clips exactly as the screen is a whole number of bytes wide.
void PutGlyphRow(Vram vram, int x, int y, std::uint8_t bits, std::uint8_t value) {
  if (y < 0 || y > kMaxY) return;
  const std::uint16_t columns = kColumnMasks[bits >> 2];
  if (columns == 0) return;
  const int first_byte = x >> 2;  // rounds down for x < 0 too
  const int pixel_in_byte = x & (kPixelsPerByte - 1);
  const std::uint32_t mask = std::uint32_t{columns} << (kRowSpanBits - 12 - 2 * pixel_in_byte);
  const std::uint32_t pattern = (value & 3u) * 0x555555u;
  const std::size_t row = platform::DisplayRowOffset(y);
  for (int b = 0; b < kRowSpanBytes; ++b) {
    const int byte_x = first_byte + b;
    const auto byte_mask = static_cast<std::uint8_t>(mask >> (kRowSpanBits - 8 - 8 * b));
    if (byte_mask == 0 || byte_x < 0 || byte_x >= kBytesPerRow) continue;
    std::uint8_t& byte = vram[row + static_cast<std::size_t>(byte_x)];
    byte = static_cast<std::uint8_t>((byte & ~byte_mask) | (pattern & byte_mask));
  }
}

// Draws one glyph into display memory that the caller fetched once for the whole string.
void PutGlyph(const Runtime& rt, Vram vram, int x, int y, std::uint8_t code) {
  const std::size_t base = std::size_t{code} * kGlyphRows;
  const std::uint8_t value = SurfaceColour(rt.gfx.small_text_colour);
  for (std::size_t r = 0; r < kGlyphRows; ++r) {
    PutGlyphRow(vram, x, y + static_cast<int>(r) - 1, rt.gfx.small_font[base + r], value);
  }
}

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
  if (s.empty()) return;
  const Vram vram = rt.plat.DisplayMemory();
  for (std::size_t i = 0; i < s.size(); ++i) {
    PutGlyph(rt, vram, x + kAdvance * static_cast<int>(i), y, static_cast<std::uint8_t>(s[i]));
  }
}

// Row 0 of a glyph lies one pixel above y; clear bits leave the screen as it is.
void DrawSmallChar(Runtime& rt, int x, int y, std::uint8_t code) { PutGlyph(rt, rt.plat.DisplayMemory(), x, y, code); }

}  // namespace slate::gfx
