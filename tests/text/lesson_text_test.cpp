// Whole lesson texts through the converter in memory: whatever encode writes, decode gives
// back, over many made-up mixed lines and the kinds of line Hebrew lessons are made of.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/lesson_text.h"

namespace slate::text {
namespace {

std::string InWindow(const std::string& line) { return "#WIN=0,A,1\n)" + line + "\n#END\n"; }

TEST(LessonTextTest, DecodeGivesBackEveryMadeUpLineThatEncodeWrites) {
  const std::vector<std::string> pieces = {"א", "ב", "שלום", "עולם", " ", " ", "A", "BC", "12", "3", ",", ".",
                                           "!", "?", "-", ":", "(", ")", "[", "]", "\"", "'", "/", "%", "$", "#"};
  std::mt19937 random(12);
  int written = 0;
  for (int n = 0; n < 3000; ++n) {
    std::string line;
    const int length = 1 + static_cast<int>(random() % 12);
    for (int k = 0; k < length; ++k) line += pieces[random() % pieces.size()];
    for (Direction d : {Direction::kAuto, Direction::kLeftToRight, Direction::kRightToLeft}) {
      const Conversion encoded = EncodeLessonText(InWindow(line), d);
      if (!encoded.ok()) continue;
      ++written;
      const Conversion decoded = DecodeLessonText(encoded.bytes, d);
      ASSERT_TRUE(decoded.notes.empty()) << line;
      EXPECT_EQ(decoded.bytes, InWindow(line)) << line;
    }
  }
  EXPECT_GT(written, 0);
}

// Lines drawn from made-up mixed readings in either direction, as a course built with --ltr,
// with --rtl or without either has them: decode and then encode without a forced direction
// give back their bytes, and each decodes exactly.
TEST(LessonTextTest, DecodeThenEncodeWithoutADirectionGivesBackLinesDrawnEitherWay) {
  const std::vector<std::string> pieces = {"א", "ב", "שלום", "עולם", " ", " ", "A", "BC", "12", "3", ",", ".",
                                           "!", "?", "-", ":", "(", ")", "[", "]", "\"", "'", "%", "$"};
  std::mt19937 random(25);
  int drawn_lines = 0, marked = 0;
  for (int n = 0; n < 2000; ++n) {
    std::string line;
    const int length = 1 + static_cast<int>(random() % 10);
    for (int k = 0; k < length; ++k) line += pieces[random() % pieces.size()];
    for (Direction d : {Direction::kLeftToRight, Direction::kRightToLeft}) {
      const Conversion encoded = EncodeLessonText(InWindow(line), d);
      if (!encoded.ok()) continue;
      ++drawn_lines;
      const Conversion decoded = DecodeLessonText(encoded.bytes, Direction::kAuto);
      ASSERT_TRUE(decoded.notes.empty()) << line;
      if (decoded.bytes.find("\u200E") != std::string::npos || decoded.bytes.find("\u200F") != std::string::npos) ++marked;
      const Conversion again = EncodeLessonText(decoded.bytes, Direction::kAuto);
      ASSERT_TRUE(again.ok()) << line << ": " << again.error.front().what;
      EXPECT_EQ(again.bytes, encoded.bytes) << line;
    }
  }
  EXPECT_GT(drawn_lines, 2000);
  EXPECT_GT(marked, 0);
}

// Any bytes a lesson's text may hold, decoded and encoded back: whatever decodes exactly comes
// back byte for byte.
TEST(LessonTextTest, DecodeThenEncodeGivesBackEveryDrawnLineThatReadsExactly) {
  const std::string bytes = "\x80\x81\x8C\x99\x9A" "AB12 .,:-!?()[]";
  std::mt19937 random(24);
  int exact = 0;
  for (int n = 0; n < 2000; ++n) {
    std::string drawn;
    const int length = 1 + static_cast<int>(random() % 10);
    for (int k = 0; k < length; ++k) drawn += bytes[random() % bytes.size()];
    const std::string lesson = "#WIN=0,A,1\r\n)" + drawn + "\r\n#END\r\n";
    const Conversion decoded = DecodeLessonText(lesson, Direction::kAuto);
    if (!decoded.notes.empty()) continue;
    ++exact;
    const Conversion again = EncodeLessonText(decoded.bytes, Direction::kAuto);
    ASSERT_TRUE(again.ok()) << drawn << ": " << again.error.front().what;
    EXPECT_EQ(again.bytes, lesson) << drawn;
  }
  EXPECT_GT(exact, 1000);
}

TEST(LessonTextTest, TheLinesHebrewLessonsAreMadeOfAreWritten) {
  for (const char* line : {
           "שלום לכולם!",
           "פרק 2: האותיות הראשונות",
           "בחרו את התשובה הנכונה (לחצו על הריבוע).",
           "המילה HELLO פירושה שלום.",
           "יש 22 אותיות באלף-בית.",
           "\"שלום\", אמר המורה.",
           "תרגיל 3 מתוך 10",
           "כל הכבוד!!!",
           "- א -",
           "WORD: אבא ABA - DAD.",
           "CHAPTER 1: THE FIRST LETTERS - אותיות",
           "LETTERS: ALEF א  BET ב  GIMEL ג",
           "THE REVIEW IS COMPLETE.",
       }) {
    const Conversion encoded = EncodeLessonText(InWindow(line), Direction::kAuto);
    ASSERT_TRUE(encoded.ok()) << line << ": " << encoded.error.front().what;
    EXPECT_EQ(DecodeLessonText(encoded.bytes, Direction::kAuto).bytes, InWindow(line)) << line;
  }
}

TEST(LessonTextTest, ReportsTheLineAndColumnOfEveryFaultAsWritten) {
  // The mark before "€" counts in the column, as the author's editor counts it.
  const Conversion c = EncodeLessonText("#WIN=0,A,1\n)ok\n)bad € here\n)\u200Ebad € too\n", Direction::kAuto);
  ASSERT_EQ(c.error.size(), 2u);
  EXPECT_EQ(c.error[0].line, 3);
  EXPECT_EQ(c.error[0].column, 6);
  EXPECT_EQ(c.error[1].line, 4);
  EXPECT_EQ(c.error[1].column, 7);
}

}  // namespace
}  // namespace slate::text
