// The pictures of a drag: as GetImage and PutImage would give them, at the cost of the screen.
#include "input/drag_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/surface.h"
#include "support/rig.h"

namespace slate::input {
namespace {

using testing::Rig;

// A screen on which every pixel tells where it is, so that a shifted put shows.
void PaintPattern(Rig& rig) {
  for (int y = 0; y <= gfx::kMaxY; ++y) {
    for (int x = 0; x <= gfx::kMaxX; ++x) gfx::PutPixel(rig.rt, x, y, (x * 7 + y * 3 + x / 5) % 4);
  }
}

std::vector<std::uint8_t> Screen(Rig& rig) {
  const auto vram = rig.plat.DisplayMemory();
  return {vram.begin(), vram.end()};
}

struct Box {
  int x1, y1, x2, y2;
};

struct Place {
  int x, y;
};

TEST(DragPictureTest, PutsWhatTheWholeCapturedBoxWouldPut) {
  const Box boxes[] = {
      {20, 50, 51, 66},            // an item on the screen
      {300, 190, 340, 230},        // reaching past the right and bottom edges
      {-700, -500, 900, 600},      // larger than the screen on every side
      {-40000, 10, 40000, 20},     // a near side beyond 16 bits
      {-5000, -5000, -4000, -4000},  // wholly off the screen
      {60, 70, 10, 20},            // corners given the other way round
  };
  const Place places[] = {{0, 0}, {-100, 50}, {300, 190}, {-1000, -600}, {-32768, 5}, {150, 90}};
  for (const Box& b : boxes) {
    for (const Place& p : places) {
      for (const gfx::PutMode mode : {gfx::PutMode::kCopy, gfx::PutMode::kInverse}) {
        SCOPED_TRACE("box " + std::to_string(b.x1) + "," + std::to_string(b.y1) + " at " + std::to_string(p.x) +
                     "," + std::to_string(p.y) + (mode == gfx::PutMode::kCopy ? " copied" : " inverted"));
        Rig whole;
        PaintPattern(whole);
        const gfx::Image image = gfx::GetImage(whole.rt, b.x1, b.y1, b.x2, b.y2);
        gfx::PutImage(whole.rt, p.x, p.y, image, mode);

        Rig bounded;
        PaintPattern(bounded);
        const DragPicture picture = CaptureDragPicture(bounded.rt, b.x1, b.y1, b.x2, b.y2);
        PutDragPicture(bounded.rt, p.x, p.y, picture, mode);
        EXPECT_EQ(Screen(bounded), Screen(whole));
      }
    }
  }
}

TEST(DragPictureTest, AHotSpotFarOffTheScreenCostsNoMoreThanTheScreen) {
  Rig rig;
  PaintPattern(rig);
  const DragPicture picture = CaptureDragPicture(rig.rt, -32768, -32768, 32767, 32767);
  EXPECT_EQ(picture.width, 320 + 32768);
  EXPECT_EQ(picture.height, 200 + 32768);
  EXPECT_LE(picture.kept.size(), gfx::ImageSize(0, 0, gfx::kMaxX, gfx::kMaxY));
  // Put back where it was taken, the box covers the screen with its captured pixels inverted.
  Rig inverted;
  PaintPattern(inverted);
  PutDragPicture(inverted.rt, -32768, -32768, picture, gfx::PutMode::kInverse);
  for (int y = 0; y <= gfx::kMaxY; ++y) {
    for (int x = 0; x <= gfx::kMaxX; ++x)
      ASSERT_EQ(gfx::GetPixel(inverted.rt, x, y), 3 - gfx::GetPixel(rig.rt, x, y)) << x << "," << y;
  }
}

}  // namespace
}  // namespace slate::input
