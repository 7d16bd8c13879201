// The player's own words in Hebrew on its screens: reading order through the lessons' text unit
// (FriBidi), the player's Hebrew glyphs, screens laid out from the right, and the chooser of a
// run in a Hebrew locale, each screen against its reference picture in tests/data/chooser/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "lang/words.h"
#include "run_slate.h"
#include "shell/chooser.h"
#include "shell/chooser_font.h"
#include "shell/screen_words.h"
#include "chooser_screen.h"
#include "support/golden.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::Rig;
using testing::RunProgram;
using testing::CopyDemoInto;
using testing::ScopedVariable;
using testing::TempDir;

// A menu of twelve lessons L1 ... L12.
ChooserMenu TwelveLessons() {
  std::vector<LessonEntry> lessons;
  for (int i = 1; i <= 12; ++i) lessons.push_back({"L" + std::to_string(i), "L" + std::to_string(i) + ".DEF", "", "INTRO", "M"});
  return MenuForFolder("/courses/alef", lessons, true, std::nullopt);
}

using lang::Direction;

TEST(HebrewScreensTest, PutsTextInDrawingOrderWithTheCodePagesGlyphs) {
  struct Case {
    const char* utf8;
    Direction direction;
    const char* glyphs;
  };
  const Case cases[] = {
      {"Choose", Direction::kLeftToRight, "Choose"},
      // shin lamed vav mem: drawn from the right, so the last letter is leftmost.
      {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", Direction::kRightToLeft, "\x8D\x85\x8C\x99"},
      // "page 1 of 12" in Hebrew keeps its numbers left to right.
      {"\xD7\xA2\xD7\x9E\xD7\x95\xD7\x93 1 \xD7\x9E\xD7\xAA\xD7\x95\xD7\x9A 12", Direction::kRightToLeft,
       "12 \x8A\x85\x9A\x8E 1 \x83\x85\x8E\x92"},
      // A Latin name in a Hebrew line stays in its own order.
      {"\xD7\x91-Slate", Direction::kRightToLeft, "Slate-\x81"},
      // A Hebrew name in an English line reads from the right within the line.
      {"alef \xD7\x90\xD7\x91", Direction::kLeftToRight, "alef \x81\x80"},
      // Brackets in a right-to-left line are mirrored.
      {"\xD7\x90 (2)", Direction::kRightToLeft, "(2) \x80"},
      // One mark for each character the code page has no place for, not for each byte.
      {"\xE2\x82\xAC\xE6\x97\xA5", Direction::kLeftToRight, "??"},
      // Characters the glyphs leave blank are marked too; the blank itself is not.
      {"a\x7F" "b c", Direction::kLeftToRight, "a?b c"},
      // Bytes that are not UTF-8 are the lessons' code page (names from DOS disks).
      {"\x80\x81.DEF", Direction::kLeftToRight, "\x81\x80.DEF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawingGlyphs(c.utf8, c.direction, 50, kChooserFont), c.glyphs) << c.utf8;
  }
}

TEST(HebrewScreensTest, CutsWhatDoesNotFitAtTheEndOfTheReading) {
  EXPECT_EQ(DrawingGlyphs("abcdef", Direction::kLeftToRight, 3, kChooserFont), "abc");
  // Hebrew alef bet gimel dalet, cut to three: the dalet goes, from the left end.
  EXPECT_EQ(DrawingGlyphs("\xD7\x90\xD7\x91\xD7\x92\xD7\x93", Direction::kRightToLeft, 3, kChooserFont), "\x82\x81\x80");
  EXPECT_EQ(DrawingGlyphs("abc", Direction::kLeftToRight, 0, kChooserFont), "");
}

TEST(HebrewScreensTest, AHebrewScreenIsLaidOutFromTheRight) {
  lang::UseLanguage(lang::Language::kHebrew);
  const ScreenSpan placed = Placed({8, 100});
  testing::Rig rig;
  gfx::UseSmallFont(rig.rt, kChooserFont);
  DrawWords(rig.rt, "\xD7\x90", 20, placed, Side::kStart, 3);
  lang::UseLanguage(lang::Language::kEnglish);
  EXPECT_EQ(placed.left, 219);
  EXPECT_EQ(placed.right, 311);
  // Alef's glyph fills its cell's right column on its second row: drawn at the span's right end.
  bool right_end = false;
  for (int y = 18; y <= 26; ++y) right_end = right_end || testing::ScreenPixel(rig, 310, y) == 3;
  EXPECT_TRUE(right_end);
  EXPECT_EQ(Placed({8, 100}).left, 8);  // English again
}

// Every word the player's screens say in every language can be drawn: no character lacks its
// glyph, so that no translation shows "?".
TEST(HebrewScreensTest, EveryScreenWordOfEachLanguageHasItsGlyphs) {
  for (lang::Language language : lang::kLanguages) {
    lang::UseLanguage(language);
    for (const std::string& words :
         {lang::Tr("Choose a lesson"), lang::Tr("This course has no lessons"), lang::Tr("This folder holds no course"),
          lang::Tr("A course folder holds %s and its lessons.", "QKEXP.DEF"), lang::Tr("Drop one on this window to open it."),
          lang::Tr("Open the demo course"), lang::Tr("Up/Down: choose   Enter: start"),
          lang::Tr("Up/Down: choose   Enter: open"), lang::Tr("Left/Right: turn page   %s", lang::Tr("or type a number, 1 to %d", 12)),
          lang::Tr("page %d of %d", 1, 2), "F1 " + lang::Tr("Help"), "O " + lang::Tr("Open a course"),
          "Esc " + lang::Tr("Leave"), "Esc " + lang::Tr("Back"), "Enter " + lang::Tr("Open"), lang::Tr("Courses and places"),
          lang::Tr("The demo course"), lang::Tr("Home folder"), lang::Tr("Type a folder's path"), lang::Tr("Up to %s", "courses"),
          lang::Tr("course"), lang::TrN("%d more folder is not shown.", "%d more folders are not shown.", 12),
          lang::TrN("%d more folder is not shown.", "%d more folders are not shown.", 1),
          lang::Tr("There is no course and no folder here."), lang::Tr("There is no folder %s", "/a/b"),
          lang::Tr("Type the path of a course folder"), lang::Tr("A leading ~ is your home folder."),
          lang::Tr("Any key or a click goes back."), lang::Tr("This folder cannot be read: %s", "Permission denied"),
          lang::Tr("done"), lang::Tr("begun"), lang::Tr("You left this lesson before its end"),
          lang::Tr("Up/Down: choose   Enter: go on"), lang::Tr("Continue where you left it"), lang::Tr("Start it afresh"),
          lang::Tr("Type your name"), lang::Tr("Your progress in the course is kept under it."), "Enter " + lang::Tr("Done")}) {
      const std::string glyphs = DrawingGlyphs(words, lang::WritingDirection(language), 1000, kChooserFont);
      EXPECT_EQ(glyphs.find('?'), std::string::npos) << lang::Code(language) << ": " << words;
      EXPECT_LE(glyphs.size() * kGlyphWidth, 304u) << lang::Code(language) << ": " << words << " is wider than the screen";
    }
  }
  lang::UseLanguage(lang::Language::kEnglish);
}

// The screens a learner sees, each against its reference picture in tests/data/chooser/: twelve
// lessons on two pages, a folder and a lesson named in Hebrew, the screen of a folder with no
// course; the menus are made in the language they are drawn in, as the shell makes them.
TEST(HebrewScreensTest, TheChooserIsDrawnInHebrewFromTheRight) {
  const std::vector<LessonEntry> hebrew_lessons = {{"\xD7\xA9\xD7\x99\xD7\xA2\xD7\x95\xD7\xA8-1", "", "", "INTRO", "M"},
                                                   {"LETTERS", "LETTERS.DEF", "", "MATCH", "M1"}};
  testing::ExpectChooserScreen("hebrew-12-lessons-page-1", lang::Language::kHebrew, TwelveLessons, 0);
  testing::ExpectChooserScreen("hebrew-folder-name", lang::Language::kEnglish, [&] {
    return MenuForFolder("/c/\xD7\x90\xD7\x9C\xD7\xA3 \xD7\x91\xD7\x99\xD7\xAA 2", hebrew_lessons, true, std::nullopt);
  }, 1);
  testing::ExpectChooserScreen("hebrew-no-course", lang::Language::kHebrew, [] {
    return MenuForFolder("/home/u", {}, false, std::filesystem::path("/usr/share/slate/demo"));
  }, 0);
}


// The chooser of the demo course as a run with `args` leaves it on the screen.
ProgramRun ChooserShot(const TempDir& work, std::vector<std::string> args) {
  work.Write("in.script", "key ESC\n");
  for (const char* a : {"--headless", "--dir", "demo", "--choose", "--script", "in.script", "--shot", "shot.png"})
    args.emplace_back(a);
  return RunProgram(work, args);
}

TEST(HebrewScreensTest, TheChooserSpeaksTheLanguageOfTheLocale) {
  struct Case {
    const char* language;
    const char* golden;
  };
  for (const Case& c : {Case{"he", "program-hebrew"}, Case{"en", "program-english"}, Case{"fr:he", "program-hebrew"}}) {
    ScopedVariable language("LANGUAGE", c.language);
    TempDir work;
    CopyDemoInto(work);
    const ProgramRun run = ChooserShot(work, {});
    ASSERT_EQ(run.status, 0) << run.err;
    testing::ExpectPngMatches(work.Path() / "shot.png", "chooser", c.golden);
  }
}

TEST(HebrewScreensTest, TheCommandLineAndTheSettingsFileChooseOverTheLocale) {
  ScopedVariable language("LANG", "he_IL.UTF-8");
  TempDir work;
  CopyDemoInto(work);
  ASSERT_EQ(ChooserShot(work, {"--lang", "en"}).status, 0);
  testing::ExpectPngMatches(work.Path() / "shot.png", "chooser", "program-english");
  work.Write("he.conf", "lang = he\n");
  ScopedVariable english("LANGUAGE", "en");
  ASSERT_EQ(ChooserShot(work, {"--config", "he.conf"}).status, 0);
  testing::ExpectPngMatches(work.Path() / "shot.png", "chooser", "program-hebrew");
  ASSERT_EQ(ChooserShot(work, {"--config", "he.conf", "--lang", "en"}).status, 0);
  testing::ExpectPngMatches(work.Path() / "shot.png", "chooser", "program-english");
}

}  // namespace
}  // namespace slate::shell
