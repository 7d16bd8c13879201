// The 320x200 four-colour raster surface and the two routines built on it.
#pragma once

#include <cstdint>
#include <span>

#include "core/gfx_state.h"
#include "core/runtime_fwd.h"

namespace slate::gfx {

inline constexpr int kMaxX = 319;
inline constexpr int kMaxY = 199;
// The surface's last column and last row.
inline constexpr int GetMaxX() { return kMaxX; }
inline constexpr int GetMaxY() { return kMaxY; }

// Screen coordinates are 16-bit: a sum of a slot corner and an offset is kept inside that range.
inline constexpr std::int16_t ScreenCoord(int v) {
  return static_cast<std::int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

// Colour numbers above 3 map onto the four colours by their low two bits.
inline constexpr std::uint8_t SurfaceColour(int colour) { return static_cast<std::uint8_t>(colour & 3); }

// Starts the surface: the highest colour for drawing and filling, a solid fill, plain lines, the
// palette cleared, a black background, a clear screen.
void InitGraph(Runtime& rt);
// Palette entry 0 sets the background colour (value mod 16); other entries have no visible effect.
void SetAllPalette(Runtime& rt, std::span<const int, 16> palette);
// Sets one palette entry (0..15); entry 0 is the background colour.
void SetPalette(Runtime& rt, int index, int colour);
// Clears the whole screen to pixel value 0.
void ClearDevice(Runtime& rt);
// Sets the drawing colour of outlines and pixels.
void SetColor(Runtime& rt, int colour);
// The drawing colour as it was set.
int GetColor(const Runtime& rt);
// Keeps the line style; every outline is drawn one pixel wide and solid.
void SetLineStyle(Runtime& rt, int style, int pattern, int thickness);
// The outline of the rectangle (corners in any order) in the drawing colour, clipped.
void Rectangle(Runtime& rt, int x1, int y1, int x2, int y2);
// The fill pattern and colour as they were set.
FillSettings GetFillSettings(const Runtime& rt);
// Sets the fill pattern (0 fills with the background) and colour of Bar.
void SetFillStyle(Runtime& rt, int pattern, int colour);
// Fills the rectangle (corners in any order) with the fill settings, clipped.
void Bar(Runtime& rt, int x1, int y1, int x2, int y2);
// Pixel value 0..3; 0 outside the surface.
std::uint8_t GetPixel(const Runtime& rt, int x, int y);
// Clipped: a point outside the surface is not drawn.
void PutPixel(Runtime& rt, int x, int y, int colour);
// A rectangle by its corners, both included.
struct CaptureRect {
  int x1, y1, x2, y2;
};
// The rectangle that GetImage captures for these corners: in order, the near sides kept to
// 16 bits, the far sides cut as GetImage says.
CaptureRect CaptureBounds(int x1, int y1, int x2, int y2);
// Bytes that GetImage of that rectangle produces.
std::uint32_t ImageSize(int x1, int y1, int x2, int y2);
// Captures a rectangle (pixels outside the surface read as 0). Sides beyond the right and
// bottom edges are cut to at most 320 columns and 200 rows from the left and top sides,
// which puts back the same visible pixels.
Image GetImage(const Runtime& rt, int x1, int y1, int x2, int y2);
// How PutImage combines an image's pixels with the screen's.
enum class PutMode : int { kCopy = 0, kXor = 1, kOr = 2, kAnd = 3, kInverse = 4 };
// Puts the image with its top-left corner at (x, y), clipped; kInverse puts every pixel value
// complemented. A malformed image, or a mode outside the five, puts nothing.
void PutImage(Runtime& rt, int x, int y, std::span<const std::uint8_t> image, PutMode mode);

// Fills a rectangle in a solid colour, leaving the fill settings as they were.
void FillBox(Runtime& rt, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::uint8_t colour);
// Inside the rectangle every pixel of colour `old_colour` takes `new_colour`.
void ReplaceColour(Runtime& rt, std::uint16_t x1, std::uint16_t y1, std::uint16_t x2,
                   std::uint16_t y2, std::uint8_t old_colour, std::uint8_t new_colour);

}  // namespace slate::gfx
