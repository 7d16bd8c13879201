// Placeholder bodies until this file is written.
#include "gfx/surface.h"

#include "shell/runtime.h"

namespace slate::gfx {
void InitGraph([[maybe_unused]] Runtime& rt) { }
void SetAllPalette([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::span<const int, 16> palette) { }
void SetPalette([[maybe_unused]] Runtime& rt, [[maybe_unused]] int index, [[maybe_unused]] int colour) { }
void ClearDevice([[maybe_unused]] Runtime& rt) { }
void SetColor([[maybe_unused]] Runtime& rt, [[maybe_unused]] int colour) { }
int GetColor([[maybe_unused]] const Runtime& rt) { return {}; }
void SetLineStyle([[maybe_unused]] Runtime& rt, [[maybe_unused]] int style, [[maybe_unused]] int pattern, [[maybe_unused]] int thickness) { }
void Rectangle([[maybe_unused]] Runtime& rt, [[maybe_unused]] int x1, [[maybe_unused]] int y1, [[maybe_unused]] int x2, [[maybe_unused]] int y2) { }
FillSettings GetFillSettings([[maybe_unused]] const Runtime& rt) { return {}; }
void SetFillStyle([[maybe_unused]] Runtime& rt, [[maybe_unused]] int pattern, [[maybe_unused]] int colour) { }
void Bar([[maybe_unused]] Runtime& rt, [[maybe_unused]] int x1, [[maybe_unused]] int y1, [[maybe_unused]] int x2, [[maybe_unused]] int y2) { }
std::uint8_t GetPixel([[maybe_unused]] const Runtime& rt, [[maybe_unused]] int x, [[maybe_unused]] int y) { return {}; }
void PutPixel([[maybe_unused]] Runtime& rt, [[maybe_unused]] int x, [[maybe_unused]] int y, [[maybe_unused]] int colour) { }
std::uint32_t ImageSize([[maybe_unused]] int x1, [[maybe_unused]] int y1, [[maybe_unused]] int x2, [[maybe_unused]] int y2) { return {}; }
Image GetImage([[maybe_unused]] const Runtime& rt, [[maybe_unused]] int x1, [[maybe_unused]] int y1, [[maybe_unused]] int x2, [[maybe_unused]] int y2) { return {}; }
void PutImage([[maybe_unused]] Runtime& rt, [[maybe_unused]] int x, [[maybe_unused]] int y, [[maybe_unused]] std::span<const std::uint8_t> image, [[maybe_unused]] int mode) { }
void FillBox([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::int16_t x1, [[maybe_unused]] std::int16_t y1, [[maybe_unused]] std::int16_t x2, [[maybe_unused]] std::int16_t y2, [[maybe_unused]] std::uint8_t colour) { }
void ReplaceColour([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::uint16_t x1, [[maybe_unused]] std::uint16_t y1, [[maybe_unused]] std::uint16_t x2, [[maybe_unused]] std::uint16_t y2, [[maybe_unused]] std::uint8_t old_colour, [[maybe_unused]] std::uint8_t new_colour) { }

}  // namespace slate::gfx
