// The lesson chooser on the headless backend: what it draws, and how keys and the pointer pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files/exit.h"
#include "shell/chooser.h"
#include "shell/chooser_font.h"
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
  for (int i = 1; i <= count; ++i) lessons.push_back({"L" + std::to_string(i), "L" + std::to_string(i) + ".DEF", "", "INTRO", "M"});
  return MenuForFolder("/courses/alef", lessons, true, std::nullopt);
}

std::string Chosen(const char* script, const ChooserMenu& menu) {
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
  Rig rig("key 7\nclick 2 51\nclick 150 199\nkey X\nkey ESC");
  EXPECT_EQ(RunChooser(rig.rt, Lessons(3)).kind, ChooserChoice::Kind::kLeave);
}

TEST(ChooserTest, TheScriptRunningOutEndsTheRunAsAnyWaitDoes) {
  Rig rig("key DOWN");
  try {
    RunChooser(rig.rt, Lessons(3));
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
  EXPECT_EQ(FolderName("/courses/alef/."), "alef");
  EXPECT_EQ(FolderName("/"), "/");
  EXPECT_EQ(FolderName("."), std::filesystem::current_path().filename().string());
}

TEST(ChooserTest, TheBuiltInFontIsTheDemoCoursesFont) {
  std::ifstream in(std::filesystem::path(SLATE_SOURCE_DIR) / "demo" / "5x5.fon", std::ios::binary);
  const std::string demo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(demo.size(), kChooserFont.size());
  EXPECT_TRUE(std::equal(kChooserFont.begin(), kChooserFont.end(), demo.begin(),
                         [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
}

}  // namespace
}  // namespace slate::shell
