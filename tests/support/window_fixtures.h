// Small fixtures shared by the window runtime tests: a font that makes text visible, solid
// pictures, and helpers that run windows by name.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "defs/lookup.h"
#include "gfx/font.h"
#include "gfx/packed.h"
#include "gfx/surface.h"
#include "shell/devices.h"
#include "support/rig.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::testing {

// Glyph styles for the fixture font: every printable character (codes 33..255) gets the same
// glyph; the blank stays empty.
enum class Glyph {
  kUnderline,  // only row 1, columns 0..4: a text line at y paints exactly row y
  kBlock,      // rows 0..6, columns 0..4: covers x..x+4, y-1..y+5
  kHollow,     // the outline of the block, for pictures that a person looks at
};

inline void UseFixtureFont(Rig& rig, Glyph glyph = Glyph::kUnderline) {
  std::vector<std::uint8_t> font(gfx::kSmallFontBytes, 0);
  for (int code = 33; code < 256; ++code) {
    std::uint8_t* g = &font[static_cast<std::size_t>(code) * 7];
    for (int r = 0; r < 7; ++r) {
      switch (glyph) {
        case Glyph::kUnderline:
          g[r] = r == 1 ? 0xF8 : 0x00;
          break;
        case Glyph::kBlock:
          g[r] = 0xF8;
          break;
        case Glyph::kHollow:
          g[r] = (r == 0 || r == 6) ? 0xF8 : 0x88;
          break;
      }
    }
  }
  rig.course.Write("5x5.fon", font);
  shell::LoadSmallFont(rig.rt);
}

// A full-screen picture file whose every pixel is `value` (0..3).
inline void WriteSolidPicture(Rig& rig, const std::string& name, int value) {
  const std::uint8_t b = static_cast<std::uint8_t>((value & 3) * 0x55);
  std::vector<std::uint8_t> raw(gfx::kScreenImageBytes, b);
  rig.course.Write(name, gfx::PackBytes(raw));
}

// Paints the whole screen in one colour, so that what a window draws stands out.
inline void PaintScreen(Rig& rig, int colour) {
  gfx::FillBox(rig.rt, 0, 0, gfx::kMaxX, gfx::kMaxY, static_cast<std::uint8_t>(colour));
}

// Three frame slots for interpreter tests, followed by `windows`: slot 1 is filled with colour 1
// and outlined in 2; slot 2 takes the colour found inside it and is outlined in 3; slot 3 is
// filled with 2 and outlined in 1.
inline std::string WithSlots(std::string_view windows) {
  return "#FRA=1,20,30,120,90,1,2\n"
         "#FRA=2,150,30,250,90,0,3\n"
         "#FRA=3,100,100,200,160,2,1\n" +
         std::string(windows);
}

// Runs the window of that name (looked up from the first window) and returns the index the
// interpreter left in its variable.
inline std::int16_t RunByName(Rig& rig, std::string_view name) {
  return windows::RunWindow(rig.rt, defs::LookupWindow(rig.rt, name, 1));
}

// Counts pixels of `value` inside a rectangle (corners included).
inline int CountPixels(Rig& rig, int x1, int y1, int x2, int y2, int value) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) n += ScreenPixel(rig, x, y) == value ? 1 : 0;
  }
  return n;
}

inline std::array<std::uint8_t, 16384> ScreenCopy(Rig& rig) {
  std::array<std::uint8_t, 16384> copy{};
  auto vram = rig.plat.DisplayMemory();
  std::copy(vram.begin(), vram.end(), copy.begin());
  return copy;
}

}  // namespace slate::testing
