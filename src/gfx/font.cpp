// The small 6x7 pixel font from "5x5.fon": glyphs drawn transparently, a glyph row at a time
// into display memory through a byte mask.
#include "gfx/font.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/runtime.h"
#include "gfx/surface.h"
#include "lang/words.h"
#include "platform/machine/platform.h"

namespace slate::gfx {

using lang::Tr;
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

// A character's advance in mask bits. The glyphs are as wide as the advance, so the rows of a
// string lie side by side without a gap or an overlap.
constexpr int kAdvanceBits = 2 * kAdvance;
static_assert(kAdvance == kGlyphColumns);
constexpr int kPixelsPerByte = 4;
constexpr int kBytesPerRow = static_cast<int>(platform::kDisplayRowBytes);

// Two characters' rows are 24 mask bits: three whole bytes.
constexpr int kPairBits = 2 * kAdvanceBits;
static_assert(kPairBits == 24);

// Whether the bytes written must be checked against the screen's sides.
enum class Clip { kNone, kToScreen };

// Sets the masked pixels of three bytes of a screen row to the pattern's, from the top byte of
// a 24-bit group. Clipped, a byte off either side of the screen is left alone, which clips
// exactly, the screen being a whole number of bytes wide.
template <Clip clip>
inline void PutGroup(Vram vram, std::size_t row, int byte_x, std::uint32_t group, std::uint8_t pattern) {
  for (int b = 0; b < 3; ++b) {
    if constexpr (clip == Clip::kToScreen) {
      if (byte_x + b < 0 || byte_x + b >= kBytesPerRow) continue;
    }
    const auto mask = static_cast<std::uint8_t>(group >> (16 - 8 * b));
    std::uint8_t& byte = vram[row + static_cast<std::size_t>(byte_x + b)];
    byte = static_cast<std::uint8_t>((byte & ~mask) | (pattern & mask));
  }
}

// The mask of glyph row r of character c.
inline std::uint32_t RowMask(const Runtime& rt, char c, std::size_t r) {
  return kColumnMasks[rt.gfx.small_font[std::size_t{static_cast<std::uint8_t>(c)} * kGlyphRows + r] >> 2];
}

// Puts glyph row r of every character of s, the first at x, into screen row y. The rows' masks
// lie side by side, and two characters fill three bytes; where x lies inside its byte shifts
// the whole stream by as many pixels, the bits shifted out going into the next bytes.
template <Clip clip>
void PutTextRowIn(const Runtime& rt, Vram vram, std::size_t row, int x, std::string_view s, std::size_t r,
                  std::uint8_t pattern) {
  const int shift = 2 * (x & (kPixelsPerByte - 1));
  int byte_x = x >> 2;  // rounds down for x < 0 too
  std::uint64_t previous = 0;
  for (std::size_t i = 0; i < s.size(); i += 2) {
    if constexpr (clip == Clip::kToScreen) {
      if (byte_x >= kBytesPerRow) return;  // the rest lies beyond the right edge
    }
    const std::uint32_t pair = RowMask(rt, s[i], r) << kAdvanceBits | (i + 1 < s.size() ? RowMask(rt, s[i + 1], r) : 0);
    PutGroup<clip>(vram, row, byte_x, static_cast<std::uint32_t>(((previous << kPairBits) | pair) >> shift), pattern);
    previous = pair;
    byte_x += 3;
  }
  if (shift == 0) return;
  // The last pair's bits shifted out of its three bytes: the top of the next byte.
  const auto mask = static_cast<std::uint8_t>(previous << (8 - shift));
  if constexpr (clip == Clip::kToScreen) {
    if (byte_x < 0 || byte_x >= kBytesPerRow) return;
  }
  std::uint8_t& byte = vram[row + static_cast<std::size_t>(byte_x)];
  byte = static_cast<std::uint8_t>((byte & ~mask) | (pattern & mask));
}

// A row that lies wholly on the screen, padding of an odd length and the shifted-out byte
// included, is written without a check a byte.
void PutTextRow(const Runtime& rt, Vram vram, int x, int y, std::string_view s, std::size_t r) {
  if (y < 0 || y > kMaxY) return;
  const auto pattern = static_cast<std::uint8_t>(SurfaceColour(rt.gfx.small_text_colour) * 0x55);
  const std::size_t row = platform::DisplayRowOffset(y);
  const long long first = x >> 2;
  const long long written = 3 * static_cast<long long>((s.size() + 1) / 2) + ((x & 3) != 0 ? 1 : 0);
  if (first >= 0 && first + written <= kBytesPerRow) {
    PutTextRowIn<Clip::kNone>(rt, vram, row, x, s, r, pattern);
  } else {
    PutTextRowIn<Clip::kToScreen>(rt, vram, row, x, s, r, pattern);
  }
}

// Draws s with its first character at x in the text colour; row 0 of a glyph lies one pixel
// above y. The display memory is fetched once for the whole string.
void PutText(const Runtime& rt, int x, int y, std::string_view s) {
  const Vram vram = rt.plat.DisplayMemory();
  for (std::size_t r = 0; r < kGlyphRows; ++r) PutTextRow(rt, vram, x, y + static_cast<int>(r) - 1, s, r);
}

}  // namespace

// A short file fills the glyphs it holds and leaves the rest blank.
SmallFont ReadSmallFont(std::span<const std::uint8_t> bytes) {
  SmallFont font;
  const std::size_t n = std::min(bytes.size(), font.glyphs.size());
  std::copy_n(bytes.begin(), n, font.glyphs.begin());
  const std::string file(kSmallFontFile);
  if (n == 0) {
    font.warning = Tr("%s is empty, so all text will be blank", file);
  } else if (n < kSmallFontBytes) {
    font.warning = Tr("%s holds %d of %d bytes; characters from %d on will be blank", file, n, kSmallFontBytes,
                      n / kGlyphRows);
  }
  return font;
}

void UseSmallFont(Runtime& rt, const std::array<std::uint8_t, kSmallFontBytes>& glyphs) {
  rt.gfx.small_text_colour = 1;
  rt.gfx.small_font = glyphs;
}

void DrawSmallText(Runtime& rt, int x, int y, std::string_view s, int colour) {
  rt.gfx.small_text_colour = static_cast<std::uint8_t>(colour);
  if (!s.empty()) PutText(rt, x, y, s);
}

// Row 0 of a glyph lies one pixel above y; clear bits leave the screen as it is.
void DrawSmallChar(Runtime& rt, int x, int y, std::uint8_t code) {
  const char c = static_cast<char>(code);
  PutText(rt, x, y, std::string_view(&c, 1));
}

}  // namespace slate::gfx
