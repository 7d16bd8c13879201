// The player's own words on its screens: lines wrapped to the room there is, characters counted
// as they are drawn, paths read from the left in a Hebrew line, and a lesson's own text drawn as
// the lesson draws it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/font.h"
#include "lang/words.h"
#include "shell/chooser_font.h"
#include "shell/screen_words.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

using testing::Rig;

TEST(ScreenWordsTest, WrapsAtBlanksWithinTheRoomThereIs) {
  struct Case {
    const char* words;
    std::size_t room;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 13, {"one two three"}},
      // A line exactly full is not followed by an empty one.
      {"abcdefg hij", 7, {"abcdefg", "hij"}},
      // A word longer than a line is cut where each line is full.
      {"abcdefghij k", 4, {"abcd", "efgh", "ij k"}},
      // Blanks inside a line stay (the help aligns its keys with them); a line starts with a word.
      {"F1: help   Esc: back", 30, {"F1: help   Esc: back"}},
      {"F1: help   Esc: back", 9, {"F1: help", "Esc: back"}},
      // A line break always ends a line, and two leave an empty one.
      {"a\nb\n\nc", 10, {"a", "b", "", "c"}},
      // Characters, not bytes: five Hebrew letters are five.
      {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\x90", 6, {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\x90"}},
      {"", 5, {}},
      {"abc", 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapWords(c.words, c.room), c.lines) << c.words << " in " << c.room;
}

TEST(ScreenWordsTest, CountsCharactersAsTheyAreDrawn) {
  EXPECT_EQ(CharacterCount("Slate"), 5u);
  EXPECT_EQ(CharacterCount("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"), 4u);
  EXPECT_EQ(CharacterCount(PathWords("/a/b")), 4u);  // the direction mark is not drawn
  EXPECT_EQ(CharacterCount("\x80\x81"), 2u);         // the code page, a byte a letter
  // A direction mark takes no room in a line cut to fit.
  EXPECT_EQ(DrawingGlyphs(PathWords("/home"), lang::Direction::kRightToLeft, 5, kChooserFont), "/home");
}

// The pixels that `draw` sets in the rows 19 to 25 of the screen (a line of text at y 20), row by
// row, "#" for a set one.
template <typename Draw>
std::string Drawn(lang::Language language, Draw draw) {
  lang::UseLanguage(language);
  Rig rig;
  gfx::UseSmallFont(rig.rt, kChooserFont);
  draw(rig);
  lang::UseLanguage(lang::Language::kEnglish);
  std::string pixels;
  for (int y = 19; y <= 25; ++y) {
    for (int x = 0; x < 320; ++x) pixels += testing::ScreenPixel(rig, x, y) != 0 ? '#' : '.';
    pixels += '\n';
  }
  return pixels;
}

TEST(ScreenWordsTest, APathReadsFromTheLeftInAHebrewLine) {
  // In a Hebrew line a path's first slash would go to the line's right end; as a path it stays
  // before "home", as an English line has it.
  const std::string english = Drawn(lang::Language::kEnglish, [](Rig& rig) {
    DrawWords(rig.rt, "/home/u", 20, {0, 319}, Side::kStart, 3);
  });
  const std::string path = Drawn(lang::Language::kHebrew, [](Rig& rig) {
    DrawWords(rig.rt, PathWords("/home/u"), 20, {0, 319}, Side::kEnd, 3, LineDirection::kLeftToRight);
  });
  const std::string plain = Drawn(lang::Language::kHebrew, [](Rig& rig) {
    DrawWords(rig.rt, "/home/u", 20, {0, 319}, Side::kEnd, 3);
  });
  EXPECT_EQ(path, english);
  EXPECT_NE(plain, english);
}

TEST(ScreenWordsTest, ALessonsOwnTextIsDrawnAsTheLessonDrawsIt) {
  // "shiur 2" as a lesson holds it: the code page in drawing order, the number at the left.
  const std::string drawn = "2 \x98\x85\x92\x89\x99";
  for (const lang::Language language : lang::kLanguages) {
    const std::string as_lesson = Drawn(language, [&](Rig& rig) { gfx::DrawSmallText(rig.rt, 8, 20, drawn, 3); });
    const std::string as_words = Drawn(language, [&](Rig& rig) {
      DrawWords(rig.rt, LessonWords(drawn), 20, {8, 311}, Side::kStart, 3, LineDirection::kOwn);
    });
    if (language == lang::Language::kEnglish) {
      EXPECT_EQ(as_words, as_lesson);
    } else {
      // A Hebrew screen puts it at the right end: the same glyphs in the same order, moved right.
      const int moved = 311 + 1 - 6 * static_cast<int>(drawn.size()) - 8;
      const std::string as_lesson_moved = Drawn(language, [&](Rig& rig) {
        gfx::DrawSmallText(rig.rt, 8 + moved, 20, drawn, 3);
      });
      EXPECT_EQ(as_words, as_lesson_moved);
    }
  }
}

}  // namespace
}  // namespace slate::shell
