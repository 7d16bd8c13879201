// Hot spots: drawn in their slot with their look or mark, and hit by a point on the screen.
#include "windows/hot_spots.h"

#include "core/runtime.h"
#include "defs/window_table.h"
#include "gfx/pointer.h"
#include "gfx/shapes.h"
#include "gfx/sound.h"
#include "gfx/surface.h"

namespace slate::windows {

namespace {

// Looks from 1 to the size of the main image list are images of it; below 100 the others are
// boxes.
bool InMainList(const Runtime& rt, int image) {
  return image >= 1 && image <= gfx::ShapeListCount(rt, gfx::kMainShapeList);
}

}  // namespace

bool DrawHotSpot(Runtime& rt, std::int16_t window, std::uint8_t k) {
  const defs::HotSpot* spot = defs::HotSpotOf(rt, window, k);
  if (spot == nullptr) return false;
  const defs::WindowDef& w = *defs::WindowAt(rt, window);
  if (w.MarkImageC < 0) return false;  // the window's hot spots are never drawn
  if (rt.win.HotSpotsSilent != 0) {
    gfx::ToneBeep(rt);
    return false;
  }
  gfx::MouseHide(rt);
  const defs::FrameSlot& s = defs::SlotOf(rt, w);
  const defs::HotSpot& h = *spot;
  const std::int16_t x1 = gfx::ScreenCoord(s.X1 + h.X1);
  const std::int16_t y1 = gfx::ScreenCoord(s.Y1 + h.Y1);
  const std::int16_t x2 = gfx::ScreenCoord(s.X1 + h.X2);
  const std::int16_t y2 = gfx::ScreenCoord(s.Y1 + h.Y2);
  const bool image_look = InMainList(rt, h.Look);
  if (h.Look < 100 && !image_look) {
    gfx::FillBox(rt, x1, y1, x2, y2, w.HotFillColor);
    gfx::SetLineStyle(rt, 0, 0, 1);
    gfx::SetColor(rt, w.HotFrameColor);
    gfx::Rectangle(rt, x1, y1, x2, y2);
  }
  if (h.Marked == 0) {
    // A look of 100 or more that names no image draws nothing: an invisible hot spot.
    if (image_look) gfx::PutShape(rt, gfx::kMainShapeList, h.Look, x1, y1);
    return false;
  }
  int image = 0;
  switch (h.MarkLetter) {
    case 'C':
      gfx::ToneSweep(rt, 400, 1675);
      image = w.MarkImageC;
      break;
    case 'N':
      gfx::ToneBeep(rt);
      image = w.MarkImageN;
      break;
    case 'S':
      gfx::ToneSweep(rt, 400, 410);
      image = w.MarkImageS;
      break;
    case 'Q':
      gfx::ToneSweep(rt, 400, 410);
      image = w.MarkImageQ;
      break;
    default:
      gfx::ToneBeep(rt);
      break;
  }
  if (InMainList(rt, image)) gfx::PutShape(rt, gfx::kMainShapeList, image, x1, y1);
  return true;
}

seen::BoxList HotSpotBoxes(const Runtime& rt, std::int16_t window) {
  seen::BoxList boxes;
  const defs::WindowDef* w = defs::WindowAt(rt, window);
  if (w == nullptr) return boxes;
  for (int k = 1; k <= defs::HotSpotCount(*w); ++k) boxes.push_back(defs::ScreenBoxOf(rt, *w, w->Hot[static_cast<std::size_t>(k)]));
  return boxes;
}

std::uint8_t HotSpotAt(const Runtime& rt, const defs::WindowDef& w, std::int16_t x,
                       std::int16_t y) {
  const defs::FrameSlot& s = defs::SlotOf(rt, w);
  for (int k = 1; k <= defs::HotSpotCount(w); ++k) {
    const defs::HotSpot& h = w.Hot[static_cast<std::size_t>(k)];
    if (s.X1 + h.X1 <= x && x <= s.X1 + h.X2 && s.Y1 + h.Y1 <= y && y <= s.Y1 + h.Y2) {
      return static_cast<std::uint8_t>(k);
    }
  }
  return 0;
}

}  // namespace slate::windows
