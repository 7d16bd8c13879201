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

TEST(LessonTextTest, ReportsTheLineAndColumnOfTheFirstFault) {
  const Conversion c = EncodeLessonText("#WIN=0,A,1\n)ok\n)bad € here\n", Direction::kAuto);
  ASSERT_FALSE(c.ok());
  EXPECT_EQ(c.error.front().line, 3);
  EXPECT_EQ(c.error.front().column, 6);
}

}  // namespace
}  // namespace slate::text
