// Where the 320x200 screen sits in a window, and the conversion of display memory to its pixels.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/machine/platform.h"

namespace slate::platform {

// The picture's place in the window, in window pixels.
struct PictureRect {
  int x = 0;
  int y = 0;
  int w = kScreenWidth;
  int h = kScreenHeight;
};

// Lines the picture is tall at scale 1: 200, or 240 when stretched to 4:3 as a monitor showed it.
int PictureBaseHeight(bool aspect);

// The scale a new window opens at: `wanted`, brought down until the window's inside fits an area
// of `room_w` by `room_h` pixels (the desktop's usable part less the window's borders), never
// below 1; `wanted` as it is when the room is unknown (not positive).
int ScaleThatFits(int wanted, int room_w, int room_h, bool aspect);

// The largest whole-number scale of the picture that fits the window, centred; a window smaller
// than scale 1 gets the largest picture of the right proportions that fits.
PictureRect FitPicture(int window_w, int window_h, bool aspect);

// The largest picture of the right proportions that fits the window, centred, at any scale:
// each screen pixel becomes a block of whole window pixels, some a pixel wider or taller
// than others, so that nothing is smoothed.
PictureRect FillPicture(int window_w, int window_h, bool aspect);

// The screen pixel under a window point, clamped to the screen; false when the point lies outside
// the picture (on the borders).
bool WindowToScreen(const PictureRect& picture, int wx, int wy, int* sx, int* sy);

// The window point at the middle of a screen pixel.
void ScreenToWindow(const PictureRect& picture, int sx, int sy, int* wx, int* wy);

// A pixel buffer to draw into: `bytes_per_pixel` 1 to 4, rows `pitch` bytes apart.
struct PixelTarget {
  std::uint8_t* pixels = nullptr;
  int pitch = 0;
  int bytes_per_pixel = 4;
  int w = 0;
  int h = 0;
};

// Draws screen lines first_line..last_line (inclusive) of the display memory into the picture
// rectangle of `target`, each pixel value 0..3 written as colours[value] (already in the
// target's pixel format). Parts of the rectangle outside the target are cut off.
void DrawLines(std::span<const std::uint8_t, kDisplayBytes> vram,
               const std::array<std::uint32_t, 4>& colours, const PictureRect& picture,
               const PixelTarget& target, int first_line, int last_line);

// Fills the whole target with `colour` (the borders around the picture).
void FillTarget(const PixelTarget& target, std::uint32_t colour);

// The window rows that screen line `line` covers: [*first_row, *end_row).
void LineRows(const PictureRect& picture, int line, int* first_row, int* end_row);

}  // namespace slate::platform
