// The slot operations: clearing a slot and its owners, the area under a modal window.
#include "windows/slots.h"

#include <gtest/gtest.h>

#include "support/window_fixtures.h"

namespace slate::windows {
namespace {

using testing::Rig;

// Paints known colours, runs the slot operations and counts or samples pixels to see exactly which
// area changed. The fixture declares three slots and fills the screen with colour 3, so a pixel
// that is no longer 3 was written by the call under test. The later tests build their own rig.
class ClearSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sixth field is the colour a clear fills with: 2 for slot 3, 1 for slot 4. Slot 5 has 0,
    // meaning none.
    rig.LoadLesson("#FRA=3,10,10,40,30,2,1\n#FRA=4,50,10,80,30,1,2\n#FRA=5,90,10,120,30,0,0\n", "");
    testing::PaintScreen(rig, 3);
  }
  Rig rig;
};

TEST_F(ClearSlotTest, LeavesASlotThatShowsNoWindowAlone) {
  ClearSlot(rig.rt, 3);
  // Both corners belong to the box: columns 10 to 40 are 31, rows 10 to 30 are 21.
  EXPECT_EQ(testing::CountPixels(rig, 10, 10, 40, 30, 3), 31 * 21);
}

TEST_F(ClearSlotTest, AlwaysClearsSlotFour) {
  ClearSlot(rig.rt, 4);
  EXPECT_EQ(testing::CountPixels(rig, 50, 10, 80, 30, 1), 31 * 21);  // no outline is drawn
  EXPECT_EQ(testing::ScreenPixel(rig, 49, 10), 3);
  EXPECT_EQ(testing::ScreenPixel(rig, 81, 30), 3);
}

TEST_F(ClearSlotTest, ClearsAShownSlotAndForgetsItsWindow) {
  rig.rt.defs.slots[3].ShownWindow = 7;
  rig.rt.defs.slots[3].CondFailed = 1;
  ClearSlot(rig.rt, 3);
  EXPECT_EQ(testing::CountPixels(rig, 10, 10, 40, 30, 2), 31 * 21);
  EXPECT_EQ(rig.rt.defs.slots[3].ShownWindow, 0);
  EXPECT_EQ(rig.rt.defs.slots[3].CondFailed, 0);
}

TEST_F(ClearSlotTest, TakesTheColourFoundInsideWhenTheSlotHasNone) {
  rig.rt.defs.slots[5].ShownWindow = 1;
  // The sample point is X1 + 4, Y1 + 3. Its left neighbour gets colour 2, so sampling one pixel
  // off fails.
  gfx::PutPixel(rig.rt, 90 + 4, 10 + 3, 1);
  gfx::PutPixel(rig.rt, 90 + 3, 10 + 3, 2);
  ClearSlot(rig.rt, 5);
  EXPECT_EQ(testing::CountPixels(rig, 90, 10, 120, 30, 1), 31 * 21);
}

TEST_F(ClearSlotTest, IgnoresSlotNumbersOutsideTheTable) {
  for (std::uint8_t slot : {0, 16, 255}) {
    ClearSlot(rig.rt, slot);
    EXPECT_TRUE(SaveUnderSlot(rig.rt, slot).empty());
    RestoreUnderSlot(rig.rt, slot, {});
  }
  EXPECT_EQ(testing::CountPixels(rig, 0, 0, 319, 199, 3), 320 * 200);
}

TEST(SaveUnderSlotTest, RestorePutsBackExactlyThePixelsCaptured) {
  Rig rig;
  rig.LoadLesson("#FRA=2,13,7,58,33,0,0\n", "");
  for (int y = 0; y < 200; ++y) {
    // Neighbours across or down always differ, so a restore shifted one pixel either way is
    // caught.
    for (int x = 0; x < 320; ++x) gfx::PutPixel(rig.rt, x, y, (x * 7 + y * 3) % 4);
  }
  gfx::Image saved = SaveUnderSlot(rig.rt, 2);
  gfx::FillBox(rig.rt, 0, 0, 319, 199, 1);
  RestoreUnderSlot(rig.rt, 2, saved);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool inside = x >= 13 && x <= 58 && y >= 7 && y <= 33;
      ASSERT_EQ(testing::ScreenPixel(rig, x, y), inside ? (x * 7 + y * 3) % 4 : 1) << x << "," << y;
    }
  }
  EXPECT_TRUE(rig.plat.PointerVisible());
}

TEST(SlotOwnersTest, ClearSlotOwnersForgetsEverySlot) {
  Rig rig;
  for (auto& s : rig.rt.defs.slots) s.ShownWindow = 7;
  ClearSlotOwners(rig.rt);
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(rig.rt.defs.slots[static_cast<std::size_t>(i)].ShownWindow, 0);
}

}  // namespace
}  // namespace slate::windows
