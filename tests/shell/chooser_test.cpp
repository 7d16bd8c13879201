// The lesson chooser on the headless backend: what it draws, and how keys and the pointer pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files/exit.h"
#include "shell/chooser.h"
#include "shell/chooser_font.h"
#include "shell/course_list.h"
#include "shell/screen_words.h"
#include "gfx/font.h"
#include "lang/words.h"
#include "chooser_screen.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

using testing::Rig;
using testing::ScreenPixel;

// A menu of `count` lessons L1, L2 ...
ChooserMenu Lessons(int count) {
  std::vector<LessonEntry> lessons;
  for (int i = 1; i <= count; ++i) lessons.push_back({"L" + std::to_string(i), "L" + std::to_string(i) + ".DEF", "", "INTRO", "M", "L" + std::to_string(i)});
  return MenuForFolder("/courses/alef", lessons, true, std::nullopt);
}

std::string Chosen(const char* script, const ChooserMenu& menu) {
  // Each script gets its own rig, so no key or pointer position carries over from one case to the
  // next.
  Rig rig(script);
  const ChooserChoice choice = RunChooser(rig.rt, menu);
  EXPECT_EQ(choice.kind, ChooserChoice::Kind::kLesson);
  return choice.lesson;
}

TEST(ChooserTest, KeysAndClicksPickALesson) {
  // Row n (from 0) of the first page has its box from y 30 + 13 n: y 79 is inside row 3's (L4).
  const ChooserMenu menu = Lessons(12);
  struct Case {
    const char* script;
    const char* lesson;
  };
  for (const Case& c : {Case{"key ENTER", "L1"}, Case{"key DOWN\nkey DOWN\nkey ENTER", "L3"},
                        Case{"key DOWN\nkey UP\nkey UP\nkey ENTER", "L1"}, Case{"key 4", "L4"},
                        Case{"key RIGHT\nkey ENTER", "L11"}, Case{"key RIGHT\nkey 2", "L2"},
                        Case{"key 1\nkey 2", "L12"}, Case{"key 1\nkey 0", "L10"}, Case{"key 1\nkey ENTER", "L1"},
                        Case{"key 1\nkey 5", "L5"}, Case{"key 1\nkey DOWN\nkey 3", "L3"},
                        Case{"key RIGHT\nkey RIGHT\nkey LEFT\nkey ENTER", "L2"},
                        Case{"click 150 79", "L4"}, Case{"move 150 40\nmove 150 51\nkey ENTER", "L2"}}) {
    EXPECT_EQ(Chosen(c.script, menu), c.lesson) << c.script;
  }
}

TEST(ChooserTest, ADigitBeyondTheLastRowAndAClickBesideTheRowsPickNothing) {
  // The first click is level with row 1 but left of its box, and the second is below all three
  // rows. Had any of these inputs picked something, the chooser would have returned a lesson
  // before ESC was reached.
  Rig rig("key 7\nclick 2 51\nclick 150 199\nkey X\nkey ESC");
  EXPECT_EQ(RunChooser(rig.rt, Lessons(3)).kind, ChooserChoice::Kind::kLeave);
}

TEST(ChooserTest, TheScriptRunningOutEndsTheRunAsAnyWaitDoes) {
  Rig rig("key DOWN");
  try {
    RunChooser(rig.rt, Lessons(3));
    // Without this, a chooser that returned normally would pass the test unnoticed.
    ADD_FAILURE() << "the chooser returned";
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.status, 3);
  }
}

TEST(ChooserTest, DrawsTheTitleBarTheHighlightedRowAndTheOthersInOutline) {
  Rig rig;
  const ChooserMenu menu = Lessons(3);
  rig.rt.gfx.small_font = kChooserFont;
  DrawChooser(rig.rt, menu, 1);
  EXPECT_EQ(ScreenPixel(rig, 0, 0), 2);          // the magenta title bar
  EXPECT_EQ(ScreenPixel(rig, 8, 30), 1);         // row 1: a cyan frame
  EXPECT_EQ(ScreenPixel(rig, 100, 32), 0);       // on black
  EXPECT_EQ(ScreenPixel(rig, 8, 43), 3);         // row 2, highlighted: a white frame
  EXPECT_EQ(ScreenPixel(rig, 300, 45), 2);       // filled magenta
  EXPECT_EQ(ScreenPixel(rig, 100, 30 + 3 * 13), 0);  // no fourth row
}

TEST(ChooserTest, RowsAreFoundOnTheShownPageOnly) {
  const ChooserMenu menu = Lessons(12);
  EXPECT_EQ(ChooserRowAt(menu, 0, 150, 30), 0);
  EXPECT_EQ(ChooserRowAt(menu, 0, 150, 41), 0);
  EXPECT_EQ(ChooserRowAt(menu, 0, 150, 42), -1);  // between two rows
  EXPECT_EQ(ChooserRowAt(menu, 0, 150, 43), 1);
  EXPECT_EQ(ChooserRowAt(menu, 10, 150, 43), 11);
  EXPECT_EQ(ChooserRowAt(menu, 10, 150, 60), -1);  // the second page has two rows
  EXPECT_EQ(ChooserRowAt(menu, 0, 4, 30), -1);
}

TEST(ChooserTest, AFolderWithoutLessonsOffersTheDemoCourse) {
  const ChooserMenu menu = MenuForFolder("/home/u", {}, false, std::filesystem::path("/usr/share/slate/demo"));
  EXPECT_EQ(menu.course, "u");
  EXPECT_EQ(menu.heading, "This folder holds no course");
  ASSERT_EQ(menu.rows.size(), 1u);
  Rig rig("key ENTER");
  const ChooserChoice choice = RunChooser(rig.rt, menu);
  EXPECT_EQ(choice.kind, ChooserChoice::Kind::kFolder);
  EXPECT_EQ(choice.folder, std::filesystem::path("/usr/share/slate/demo"));
  const ChooserMenu bare = MenuForFolder("/c", {}, true, std::nullopt);
  EXPECT_EQ(bare.heading, "This course has no lessons");
  EXPECT_TRUE(bare.rows.empty());
  Rig keys("key ENTER\nkey DOWN\nkey 1\nkey ESC");
  EXPECT_EQ(RunChooser(keys.rt, bare).kind, ChooserChoice::Kind::kLeave);
}

TEST(ChooserTest, TypedDigitsMakeARowNumberAcrossThePages) {
  struct Case {
    int rows, typed, digit;
    NumberTyped out;
  };
  const Case cases[] = {
      {3, 0, 2, {2, true}},     // nine rows or fewer: one digit is a number
      {3, 0, 7, {0, false}},    // beyond the last row: nothing
      {3, 0, 0, {0, false}},
      {12, 0, 1, {1, false}},   // 1 may begin 10, 11 or 12
      {12, 0, 2, {2, true}},    // 2 cannot begin a row number of 12
      {12, 1, 2, {12, true}},
      {12, 1, 0, {10, true}},
      {12, 1, 5, {5, true}},    // 15 is no row: the digit begins anew
      {12, 1, 0, {10, true}},
      {120, 1, 2, {12, false}}, // 12 may begin 120
      {120, 12, 0, {120, true}},
  };
  for (const Case& c : cases) {
    const NumberTyped n = TypeDigit(c.rows, c.typed, c.digit);
    EXPECT_EQ(n.number, c.out.number) << c.rows << " " << c.typed << " " << c.digit;
    EXPECT_EQ(n.complete, c.out.complete) << c.rows << " " << c.typed << " " << c.digit;
  }
}

TEST(ChooserTest, InHebrewTheLeftArrowTurnsToTheNextPage) {
  lang::UseLanguage(lang::Language::kHebrew);
  const ChooserMenu menu = Lessons(12);
  const std::string next = Chosen("key LEFT\nkey ENTER", menu);
  const std::string back = Chosen("key LEFT\nkey RIGHT\nkey ENTER", menu);
  lang::UseLanguage(lang::Language::kEnglish);
  EXPECT_EQ(next, "L11");
  EXPECT_EQ(back, "L1");
  EXPECT_EQ(Chosen("key LEFT\nkey ENTER", menu), "L1");
}

// Twelve lessons on two pages, the second shown: numbered on, the page apart from the keys.
TEST(ChooserTest, DrawsTheSecondPageOfTwelveLessons) {
  testing::ExpectChooserScreen("english-12-lessons-page-2", lang::Language::kEnglish, [] { return Lessons(12); }, 11);
}

TEST(ChooserTest, FolderNamesComeFromTheLastPartOfThePath) {
  EXPECT_EQ(FolderName("/courses/alef"), "alef");
  EXPECT_EQ(FolderName("/courses/alef/"), "alef");
  // The last component of this path is ".", and with a plain trailing slash it is empty, so the
  // name has to come from the part before it.
  EXPECT_EQ(FolderName("/courses/alef/."), "alef");
  EXPECT_EQ(FolderName("/"), "/");
  EXPECT_EQ(FolderName("."), std::filesystem::current_path().filename().string());
}

TEST(ChooserTest, TheBuiltInFontIsTheDemoCoursesFontWithThePunctuationOfPaths) {
  std::ifstream in(std::filesystem::path(SLATE_SOURCE_DIR) / "demo" / "5x5.fon", std::ios::binary);
  const std::string demo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(demo.size(), kChooserFont.size());
  const auto glyph = [](const auto& font, int code) {
    std::string rows;
    for (std::size_t r = 0; r < gfx::kGlyphRows; ++r) rows += static_cast<char>(font[static_cast<std::size_t>(code) * gfx::kGlyphRows + r]);
    return rows;
  };
  const std::string blank(gfx::kGlyphRows, '\0');
  for (int code = 0; code < 256; ++code) {
    if (glyph(demo, code) == blank) continue;
    EXPECT_EQ(glyph(kChooserFont, code), glyph(demo, code)) << code;
  }
  // What names of folders and paths hold, which the demo's font leaves blank.
  for (const char c : std::string("#$%&;@[\\]^_`{|}~")) {
    EXPECT_NE(glyph(kChooserFont, static_cast<unsigned char>(c)), blank) << c;
  }
}

ChooserChoice::Kind ChosenKind(const std::string& script, const ChooserMenu& menu) {
  Rig rig(script);
  return RunChooser(rig.rt, menu).kind;
}

TEST(ChooserTest, TheButtonsAtTheFootAnswerTheirKeysAndClicks) {
  ChooserMenu menu = Lessons(3);
  menu.browser = true;
  // The buttons, from the left: F1 Help (x 8..58), O Open a course (64..162), Esc Leave (168..230).
  using Kind = ChooserChoice::Kind;
  struct Case {
    const char* script;
    Kind kind;
  };
  for (const Case& c : {Case{"key O", Kind::kBrowse}, Case{"key o", Kind::kBrowse}, Case{"click 100 190", Kind::kBrowse},
                        Case{"key ESC", Kind::kLeave}, Case{"click 200 190", Kind::kLeave},
                        Case{"click 61 190\nkey ENTER", Kind::kLesson}}) {  // between two buttons: nothing
    EXPECT_EQ(ChosenKind(c.script, menu), c.kind) << c.script;
  }
  // Without the browser, O is no key of the chooser and its button is not there (Esc's, 64..126,
  // takes its place).
  menu.browser = false;
  EXPECT_EQ(ChosenKind("key O\nclick 140 190\nkey ENTER", menu), Kind::kLesson);
}

TEST(ChooserTest, HelpComesAndGoesAndTheKeyThatEndsItPicksNothing) {
  const ChooserMenu menu = Lessons(3);
  // F1, ? and a click on the help button each show the help; the next key or click ends it.
  EXPECT_EQ(Chosen("key F1\nkey ENTER\nkey DOWN\nkey ENTER", menu), "L2");
  EXPECT_EQ(Chosen("key ?\nkey 3\nkey 2", menu), "L2");
  EXPECT_EQ(Chosen("click 20 190\nclick 100 35\nkey 3", menu), "L3");
}

TEST(ChooserTest, TheTechnicalColumnIsForAuthoringMode) {
  ChooserMenu menu = Lessons(1);
  EXPECT_EQ(menu.rows[0].detail, "L1 INTRO M");
  const auto detail_drawn = [&](bool details) {
    menu.details = details;
    Rig rig;
    gfx::UseSmallFont(rig.rt, kChooserFont);
    DrawChooser(rig.rt, menu, 1);
    bool drawn = false;
    for (int x = 200; x < 300; ++x) drawn = drawn || ScreenPixel(rig, x, 35) == 1;
    return drawn;
  };
  EXPECT_FALSE(detail_drawn(false));
  EXPECT_TRUE(detail_drawn(true));
}

TEST(ChooserTest, ARowsMarkStandsAtItsEnd) {
  ChooserMenu menu = Lessons(1);
  const auto end_drawn = [&] {
    Rig rig;
    gfx::UseSmallFont(rig.rt, kChooserFont);
    DrawChooser(rig.rt, menu, 1);
    bool drawn = false;
    for (int x = 270; x < 310; ++x) drawn = drawn || ScreenPixel(rig, x, 35) != 0;
    return drawn;
  };
  EXPECT_FALSE(end_drawn());
  menu.rows[0].mark = "DONE";
  EXPECT_TRUE(end_drawn());
}

TEST(ChooserTest, APickSaysWhichRowItWasOn) {
  Rig rig("key DOWN\nkey ENTER");
  EXPECT_EQ(RunChooser(rig.rt, Lessons(3)).row, 1);
  ChooserMenu menu = Lessons(3);
  menu.selected = 2;
  Rig again("key ENTER");
  EXPECT_EQ(RunChooser(again.rt, menu).lesson, "L3");
}

// A course of two lessons: A opens a window whose title bar says "shiur" in the lessons' code
// page as the player draws it (its letters from the last to the first), B has no title bar.
TEST(ChooserTest, EachLessonIsShownByItsTitleAndByItsNameWithoutOne) {
  Rig rig;
  rig.course.Write("QKEXP.DEF", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n#END\n");
  rig.course.Write("A.DEF", "#PAT=INTRO,AM\n#WIN=0,AM,1\n#BAR=1,3,1,  \x98\x85\x92\x89\x99 \n#END\n");
  rig.course.Write("B.DEF", "#PAT=INTRO,BM\n#WIN=0,BM,1\n#END\n");
  const ChooserMenu menu = MenuForFolder(rig.course.Path(), ListLessons(rig.dir), true, std::nullopt);
  ASSERT_EQ(menu.rows.size(), 2u);
  EXPECT_EQ(menu.rows[0].label, "\xD7\xA9\xD7\x99\xD7\xA2\xD7\x95\xD7\xA8");  // in reading order, without its blanks
  EXPECT_EQ(menu.rows[0].choice.lesson, "A");
  EXPECT_EQ(menu.rows[1].label, "B");
  // The technical column, for authoring mode, names the file's lesson and its first entry.
  EXPECT_EQ(menu.rows[0].detail, "A INTRO AM");
  EXPECT_FALSE(menu.details);
  // Drawn, the title reads as the lesson draws it: the same glyphs in the same order.
  gfx::UseSmallFont(rig.rt, kChooserFont);
  DrawChooser(rig.rt, menu, 1);
  const std::string drawn = DrawingGlyphs(menu.rows[0].label, lang::Direction::kLeftToRight, 30, kChooserFont);
  EXPECT_EQ(drawn, "\x98\x85\x92\x89\x99");
}

}  // namespace
}  // namespace slate::shell
