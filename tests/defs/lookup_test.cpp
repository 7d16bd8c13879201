// Window look-up by name, redirections and the missing-window note.
#include "defs/lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/window_fixtures.h"

namespace slate::defs {
namespace {

using testing::Rig;

TEST(LookupWindowTest, SearchesCircularlyAfterTheStart) {
  Rig rig;
  rig.LoadLesson("#WIN=0,TWIN,1\n#END\n#WIN=0,TWIN,1\n#END\n", "");
  ASSERT_EQ(rig.rt.defs.WindowCount, 2);
  EXPECT_EQ(defs::LookupWindow(rig.rt, "TWIN", 1), 2);
  EXPECT_EQ(defs::LookupWindow(rig.rt, "TWIN", 2), 1);
  EXPECT_EQ(defs::LookupWindow(rig.rt, "TWIN", 0), 1);
  // A start beyond the table still examines every window once.
  EXPECT_EQ(defs::LookupWindow(rig.rt, "TWIN", 200), 1);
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
  for (const Case& c : cases) EXPECT_EQ(defs::LookupWindow(rig.rt, c.name, 1), c.expected) << c.name;
}

TEST(LookupWindowTest, PrefersLessonWindowsExceptTheFirstLessonWindowItself) {
  Rig rig;
  rig.LoadLesson("#WIN=0,SAME,1\n#END\n#WIN=0,FIRST,1\n#END\n",
                 "#WIN=0,FIRST,2\n#END\n#WIN=0,SAME,2\n#END\n");
  const auto start = static_cast<std::uint8_t>(rig.rt.defs.FirstLessonWindow);
  ASSERT_EQ(start, 3);
  EXPECT_EQ(defs::LookupWindow(rig.rt, "SAME", start), 4);
  // Window FirstLessonWindow is examined last, after the shared windows.
  EXPECT_EQ(defs::LookupWindow(rig.rt, "FIRST", start), 2);
}

TEST(LookupWindowTest, TracesEveryFailedLookupInEveryMode) {
  Rig rig;
  rig.LoadLesson("#WIN=0,HERE,1\n#END\n", "");
  EXPECT_EQ(defs::LookupWindow(rig.rt, "NOPE", 1), 0);
  EXPECT_EQ(defs::LookupWindow(rig.rt, "HERE", 1), 1);
  EXPECT_EQ(defs::LookupWindow(rig.rt, "GONE12345678", 1), 0);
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
  EXPECT_EQ(defs::LookupWindow(rig.rt, "ALIAS", 1), 2);
  EXPECT_EQ(defs::LookupWindow(rig.rt, "BARE", 1), 3);
  EXPECT_EQ(defs::LookupWindow(rig.rt, "CHAIN", 1), 2);
  EXPECT_TRUE(rig.TraceLines("missing").empty());
  EXPECT_EQ(defs::LookupWindow(rig.rt, "DANGLING", 1), 0);
  EXPECT_EQ(rig.TraceLines("missing"), (std::vector<std::string>{"missing GHOST"}));
}

TEST(LookupWindowTest, EndsARedirectionCycleAsAMissingWindow) {
  Rig rig;
  rig.LoadLesson(
      "#WIN=0,PING\n(#SEE=PONG\n#END\n"
      "#WIN=0,PONG\n(#SEE=PING\n#END\n"
      "#WIN=0,SELF\n(#SEE=SELF\n#END\n",
      "");
  EXPECT_EQ(defs::LookupWindow(rig.rt, "PING", 1), 0);
  EXPECT_EQ(defs::LookupWindow(rig.rt, "SELF", 1), 0);
  EXPECT_EQ(rig.TraceLines("missing"), (std::vector<std::string>{"missing PING", "missing SELF"}));
}

TEST(LookupWindowTest, DrawsTheNotFoundNoteOnlyInAuthoringMode) {
  Rig rig;
  rig.LoadLesson("#WIN=0,HERE,1\n#END\n", "");
  testing::UseFixtureFont(rig, testing::Glyph::kBlock);
  testing::PaintScreen(rig, 3);
  defs::LookupWindow(rig.rt, "NOPE", 1);
  EXPECT_EQ(testing::CountPixels(rig, 0, 0, 319, 199, 3), 320 * 200);

  rig.rt.shell.AuthoringMode = true;
  defs::LookupWindow(rig.rt, "NOPE", 1);
  // Colour 8 shows as colour 0 on the four-colour screen; the note's text stands on it in
  // colour 3, so that authors can read it.
  const int text = testing::CountPixels(rig, 1, 1, 150, 20, 3);
  EXPECT_GT(text, 0);
  EXPECT_EQ(testing::CountPixels(rig, 1, 1, 150, 20, 0) + text, 150 * 20);
  EXPECT_EQ(testing::ScreenPixel(rig, 1, 1), 3);  // the N's first column
  EXPECT_EQ(testing::ScreenPixel(rig, 1, 10), 0);  // below the text: the box
  EXPECT_EQ(testing::ScreenPixel(rig, 0, 0), 3);
  EXPECT_EQ(testing::ScreenPixel(rig, 151, 1), 3);
  EXPECT_EQ(testing::ScreenPixel(rig, 1, 21), 3);
  EXPECT_EQ(rig.rt.gfx.small_text_colour, 3);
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
  shell::LoadSmallFont(rig.rt);
  testing::PaintScreen(rig, 1);
  rig.rt.shell.AuthoringMode = true;
  defs::LookupWindow(rig.rt, "GONE12345678", 1);
  const std::string shown = "NOT FOUND GONE123456";  // the wanted name is cut to ten
  for (int i = 0; i < 24; ++i) {
    const bool letter = i < static_cast<int>(shown.size()) && shown[static_cast<std::size_t>(i)] != ' ';
    EXPECT_EQ(testing::ScreenPixel(rig, 1 + 6 * i, 0), letter ? 3 : 1) << "character " << i;
    EXPECT_EQ(testing::ScreenPixel(rig, 2 + 6 * i, 0), 1) << "character " << i;
  }
  // The note is not taken away by a later look-up that succeeds.
  EXPECT_EQ(defs::LookupWindow(rig.rt, "HERE", 1), 1);
  EXPECT_EQ(testing::CountPixels(rig, 1, 1, 150, 20, 0), 150 * 20);
  EXPECT_EQ(testing::ScreenPixel(rig, 1, 0), 3);
}

}  // namespace
}  // namespace slate::defs
