// Window look-up by name, redirections, the missing-window note and the slot operations.
#include "windows/slots.h"

#include <gtest/gtest.h>

#include "windows/window_fixtures.h"

namespace slate::windows {
namespace {

using testing::Rig;

TEST(LookupWindowTest, SearchesCircularlyAfterTheStart) {
  Rig rig;
  rig.LoadLesson("#WIN=0,TWIN,1\n#END\n#WIN=0,TWIN,1\n#END\n", "");
  ASSERT_EQ(rig.rt.defs.WindowCount, 2);
  EXPECT_EQ(LookupWindow(rig.rt, "TWIN", 1), 2);
  EXPECT_EQ(LookupWindow(rig.rt, "TWIN", 2), 1);
  EXPECT_EQ(LookupWindow(rig.rt, "TWIN", 0), 1);
  // A start beyond the table still examines every window once.
  EXPECT_EQ(LookupWindow(rig.rt, "TWIN", 200), 1);
}

TEST(LookupWindowTest, ComparesTheFirstTenCharactersExactly) {
  Rig rig;
  rig.LoadLesson("#WIN=0,ABCDEFGHIJ,1\n#END\n#WIN=0,lower,1\n#END\n", "");
  struct Case {
    const char* name;
    std::int16_t expected;
  };
  const Case cases[] = {
      {"ABCDEFGHIJ", 1}, {"ABCDEFGHIJKL", 1}, {"ABCDEFGHI", 0},
      {"abcdefghij", 0}, {"lower", 2},        {"LOWER", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LookupWindow(rig.rt, c.name, 1), c.expected) << c.name;
}

TEST(LookupWindowTest, PrefersLessonWindowsExceptTheFirstLessonWindowItself) {
  Rig rig;
  rig.LoadLesson("#WIN=0,SAME,1\n#END\n#WIN=0,FIRST,1\n#END\n",
                 "#WIN=0,FIRST,2\n#END\n#WIN=0,SAME,2\n#END\n");
  const auto start = static_cast<std::uint8_t>(rig.rt.defs.FirstLessonWindow);
  ASSERT_EQ(start, 3);
  EXPECT_EQ(LookupWindow(rig.rt, "SAME", start), 4);
  // Window FirstLessonWindow is examined last, after the shared windows.
  EXPECT_EQ(LookupWindow(rig.rt, "FIRST", start), 2);
}

TEST(LookupWindowTest, TracesEveryFailedLookupInEveryMode) {
  Rig rig;
  rig.LoadLesson("#WIN=0,HERE,1\n#END\n", "");
  EXPECT_EQ(LookupWindow(rig.rt, "NOPE", 1), 0);
  EXPECT_EQ(LookupWindow(rig.rt, "HERE", 1), 1);
  EXPECT_EQ(LookupWindow(rig.rt, "GONE12345678", 1), 0);
  EXPECT_EQ(rig.TraceLines("missing"),
            (std::vector<std::string>{"missing NOPE", "missing GONE123456"}));
}

TEST(LookupWindowTest, FollowsSeeRedirectionsOfSlotlessWindows) {
  Rig rig;
  rig.LoadLesson(
      "#WIN=0,ALIAS\n(#SEE=TARGET\n#END\n"
      "#WIN=0,TARGET,2\n#END\n"
      "#WIN=0,BARE\n(just text\n#END\n"
      "#WIN=0,CHAIN\n(text first\n(#SEE=ALIAS\n#END\n"
      "#WIN=0,DANGLING\n(#SEE=GHOST\n#END\n",
      "");
  EXPECT_EQ(LookupWindow(rig.rt, "ALIAS", 1), 2);
  EXPECT_EQ(LookupWindow(rig.rt, "BARE", 1), 3);
  EXPECT_EQ(LookupWindow(rig.rt, "CHAIN", 1), 2);
  EXPECT_TRUE(rig.TraceLines("missing").empty());
  EXPECT_EQ(LookupWindow(rig.rt, "DANGLING", 1), 0);
  EXPECT_EQ(rig.TraceLines("missing"), (std::vector<std::string>{"missing GHOST"}));
}

TEST(LookupWindowTest, EndsARedirectionCycleAsAMissingWindow) {
  Rig rig;
  rig.LoadLesson(
      "#WIN=0,PING\n(#SEE=PONG\n#END\n"
      "#WIN=0,PONG\n(#SEE=PING\n#END\n"
      "#WIN=0,SELF\n(#SEE=SELF\n#END\n",
      "");
  EXPECT_EQ(LookupWindow(rig.rt, "PING", 1), 0);
  EXPECT_EQ(LookupWindow(rig.rt, "SELF", 1), 0);
  EXPECT_EQ(rig.TraceLines("missing"), (std::vector<std::string>{"missing PING", "missing SELF"}));
}

TEST(LookupWindowTest, DrawsTheNotFoundNoteOnlyInAuthoringMode) {
  Rig rig;
  rig.LoadLesson("#WIN=0,HERE,1\n#END\n", "");
  testing::UseFixtureFont(rig, testing::Glyph::kBlock);
  testing::PaintScreen(rig, 3);
  LookupWindow(rig.rt, "NOPE", 1);
  EXPECT_EQ(testing::CountPixels(rig, 0, 0, 319, 199, 3), 320 * 200);

  rig.rt.shell.AuthoringMode = true;
  LookupWindow(rig.rt, "NOPE", 1);
  // Colour 8 shows as colour 0 on the four-colour screen, and so does the note's text.
  EXPECT_EQ(testing::CountPixels(rig, 1, 1, 150, 20, 0), 150 * 20);
  EXPECT_EQ(testing::ScreenPixel(rig, 0, 0), 3);
  EXPECT_EQ(testing::ScreenPixel(rig, 151, 1), 3);
  EXPECT_EQ(testing::ScreenPixel(rig, 1, 21), 3);
  EXPECT_EQ(rig.rt.gfx.small_text_colour, 0);
}

TEST(LookupWindowTest, TheNotFoundNoteSpellsTheWantedNameAndStaysUntilDrawnOver) {
  Rig rig;
  rig.LoadLesson("#WIN=0,HERE,1\n#END\n", "");
  // Every printable glyph has only the top-left pixel of its row 0, which lies one pixel above
  // the text's y: along row 0, above the note's box, each letter shows as one pixel in the
  // note's colour, so the row spells out where the letters and blanks are.
  std::vector<std::uint8_t> font(gfx::kSmallFontBytes, 0);
  for (int code = 33; code < 256; ++code) font[static_cast<std::size_t>(code) * 7] = 0x80;
  rig.course.Write("5x5.fon", font);
  gfx::LoadSmallFont(rig.rt);
  testing::PaintScreen(rig, 3);
  rig.rt.shell.AuthoringMode = true;
  LookupWindow(rig.rt, "GONE12345678", 1);
  const std::string shown = "NOT FOUND GONE123456";  // the wanted name is cut to ten
  for (int i = 0; i < 24; ++i) {
    const bool letter = i < static_cast<int>(shown.size()) && shown[static_cast<std::size_t>(i)] != ' ';
    EXPECT_EQ(testing::ScreenPixel(rig, 1 + 6 * i, 0), letter ? 0 : 3) << "character " << i;
    EXPECT_EQ(testing::ScreenPixel(rig, 2 + 6 * i, 0), 3) << "character " << i;
  }
  // The note is not taken away by a later look-up that succeeds.
  EXPECT_EQ(LookupWindow(rig.rt, "HERE", 1), 1);
  EXPECT_EQ(testing::CountPixels(rig, 1, 1, 150, 20, 0), 150 * 20);
  EXPECT_EQ(testing::ScreenPixel(rig, 1, 0), 0);
}

class ClearSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.LoadLesson("#FRA=3,10,10,40,30,2,1\n#FRA=4,50,10,80,30,1,2\n#FRA=5,90,10,120,30,0,0\n", "");
    testing::PaintScreen(rig, 3);
  }
  Rig rig;
};

TEST_F(ClearSlotTest, LeavesASlotThatShowsNoWindowAlone) {
  ClearSlot(rig.rt, 3);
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
