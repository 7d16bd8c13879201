// State of the graphics and device subsystem: surface settings, packed reader, image lists,
// small font and pointer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/files/display_memory.h"

namespace slate::gfx {

// An image in the surface's own format: two little-endian 16-bit words (width - 1,
// height - 1), then rows of (width - 1) / 4 + 1 bytes, four 2-bit pixels a byte with the
// leftmost pixel in the high bits, then two trailing bytes. Shape-library records use it too.
using Image = std::vector<std::uint8_t>;

// The display memory's bytes as a snapshot of the whole screen keeps them.
using ScreenBytes = std::array<std::uint8_t, platform::kDisplayBytes>;

// The small font's glyphs: a cell of 7 rows of one byte each for each of the 256 codes, its 6
// drawn columns in bits 7 (leftmost) to 2.
inline constexpr std::size_t kGlyphRows = 7;
inline constexpr int kGlyphColumns = 6;
inline constexpr std::size_t kGlyphCount = 256;
inline constexpr std::size_t kSmallFontBytes = kGlyphCount * kGlyphRows;  // 1792

struct FillSettings {
  int pattern = 1;  // 1 solid
  int colour = 0;
};

struct LineStyle {
  int style = 0;
  int pattern = 0;
  int thickness = 1;
};

// The one open compressed file.
struct PackedInput {
  std::vector<std::uint8_t> buffer;
  std::size_t position = 0;
  std::uint16_t run_value = 0;
  std::uint16_t run_count = 0;
  int io_status = 0;  // 0 success
  bool open = false;
  bool cut_run = false;  // the input ended inside a run (after its escape byte)
};

// The three image lists: SPR lines load their libraries into lists 1 and 2, and list 3 holds
// the main library for the whole run (hot-spot looks and marks, SPR lines naming MAIN).
inline constexpr int kSprFirstList = 1;
inline constexpr int kSprSecondList = 2;
inline constexpr int kMainShapeList = 3;
inline constexpr int kShapeListCount = 3;

struct ShapeList {
  std::vector<Image> images;  // image n is images[n - 1]
};

struct GfxState {
  // Surface.
  int colour = 0;  // current drawing colour, as given (GetColor reads it back)
  FillSettings fill;
  LineStyle line_style;
  std::array<int, 16> palette{};

  PackedInput packed;
  std::optional<ScreenBytes> snapshot;  // SaveScreen / RestoreScreen

  std::array<ShapeList, kShapeListCount + 1> shape_lists;  // lists 1..3; index 0 unused

  std::array<std::uint8_t, kSmallFontBytes> small_font{};
  std::uint8_t small_text_colour = 1;

  // Speaker: while set, the beep and the sweep make no sound (the engines set it around redraws).
  bool SoundMuted = false;

  // Pointer.
  bool no_mouse = false;
  bool soft_cursor_drawn = false;
  bool pointer_hidden = false;
  std::int16_t pointer_x = 150;
  std::int16_t pointer_y = 70;
  // With a mouse: set by a key that moves the pointer, until the mouse moves again. Meanwhile
  // the cross cursor stands in for the driver's pointer, drawn where the keys put it, so that a
  // keyboard user sees what Enter picks (a page cannot move the system's pointer at all).
  bool key_cross = false;
  // Where the keys last put the driver's pointer, in screen pixels: a read elsewhere is the mouse.
  std::int16_t key_cross_x = 0;
  std::int16_t key_cross_y = 0;
};

}  // namespace slate::gfx
