// The small 6x7 pixel font from "5x5.fon": glyphs drawn transparently, a glyph row at a time
// into display memory through a byte mask.
#include "gfx/font.h"

#include <algorithm>
#include <array>
#include <cstring>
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

// A glyph row's byte with its six columns (bits 7 to 2) spread to two bits a pixel, column 0 in
// the top two of twelve bits: set columns are 11b, clear ones 00b. Bits 1 and 0 are no column.
constexpr std::array<std::uint16_t, 256> kColumnMasks = [] {
  std::array<std::uint16_t, 256> masks{};
  for (unsigned row = 0; row < 256; ++row) {
    for (int k = 0; k < kGlyphColumns; ++k) {
      if (row & (0x80u >> k)) masks[row] = static_cast<std::uint16_t>(masks[row] | (3u << (10 - 2 * k)));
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

// The characters of a string that put any pixel on the screen's columns, drawn from x: [first,
// end), the first drawn at pixel `left`.
struct VisibleRun {
  std::size_t first = 0;
  std::size_t end = 0;
  int left = 0;
};
VisibleRun VisibleCharacters(int x, std::size_t size) {
  const long long n = static_cast<long long>(size);
  // A character's pixels are x + 6i to x + 6i + 5, so the first one on the screen starts at
  // one of the five pixels left of it or at pixel 0.
  const long long first = x < 0 ? -static_cast<long long>(x) / kAdvance : 0;
  const long long end = x > kMaxX ? 0 : std::min(n, (kMaxX - static_cast<long long>(x)) / kAdvance + 1);
  if (first >= end) return {};
  return {static_cast<std::size_t>(first), static_cast<std::size_t>(end), x + kAdvance * static_cast<int>(first)};
}

// The most characters a run on the screen holds: from pixel -5 to pixel 319.
constexpr int kMostVisibleCharacters = (kMaxX + kAdvance) / kAdvance + 1;
static_assert(kMostVisibleCharacters == 55);

// Four characters' rows are 48 mask bits: six whole bytes, laid with one eight-byte store.
constexpr int kQuadCharacters = 4;
constexpr int kQuadBits = kQuadCharacters * kAdvanceBits;
constexpr int kQuadBytes = kQuadBits / 8;
static_assert(kQuadBits == 48);

// The glyph rows of a run as masks over the screen bytes they touch, byte 0 of each being the
// byte of the run's first pixel (which may lie a byte or two left of the screen): room for the
// most characters a run holds, the shifted-out byte and the overhang of the last store.
struct TextMasks {
  static constexpr int kQuads = (kMostVisibleCharacters + kQuadCharacters - 1) / kQuadCharacters;
  static constexpr std::size_t kRowBytes = static_cast<std::size_t>(kQuads * kQuadBytes + 8);
  std::array<std::array<std::uint8_t, kRowBytes>, kGlyphRows> rows;
  int count = 0;
};

// A glyph of no set bits, for the places after the run's last character in its last four.
constexpr std::array<std::uint8_t, kGlyphRows> kBlankGlyph{};

// Lays the run's glyphs side by side into the masks, four characters at a time through all seven
// rows: where the run's first pixel lies inside its byte shifts the whole stream by as many
// pixels, the bits shifted out going into the next bytes.
void LayText(const std::array<std::uint8_t, kSmallFontBytes>& font, std::string_view s, const VisibleRun& run,
             TextMasks& out) {
  const int shift = 2 * (run.left & (kPixelsPerByte - 1));
  std::array<std::uint64_t, kGlyphRows> previous{};
  int at = 0;
  for (std::size_t i = run.first; i < run.end; i += kQuadCharacters) {
    std::array<const std::uint8_t*, kQuadCharacters> glyphs;
    for (std::size_t k = 0; k < kQuadCharacters; ++k) {
      glyphs[k] = i + k < run.end ? font.data() + std::size_t{static_cast<std::uint8_t>(s[i + k])} * kGlyphRows
                                  : kBlankGlyph.data();
    }
    // Unrolled, the seven rows' last groups stay in registers.
#pragma GCC unroll 7
    for (std::size_t r = 0; r < kGlyphRows; ++r) {
      const std::uint64_t quad = std::uint64_t{kColumnMasks[glyphs[0][r]]} << (3 * kAdvanceBits) |
                                 std::uint64_t{kColumnMasks[glyphs[1][r]]} << (2 * kAdvanceBits) |
                                 std::uint64_t{kColumnMasks[glyphs[2][r]]} << kAdvanceBits |
                                 kColumnMasks[glyphs[3][r]];
      const std::uint64_t group = ((previous[r] << kQuadBits) | quad) >> shift;
      // The group's six bytes, most significant first, in one store; the two after them are
      // overwritten by the next group's or lie past the count.
      const std::uint64_t bytes = __builtin_bswap64(group << (64 - kQuadBits));
      std::memcpy(out.rows[r].data() + at, &bytes, sizeof bytes);
      previous[r] = quad;
    }
    at += kQuadBytes;
  }
  if (shift != 0) {
    for (std::size_t r = 0; r < kGlyphRows; ++r)
      out.rows[r][static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(previous[r] << (8 - shift));
    ++at;
  }
  out.count = at;
}

// Sets the masked pixels of n screen bytes to the pattern's, eight bytes a step. Setting a byte
// again changes nothing, so the last step may overlap the one before it.
void PutMaskedBytes(std::uint8_t* dst, const std::uint8_t* mask, int n, std::uint8_t pattern) {
  constexpr int kStep = sizeof(std::uint64_t);
  if (n < kStep) {
    for (int i = 0; i < n; ++i) dst[i] = static_cast<std::uint8_t>((dst[i] & ~mask[i]) | (pattern & mask[i]));
    return;
  }
  const std::uint64_t pattern8 = pattern * 0x0101010101010101ull;
  auto put = [&](int i) {
    std::uint64_t d;
    std::uint64_t m;
    std::memcpy(&d, dst + i, sizeof d);
    std::memcpy(&m, mask + i, sizeof m);
    d = (d & ~m) | (pattern8 & m);
    std::memcpy(dst + i, &d, sizeof d);
  };
  for (int i = 0; i + kStep <= n; i += kStep) put(i);
  if (n % kStep != 0) put(n - kStep);
}

// Draws s with its first character at x in the text colour; row 0 of a glyph lies one pixel
// above y. The glyph rows of the characters on the screen are laid out as masks first and then
// put into their screen rows, cut to the screen's bytes: the screen is a whole number of bytes
// wide, so that clips exactly.
void PutText(const Runtime& rt, int x, int y, std::string_view s) {
  const VisibleRun run = VisibleCharacters(x, s.size());
  if (run.first == run.end || y + static_cast<int>(kGlyphRows) - 1 <= 0 || y - 1 > kMaxY) return;
  TextMasks masks;
  LayText(rt.gfx.small_font, s, run, masks);
  const Vram vram = rt.plat.DisplayMemory();
  const auto pattern = static_cast<std::uint8_t>(SurfaceColour(rt.gfx.small_text_colour) * 0x55);
  const int byte_x = run.left >> 2;  // rounds down for a run that starts left of the screen
  const int skip = std::max(0, -byte_x);
  const int n = std::min(masks.count, kBytesPerRow - byte_x) - skip;
  if (n <= 0) return;
  for (std::size_t r = 0; r < kGlyphRows; ++r) {
    const int sy = y + static_cast<int>(r) - 1;
    if (sy < 0 || sy > kMaxY) continue;
    PutMaskedBytes(vram.data() + platform::DisplayRowOffset(sy) + byte_x + skip, masks.rows[r].data() + skip, n,
                   pattern);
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
