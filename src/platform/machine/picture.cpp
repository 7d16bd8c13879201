// Fitting the screen into a window and drawing display memory in window pixels.
#include "platform/machine/picture.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace slate::platform {

// Places the 320x200 screen in a window and paints two-bit display memory there. FitPicture or
// FillPicture yields the rectangle that the pointer conversions, LineRows and DrawLines then take.
// They share one rule: window pixel r of a side of `size` shows screen pixel r * count / size,
// rounded down. FirstShowing is that rule's inverse, so a point maps to the very pixel drawn under
// it.
int PictureBaseHeight(bool aspect) { return aspect ? 240 : kScreenHeight; }

int ScaleThatFits(int wanted, int room_w, int room_h, bool aspect) {
  int scale = std::max(wanted, 1);
  if (room_w <= 0 || room_h <= 0) return scale;
  // With aspect, a wanted scale of 4 in a room of 1920x900 needs 960 rows, so it drops to 3, which
  // needs 720.
  const int base_h = PictureBaseHeight(aspect);
  while (scale > 1 && (kScreenWidth * scale > room_w || base_h * scale > room_h)) --scale;
  return scale;
}

PictureRect FitPicture(int window_w, int window_h, bool aspect) {
  const int base_h = PictureBaseHeight(aspect);
  window_w = std::max(window_w, 1);
  window_h = std::max(window_h, 1);
  // The tighter side decides. A 1000x700 window with aspect allows 3 across and 2 down, so the
  // picture is 640x480 at (180, 110).
  const int scale = std::min(window_w / kScreenWidth, window_h / base_h);
  // Smaller than scale 1: the largest picture that fits, as filling gives it.
  if (scale < 1) return FillPicture(window_w, window_h, aspect);
  PictureRect r;
  r.w = kScreenWidth * scale;
  r.h = base_h * scale;
  r.x = (window_w - r.w) / 2;
  r.y = (window_h - r.h) / 2;
  return r;
}

PictureRect FillPicture(int window_w, int window_h, bool aspect) {
  const int base_h = PictureBaseHeight(aspect);
  window_w = std::max(window_w, 1);
  window_h = std::max(window_h, 1);
  PictureRect r;
  // Widened: the products of a huge window's sides must not overflow.
  if (static_cast<long long>(window_w) * base_h <= static_cast<long long>(window_h) * kScreenWidth) {
    // Here the width is the limit. The floor of 1 keeps a very flat result from having no rows,
    // since WindowToScreen divides by both sides.
    r.w = window_w;
    r.h = std::max(1, static_cast<int>(static_cast<long long>(window_w) * base_h / kScreenWidth));
  } else {
    r.h = window_h;
    // A 1000x700 window with aspect comes here: 700 * 320 / 240 gives a width of 933, and x is 33.
    r.w = std::max(1, static_cast<int>(static_cast<long long>(window_h) * kScreenWidth / base_h));
  }
  r.x = (window_w - r.w) / 2;
  r.y = (window_h - r.h) / 2;
  return r;
}

bool WindowToScreen(const PictureRect& picture, int wx, int wy, int* sx, int* sy) {
  const int px = wx - picture.x;
  const int py = wy - picture.y;
  // Judged before the clamping below, so a point on the border returns false yet still gives the
  // nearest edge pixel.
  const bool inside = px >= 0 && py >= 0 && px < picture.w && py < picture.h;
  // Widened so that huge windows cannot overflow the products.
  const long long x = static_cast<long long>(std::clamp(px, 0, picture.w - 1)) * kScreenWidth / picture.w;
  // The stretch to 240 is already in picture.h, so the rows scale by the 200 screen lines in
  // either shape. Both sides of the picture must be at least 1, for the clamp as well as the
  // division.
  const long long y = static_cast<long long>(std::clamp(py, 0, picture.h - 1)) * kScreenHeight / picture.h;
  *sx = static_cast<int>(x);
  *sy = static_cast<int>(y);
  return inside;
}

namespace {

// The first of the `size` window pixels that show screen pixel `n` of `count` (row r shows
// pixel r * count / size).
int FirstShowing(int n, int count, int size) {
  return static_cast<int>((static_cast<long long>(n) * size + count - 1) / count);
}

// The middle of the window pixels that show screen pixel `n`.
int MiddleShowing(int n, int count, int size) {
  const int first = FirstShowing(n, count, size);
  const int end = FirstShowing(n + 1, count, size);
  // In a picture smaller than the screen some pixels have no window pixel, and end equals first.
  // The last ones can even start at `size`: pixel 199 of 200 in 100 rows gives 100, which is held
  // to 99.
  return end > first ? first + (end - first - 1) / 2 : std::min(first, size - 1);
}

}  // namespace

void ScreenToWindow(const PictureRect& picture, int sx, int sy, int* wx, int* wy) {
  sx = std::clamp(sx, 0, kScreenWidth - 1);
  sy = std::clamp(sy, 0, kScreenHeight - 1);
  *wx = picture.x + MiddleShowing(sx, kScreenWidth, picture.w);
  *wy = picture.y + MiddleShowing(sy, kScreenHeight, picture.h);
}

// A line ends where the next one starts, so the lines tile the picture without gap or overlap. In
// a shrunken picture a line's range can be empty.
void LineRows(const PictureRect& picture, int line, int* first_row, int* end_row) {
  *first_row = picture.y + FirstShowing(line, kScreenHeight, picture.h);
  *end_row = picture.y + FirstShowing(line + 1, kScreenHeight, picture.h);
}

namespace {

// Copies bytes rather than storing through a wider pointer, because `at` need not be aligned for
// one.
void StorePixel(std::uint8_t* at, std::uint32_t value, int bytes_per_pixel) {
  switch (bytes_per_pixel) {
    case 4: std::memcpy(at, &value, 4); break;
    case 2: {
      const auto v = static_cast<std::uint16_t>(value);
      std::memcpy(at, &v, 2);
      break;
    }
    case 1: *at = static_cast<std::uint8_t>(value); break;
    default:
      // Three bytes: the low bytes of the value in memory order.
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at, &value, 3);
      } else {
        // On a big-endian machine the unused high byte comes first, so the copy starts one byte
        // in.
        std::memcpy(at, reinterpret_cast<const std::uint8_t*>(&value) + 1, 3);
      }
      break;
  }
}

}  // namespace

void FillTarget(const PixelTarget& target, std::uint32_t colour) {
  if (!target.pixels || target.w <= 0 || target.h <= 0) return;
  const int bpp = target.bytes_per_pixel;
  std::uint8_t* row0 = target.pixels;
  for (int x = 0; x < target.w; ++x) StorePixel(row0 + x * bpp, colour, bpp);
  // Only the first row is built pixel by pixel; the others are copies of it. Bytes between the end
  // of a row and the pitch are left alone.
  for (int y = 1; y < target.h; ++y) {
    std::memcpy(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch, row0,
                static_cast<std::size_t>(target.w) * bpp);
  }
}

void DrawLines(std::span<const std::uint8_t, kDisplayBytes> vram,
               const std::array<std::uint32_t, 4>& colours, const PictureRect& picture,
               const PixelTarget& target, int first_line, int last_line) {
  if (!target.pixels || target.bytes_per_pixel < 1 || target.bytes_per_pixel > 4) return;
  first_line = std::max(first_line, 0);
  last_line = std::min(last_line, kScreenHeight - 1);
  const int bpp = target.bytes_per_pixel;
  // The visible columns of the picture and the screen column each one shows.
  const int col_begin = std::max(0, -picture.x);
  // Columns count from the picture's left edge. A picture 640 wide at x = -10 in a target 300 wide
  // gives columns 10 to 309, which land on target pixels 0 to 299.
  const int col_end = std::min(picture.w, target.w - picture.x);
  if (col_end <= col_begin) return;
  // Holds the visible part of one scaled line, reused for each line and copied to every row that
  // line covers.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(col_end - col_begin) * bpp);
  std::uint32_t line_colours[kScreenWidth];
  for (int line = first_line; line <= last_line; ++line) {
    int row_begin = 0;
    int row_end = 0;
    LineRows(picture, line, &row_begin, &row_end);
    row_begin = std::max(row_begin, 0);
    row_end = std::min(row_end, target.h);
    // Skips lines cut off by the target as well as lines that a shrunken picture has no row for.
    if (row_end <= row_begin) continue;
    const std::size_t offset = DisplayRowOffset(line);
    for (int x = 0; x < kScreenWidth; ++x) {
      // Four pixels share a byte, so x = 5 is read from the row's byte 1. The mask keeps the index
      // within the four colours.
      const int value = (vram[offset + x / 4] >> DisplayPixelShift(x)) & 3;
      line_colours[x] = colours[value];
    }
    for (int c = col_begin; c < col_end; ++c) {
      const int sx = static_cast<int>(static_cast<long long>(c) * kScreenWidth / picture.w);
      StorePixel(row.data() + static_cast<std::size_t>(c - col_begin) * bpp, line_colours[sx], bpp);
    }
    for (int r = row_begin; r < row_end; ++r) {
      // picture.x + col_begin is the larger of picture.x and 0, so the copy never starts left of
      // the target.
      std::memcpy(target.pixels + static_cast<std::ptrdiff_t>(r) * target.pitch +
                      static_cast<std::ptrdiff_t>(picture.x + col_begin) * bpp,
                  row.data(), row.size());
    }
  }
}

}  // namespace slate::platform
