// Drag pictures bounded by the screen.
#include "input/drag_picture.h"

#include <algorithm>
#include <cstdint>

#include "core/runtime.h"

namespace slate::input {

DragPicture CaptureDragPicture(const Runtime& rt, int x1, int y1, int x2, int y2) {
  const gfx::CaptureRect box = gfx::CaptureBounds(x1, y1, x2, y2);
  DragPicture picture;
  picture.width = box.x2 - box.x1 + 1;
  picture.height = box.y2 - box.y1 + 1;
  const int left = std::max(box.x1, 0);
  const int top = std::max(box.y1, 0);
  const int right = std::min(box.x2, gfx::kMaxX);
  const int bottom = std::min(box.y2, gfx::kMaxY);
  if (left > right || top > bottom) return picture;
  picture.kept_x = left - box.x1;
  picture.kept_y = top - box.y1;
  picture.kept = gfx::GetImage(rt, left, top, right, bottom);
  return picture;
}

// The pixels of the box outside its kept part are 0, which a copy puts as 0 and an inverted
// put as 3: the box's part on the screen is filled so first, then the kept part goes over it.
void PutDragPicture(Runtime& rt, int x, int y, const DragPicture& picture, gfx::PutMode mode) {
  if (mode != gfx::PutMode::kCopy && mode != gfx::PutMode::kInverse) return;
  constexpr std::uint8_t kZeroCopied = 0;
  constexpr std::uint8_t kZeroInverted = 3;
  const std::int64_t right = std::int64_t{x} + picture.width - 1;
  const std::int64_t bottom = std::int64_t{y} + picture.height - 1;
  if (picture.width < 1 || picture.height < 1 || right < 0 || bottom < 0 || x > gfx::kMaxX || y > gfx::kMaxY) return;
  gfx::FillBox(rt, static_cast<std::int16_t>(std::max(x, 0)), static_cast<std::int16_t>(std::max(y, 0)),
               static_cast<std::int16_t>(std::min<std::int64_t>(right, gfx::kMaxX)),
               static_cast<std::int16_t>(std::min<std::int64_t>(bottom, gfx::kMaxY)),
               mode == gfx::PutMode::kInverse ? kZeroInverted : kZeroCopied);
  if (!picture.kept.empty()) gfx::PutImage(rt, x + picture.kept_x, y + picture.kept_y, picture.kept, mode);
}

}  // namespace slate::input
