// Taking entries off a lesson path and choosing the next lesson's name.
#include "shell/lesson_path.h"

#include <gtest/gtest.h>

namespace slate::shell {
namespace {

// Checks two functions on literal strings. TakePathEntry takes one kind and argument off the front
// of a comma-separated path and leaves the remainder in the caller's string; ChooseLessonName
// picks between an argument and a next name.
struct PathCase {
  std::string path;
  int kind;
  std::string argument;
  std::string rest;
};

TEST(TakePathEntryTest, TakesKindAndArgumentOffTheFront) {
  // Spaces leave an argument after the cut to ten: "A B C D E F G H" is first cut to "A B C D E ",
  // then becomes "ABCDE". An empty kind gives 1, an unknown, lower-case or space-led one 0.
  const PathCase cases[] = {
      {"INTRO,L1,DATA,L1", 6, "L1", "DATA,L1"},
      {"INTRO,L1", 6, "L1", ""},
      {"INTRO", 6, "", ""},
      {"WAIT,X,MATCH,M1", 7, "X", "MATCH,M1"},
      {"DATA,A B", 12, "AB", ""},
      {"BOGUS,X,DATA,D1", 0, "X", "DATA,D1"},
      {" DATA,D1", 0, "D1", ""},
      {"data,D1", 0, "D1", ""},
      {",X", 1, "X", ""},
      {"", 1, "", ""},
      {"EZO,E1", 8, "E1", ""},
      {"SUM,S1", 5, "S1", ""},
      {"0.,Q", 2, "Q", ""},
      {"0.3,Q1", 4, "Q1", ""},
      {"MATCH,M1", 13, "M1", ""},
      {"ABCDEFGHIJKLMNOP,X", 0, "X", ""},
      {"DATA,ABCDEFGHIJ KL", 12, "ABCDEFGHIJ", ""},
      {"DATA,A B C D E F G H", 12, "ABCDE", ""},
  };
  for (const PathCase& c : cases) {
    std::string path = c.path;
    // The call shortens its string in place, so it gets a copy and c.path still names the failing
    // case.
    const PathEntry entry = TakePathEntry(path);
    EXPECT_EQ(entry.kind, c.kind) << c.path;
    EXPECT_EQ(entry.argument, c.argument) << c.path;
    EXPECT_EQ(path, c.rest) << c.path;
  }
}

TEST(TakePathEntryTest, KindLongerThanTenIsCutBeforeTheLookUp) {
  // "MATCHMATCHX" is cut to "MATCHMATCH", which no entry contains.
  std::string path = "MATCHMATCHX,A";
  EXPECT_EQ(TakePathEntry(path).kind, 0);
  path = "TAFRIT,A";
  EXPECT_EQ(TakePathEntry(path).kind, 10);
}

TEST(TakePathEntryTest, PathWithoutCommasIsCutAtEighty) {
  std::string path(100, 'A');
  const PathEntry entry = TakePathEntry(path);
  // The kind takes positions 1..79 (cut to 10), the rest starts at position 81.
  EXPECT_EQ(entry.argument, std::string(10, 'A'));
  EXPECT_EQ(path, "");
}

TEST(ChooseLessonNameTest, PrefersTheNextNameCutToTen) {
  EXPECT_EQ(ChooseLessonName("ARG", ""), "ARG");
  // The argument is not cut: these 25 characters come back whole.
  EXPECT_EQ(ChooseLessonName("A-VERY-LONG-ARGUMENT-NAME", ""), "A-VERY-LONG-ARGUMENT-NAME");
  EXPECT_EQ(ChooseLessonName("ARG", "NEXT"), "NEXT");
  EXPECT_EQ(ChooseLessonName("ARG", "NEXTLESSON12"), "NEXTLESSON");
}

}  // namespace
}  // namespace slate::shell
