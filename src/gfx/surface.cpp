// The 320x200 four-colour surface, drawn straight into the platform's CGA display memory.
#include "gfx/surface.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "core/runtime.h"

namespace slate::gfx {
namespace {

constexpr int kWidth = kMaxX + 1;
constexpr int kHeight = kMaxY + 1;
constexpr std::int64_t kRowBytes = static_cast<std::int64_t>(platform::kDisplayRowBytes);
constexpr std::size_t kImageHeaderBytes = 4;
constexpr std::size_t kImageTrailerBytes = 2;

// The start-up colour and fill colour of the surface: the highest colour of the mode.
constexpr int kMaxColour = 3;

inline bool Inside(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

inline std::size_t ByteOffset(int x, int y) { return platform::DisplayByteOffset(x, y); }

inline int Shift(int x) { return platform::DisplayPixelShift(x); }

// Writes a pixel value 0..3 at a point known to lie on the surface.
inline void Plot(std::span<std::uint8_t, platform::kDisplayBytes> vram, int x, int y, std::uint8_t value) {
  std::uint8_t& byte = vram[ByteOffset(x, y)];
  const int shift = Shift(x);
  byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | ((value & 3) << shift));
}

inline std::uint8_t Peek(std::span<const std::uint8_t, platform::kDisplayBytes> vram, int x, int y) {
  return static_cast<std::uint8_t>((vram[ByteOffset(x, y)] >> Shift(x)) & 3);
}

// The pixels of a byte from pixel x's place in it to its end, and from its start to x's place.
inline std::uint8_t MaskFrom(int x) { return static_cast<std::uint8_t>(0xFF >> (2 * (x & 3))); }
inline std::uint8_t MaskTo(int x) { return static_cast<std::uint8_t>(0xFF << (6 - 2 * (x & 3))); }

// A byte of four pixels all of one value.
inline std::uint8_t BytePattern(std::uint8_t value) { return static_cast<std::uint8_t>((value & 3) * 0x55); }

inline void PutMasked(std::uint8_t& byte, std::uint8_t mask, std::uint8_t pattern) {
  byte = static_cast<std::uint8_t>((byte & ~mask) | (pattern & mask));
}

// Fills [x1, x2] of one on-surface row with a pixel value: the partial bytes at either end
// through a mask, the whole bytes between them at once.
void FillSpan(std::span<std::uint8_t, platform::kDisplayBytes> vram, int x1, int x2, int y, std::uint8_t value) {
  const std::uint8_t pattern = BytePattern(value);
  const std::size_t row = platform::DisplayRowOffset(y);
  const std::size_t first = row + static_cast<std::size_t>(x1 >> 2);
  const std::size_t last = row + static_cast<std::size_t>(x2 >> 2);
  if (first == last) {
    PutMasked(vram[first], MaskFrom(x1) & MaskTo(x2), pattern);
    return;
  }
  PutMasked(vram[first], MaskFrom(x1), pattern);
  std::fill(vram.begin() + static_cast<std::ptrdiff_t>(first + 1), vram.begin() + static_cast<std::ptrdiff_t>(last),
            pattern);
  PutMasked(vram[last], MaskTo(x2), pattern);
}

// The pixels of a byte whose value is `value`, as a mask of two bits a pixel.
inline std::uint8_t PixelsOfValue(std::uint8_t byte, std::uint8_t value) {
  const auto same = static_cast<std::uint8_t>(~(byte ^ BytePattern(value)));
  const auto low = static_cast<std::uint8_t>(same & (same >> 1) & 0x55);
  return static_cast<std::uint8_t>(low * 3);
}

// Fills a rectangle given in any corner order, clipped to the surface.
void FillRect(Runtime& rt, int x1, int y1, int x2, int y2, std::uint8_t value) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kMaxX);
  y2 = std::min(y2, kMaxY);
  if (x1 > x2 || y1 > y2) return;
  auto vram = rt.plat.DisplayMemory();
  for (int y = y1; y <= y2; ++y) FillSpan(vram, x1, x2, y, value);
}

std::uint16_t ReadWord(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// A byte of a screen row by its number, 0 beyond the row's ends: pixels off the screen read as 0.
inline std::uint8_t ScreenByte(const std::uint8_t* screen_row, std::int64_t i) {
  return i >= 0 && i < kRowBytes ? screen_row[i] : std::uint8_t{0};
}

// Byte j of an image row captured from a screen row starting at pixel x: the screen's bits from
// pixel x on, a byte at a time, the screen's sides lying on byte boundaries.
inline std::uint8_t CapturedByte(const std::uint8_t* screen_row, std::int64_t x, std::int64_t j) {
  const std::int64_t first = (x >> 2) + j;
  const int bits = 2 * static_cast<int>(x & 3);
  if (bits == 0) return ScreenByte(screen_row, first);
  return static_cast<std::uint8_t>((ScreenByte(screen_row, first) << bits) | (ScreenByte(screen_row, first + 1) >> (8 - bits)));
}

// Captures image bytes [j1, j2] of one row from a screen row, the row's image starting at pixel
// x: a block copy where x falls on a byte, the screen's bits shifted into place where it does not.
void CaptureRow(const std::uint8_t* screen_row, std::int64_t x, std::int64_t j1, std::int64_t j2, std::uint8_t* out) {
  if ((x & 3) == 0) {
    // Bytes j1 to j2 hold the columns on the screen, whole screen bytes when x falls on a byte.
    std::memcpy(out + j1, screen_row + (x >> 2) + j1, static_cast<std::size_t>(j2 - j1 + 1));
    return;
  }
  for (std::int64_t j = j1; j <= j2; ++j) out[j] = CapturedByte(screen_row, x, j);
}

// The image's bytes of one row as they land on `count` screen bytes from `first_byte` on, the
// row beginning at pixel x: where x falls on a byte they are the image's own bytes, else each is
// made of two neighbours shifted into place (bytes before and after the row's read as 0), in
// `scratch`, which holds a screen row: eight at a time while the row has eight more, as one
// big-endian word shifted.
const std::uint8_t* LaidRow(const std::uint8_t* in, std::int64_t row_bytes, std::int64_t x, std::int64_t first_byte,
                            int count, std::uint8_t* scratch) {
  const std::int64_t k0 = first_byte - (x >> 2);
  if ((x & 3) == 0) return in + k0;
  const int bits = 2 * static_cast<int>(x & 3);
  std::uint8_t previous = k0 > 0 ? in[k0 - 1] : std::uint8_t{0};
  constexpr int kWord = sizeof(std::uint64_t);
  int j = 0;
  for (; j + kWord <= count && k0 + j + kWord <= row_bytes; j += kWord) {
    std::uint64_t word;
    std::memcpy(&word, in + k0 + j, sizeof word);
    word = __builtin_bswap64(word);
    const std::uint64_t laid = __builtin_bswap64((word >> bits) | (std::uint64_t{previous} << (64 - bits)));
    std::memcpy(scratch + j, &laid, sizeof laid);
    previous = static_cast<std::uint8_t>(word);
  }
  for (; j < count; ++j) {
    const std::int64_t k = k0 + j;
    const std::uint8_t current = k < row_bytes ? in[k] : std::uint8_t{0};
    scratch[j] = static_cast<std::uint8_t>((previous << (8 - bits)) | (current >> bits));
    previous = current;
  }
  return scratch;
}

// How a put combines bytes of the image with the screen's, one byte or eight at once: each
// pixel's new value depends only on its own old value and the image's, so whole bytes combine
// at once.
template <PutMode mode, typename Bytes>
inline Bytes Combine(Bytes screen, Bytes src) {
  if constexpr (mode == PutMode::kXor) return static_cast<Bytes>(screen ^ src);
  if constexpr (mode == PutMode::kOr) return static_cast<Bytes>(screen | src);
  if constexpr (mode == PutMode::kAnd) return static_cast<Bytes>(screen & src);
  if constexpr (mode == PutMode::kInverse) return static_cast<Bytes>(~src);
  return src;
}

// Combines n whole bytes of the image into the screen's: a block copy for a plain put, eight
// bytes a step for the others.
template <PutMode mode>
void CombineBytes(std::uint8_t* dst, const std::uint8_t* src, std::size_t n) {
  if constexpr (mode == PutMode::kCopy) {
    std::memcpy(dst, src, n);
  } else {
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= n; i += sizeof(std::uint64_t)) {
      std::uint64_t a;
      std::uint64_t b;
      std::memcpy(&a, dst + i, sizeof a);
      std::memcpy(&b, src + i, sizeof b);
      a = Combine<mode>(a, b);
      std::memcpy(dst + i, &a, sizeof a);
    }
    for (; i < n; ++i) dst[i] = Combine<mode>(dst[i], src[i]);
  }
}

// Puts the visible part of an image, screen pixels [sx1, sx2] of rows [sy1, sy2], its first row
// `first_row` of the image and its left edge at pixel x: row by row, the partial screen bytes at
// either end through a mask and the whole bytes between them at once.
template <PutMode mode>
void PutRows(std::span<std::uint8_t, platform::kDisplayBytes> vram, const std::uint8_t* rows, std::int64_t row_bytes,
             std::int64_t x, int sx1, int sx2, int sy1, int sy2) {
  const int first = sx1 >> 2;
  const int last = sx2 >> 2;
  const int count = last - first + 1;
  const std::uint8_t first_mask = MaskFrom(sx1);
  const std::uint8_t last_mask = MaskTo(sx2);
  std::array<std::uint8_t, kRowBytes> scratch;
  for (int sy = sy1; sy <= sy2; ++sy, rows += row_bytes) {
    const std::uint8_t* src = LaidRow(rows, row_bytes, x, first, count, scratch.data());
    std::uint8_t* dst = vram.data() + platform::DisplayRowOffset(sy) + first;
    if (count == 1) {
      PutMasked(dst[0], first_mask & last_mask, Combine<mode>(dst[0], src[0]));
      continue;
    }
    PutMasked(dst[0], first_mask, Combine<mode>(dst[0], src[0]));
    CombineBytes<mode>(dst + 1, src + 1, static_cast<std::size_t>(count - 2));
    PutMasked(dst[count - 1], last_mask, Combine<mode>(dst[count - 1], src[count - 1]));
  }
}

}  // namespace

// Corners in order, with the far sides pulled in to at most a screen beyond the near ones:
// columns and rows past the surface are never seen, and a lesson's huge rectangle then
// cannot ask for gigabytes. A rectangle of screen size keeps its size wherever it starts.
CaptureRect CaptureBounds(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Callers' coordinates are 16-bit; the clamp keeps the size words of the image true.
  x1 = std::max(x1, -32768);
  y1 = std::max(y1, -32768);
  x2 = std::clamp(x2, x1, std::max(kMaxX, x1 + kMaxX));
  y2 = std::clamp(y2, y1, std::max(kMaxY, y1 + kMaxY));
  return {x1, y1, x2, y2};
}

void InitGraph(Runtime& rt) {
  GfxState& g = rt.gfx;
  g.colour = kMaxColour;
  g.fill = FillSettings{1, kMaxColour};
  g.line_style = LineStyle{};
  g.palette = {};
  rt.plat.SetBackgroundColour(0);
  ClearDevice(rt);
}

void SetAllPalette(Runtime& rt, std::span<const int, 16> palette) {
  for (int i = 0; i < 16; ++i) SetPalette(rt, i, palette[static_cast<std::size_t>(i)]);
}

void SetPalette(Runtime& rt, int index, int colour) {
  if (index < 0 || index > 15) return;
  rt.gfx.palette[static_cast<std::size_t>(index)] = colour;
  // In this mode only the background entry can be changed on the screen.
  if (index == 0) rt.plat.SetBackgroundColour(colour & 15);
}

void ClearDevice(Runtime& rt) {
  auto vram = rt.plat.DisplayMemory();
  std::fill(vram.begin(), vram.end(), std::uint8_t{0});
}

void SetColor(Runtime& rt, int colour) { rt.gfx.colour = colour; }

int GetColor(const Runtime& rt) { return rt.gfx.colour; }

void SetLineStyle(Runtime& rt, int style, int pattern, int thickness) {
  rt.gfx.line_style = LineStyle{style, pattern, thickness};
}

void Rectangle(Runtime& rt, int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const std::uint8_t value = SurfaceColour(rt.gfx.colour);
  FillRect(rt, x1, y1, x2, y1, value);
  FillRect(rt, x1, y2, x2, y2, value);
  FillRect(rt, x1, y1, x1, y2, value);
  FillRect(rt, x2, y1, x2, y2, value);
}

FillSettings GetFillSettings(const Runtime& rt) { return rt.gfx.fill; }

void SetFillStyle(Runtime& rt, int pattern, int colour) { rt.gfx.fill = FillSettings{pattern, colour}; }

void Bar(Runtime& rt, int x1, int y1, int x2, int y2) {
  // Pattern 0 fills with the background; every pattern the lessons use is solid.
  const FillSettings& fill = rt.gfx.fill;
  const std::uint8_t value = fill.pattern == 0 ? std::uint8_t{0} : SurfaceColour(fill.colour);
  FillRect(rt, x1, y1, x2, y2, value);
}

std::uint8_t GetPixel(const Runtime& rt, int x, int y) {
  if (!Inside(x, y)) return 0;
  return Peek(rt.plat.DisplayMemory(), x, y);
}

void PutPixel(Runtime& rt, int x, int y, int colour) {
  if (!Inside(x, y)) return;
  Plot(rt.plat.DisplayMemory(), x, y, SurfaceColour(colour));
}

std::uint32_t ImageSize(int x1, int y1, int x2, int y2) {
  const CaptureRect r = CaptureBounds(x1, y1, x2, y2);
  const std::uint32_t width = static_cast<std::uint32_t>(r.x2 - r.x1) + 1;
  const std::uint32_t height = static_cast<std::uint32_t>(r.y2 - r.y1) + 1;
  return static_cast<std::uint32_t>(kImageHeaderBytes) + height * ((width - 1) / 4 + 1) +
         static_cast<std::uint32_t>(kImageTrailerBytes);
}

Image GetImage(const Runtime& rt, int x1, int y1, int x2, int y2) {
  const CaptureRect r = CaptureBounds(x1, y1, x2, y2);
  x1 = r.x1;
  y1 = r.y1;
  x2 = r.x2;
  y2 = r.y2;
  Image image(ImageSize(x1, y1, x2, y2), 0);
  const int width = x2 - x1 + 1;
  const int height = y2 - y1 + 1;
  image[0] = static_cast<std::uint8_t>((width - 1) & 0xFF);
  image[1] = static_cast<std::uint8_t>(((width - 1) >> 8) & 0xFF);
  image[2] = static_cast<std::uint8_t>((height - 1) & 0xFF);
  image[3] = static_cast<std::uint8_t>(((height - 1) >> 8) & 0xFF);
  const std::int64_t row_bytes = (width - 1) / 4 + 1;
  // Image bytes [j1, j2] hold the columns on the screen; the others stay 0.
  const std::int64_t j1 = std::max(0, -x1) >> 2;
  const std::int64_t j2 = (std::min(x2, kMaxX) - x1) >> 2;
  if (j1 > j2) return image;
  const std::uint8_t last_mask = MaskTo(width - 1);
  auto vram = rt.plat.DisplayMemory();
  for (int row = std::max(0, -y1); row < height && y1 + row <= kMaxY; ++row) {
    std::uint8_t* out = image.data() + kImageHeaderBytes + row * row_bytes;
    CaptureRow(vram.data() + platform::DisplayRowOffset(y1 + row), x1, j1, j2, out);
    // The pixels past the image's width in its last byte are 0.
    out[row_bytes - 1] &= last_mask;
  }
  return image;
}

void PutImage(Runtime& rt, int x, int y, std::span<const std::uint8_t> image, PutMode mode) {
  if (image.size() < kImageHeaderBytes) return;
  const std::int64_t width = std::int64_t{ReadWord(image, 0)} + 1;
  const std::int64_t height = std::int64_t{ReadWord(image, 2)} + 1;
  const std::int64_t row_bytes = (width - 1) / 4 + 1;
  // The two trailing bytes are not part of the picture, so an image may come without them.
  if (static_cast<std::int64_t>(image.size() - kImageHeaderBytes) < height * row_bytes) return;

  const std::int64_t col_first = std::max<std::int64_t>(0, -std::int64_t{x});
  const std::int64_t col_last = std::min<std::int64_t>(width - 1, std::int64_t{kMaxX} - x);
  const std::int64_t row_first = std::max<std::int64_t>(0, -std::int64_t{y});
  const std::int64_t row_last = std::min<std::int64_t>(height - 1, std::int64_t{kMaxY} - y);
  if (col_first > col_last || row_first > row_last) return;

  auto vram = rt.plat.DisplayMemory();
  const std::uint8_t* rows = image.data() + kImageHeaderBytes + row_first * row_bytes;
  const int sx1 = static_cast<int>(x + col_first);
  const int sx2 = static_cast<int>(x + col_last);
  const int sy1 = static_cast<int>(y + row_first);
  const int sy2 = static_cast<int>(y + row_last);
  switch (mode) {
    case PutMode::kCopy: return PutRows<PutMode::kCopy>(vram, rows, row_bytes, x, sx1, sx2, sy1, sy2);
    case PutMode::kXor: return PutRows<PutMode::kXor>(vram, rows, row_bytes, x, sx1, sx2, sy1, sy2);
    case PutMode::kOr: return PutRows<PutMode::kOr>(vram, rows, row_bytes, x, sx1, sx2, sy1, sy2);
    case PutMode::kAnd: return PutRows<PutMode::kAnd>(vram, rows, row_bytes, x, sx1, sx2, sy1, sy2);
    case PutMode::kInverse: return PutRows<PutMode::kInverse>(vram, rows, row_bytes, x, sx1, sx2, sy1, sy2);
  }
  // A mode outside the five puts nothing.
}

// Goes through Bar with a solid fill of its own so that callers' fill settings survive.
void FillBox(Runtime& rt, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::uint8_t colour) {
  const FillSettings saved = GetFillSettings(rt);
  SetFillStyle(rt, 1, colour);
  Bar(rt, x1, y1, x2, y2);
  SetFillStyle(rt, saved.pattern, saved.colour);
}

// The corners are unsigned, so a negative corner lies far to the right and empties the range.
// Points past the surface can never change, which bounds the walk to the surface. A pixel's
// test sees only its own value, so a byte's four pixels are tested and changed together.
void ReplaceColour(Runtime& rt, std::uint16_t x1, std::uint16_t y1, std::uint16_t x2,
                   std::uint16_t y2, std::uint8_t old_colour, std::uint8_t new_colour) {
  if (y1 > y2 || x1 > x2) return;
  if (old_colour == new_colour) return;
  const int x_last = std::min<int>(x2, kMaxX);
  const int y_last = std::min<int>(y2, kMaxY);
  if (x1 > x_last) return;
  // GetPixel gives 0..3, so an old colour above 3 is never found.
  if (old_colour > 3) return;
  const std::uint8_t pattern = BytePattern(SurfaceColour(new_colour));
  auto vram = rt.plat.DisplayMemory();
  for (int y = y1; y <= y_last; ++y) {
    const std::size_t row = platform::DisplayRowOffset(y);
    for (int bx = x1 >> 2; bx <= x_last >> 2; ++bx) {
      std::uint8_t mask = PixelsOfValue(vram[row + static_cast<std::size_t>(bx)], old_colour);
      if (bx == x1 >> 2) mask &= MaskFrom(x1);
      if (bx == x_last >> 2) mask &= MaskTo(x_last);
      PutMasked(vram[row + static_cast<std::size_t>(bx)], mask, pattern);
    }
  }
}

}  // namespace slate::gfx
