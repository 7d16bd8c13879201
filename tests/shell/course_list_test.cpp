// The lessons of a course folder: which definitions files count, and the table --list prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lang/words.h"
#include "platform/files/course_dir.h"
#include "shell/course_list.h"
#include "shell/screen_words.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

using testing::TempDir;

// A course with two lessons, the include file one of them names, a definitions file that is
// neither (no path), a note, and lesson files that no lesson name can reach.
void WriteCourse(const TempDir& course) {
  course.Write("QKEXP.DEF", "#WIN=0,CLOSE,1\n#END\n");
  course.Write("ALPHA.DEF", "; the first lesson\n#INC = COMMON.DEF\n#PAT=INTRO,A1MENU,DATA,A2\n#WIN=0,A1MENU,1\n#END\n");
  course.Write("beta.def", "#WIN=0,B1,1\n(#TEX=0,0,0\n#END\n#PAT=0.3,Q7\n");
  course.Write("COMMON.DEF", "#WIN=0,FRS,4\n#END\n");
  course.Write("OLD.DEF", "; retired: its path was taken out\n#WIN=0,X,1\n#END\n");
  course.Write("README.TXT", "#PAT=INTRO,NOTE\n");
  course.Write("TWO.PARTS.DEF", "#PAT=INTRO,P\n");
  course.Write("ABCDEFGHIJKLMNOPQRSTUVWXYZ1.DEF", "#PAT=INTRO,LONG\n");
  course.Write("sub/INNER.DEF", "#PAT=INTRO,IN\n");
}

TEST(CourseListTest, ListsTheFilesWithALessonPathWithTheirIncludeAndFirstEntry) {
  TempDir course;
  WriteCourse(course);
  const auto lessons = ListLessons(platform::CourseDir(course.Path()));
  ASSERT_EQ(lessons.size(), 2u);
  EXPECT_EQ(lessons[0].name, "ALPHA");
  EXPECT_EQ(lessons[0].file, "ALPHA.DEF");
  EXPECT_EQ(lessons[0].include, "COMMON.DEF");
  EXPECT_EQ(lessons[0].first_kind, "INTRO");
  EXPECT_EQ(lessons[0].first_argument, "A1MENU");
  // Letter case as the folder has it; a PAT line after the windows counts too.
  EXPECT_EQ(lessons[1].name, "beta");
  EXPECT_EQ(lessons[1].file, "beta.def");
  EXPECT_EQ(lessons[1].include, "");
  EXPECT_EQ(lessons[1].first_kind, "0.3");
  EXPECT_EQ(lessons[1].first_argument, "Q7");
}

TEST(CourseListTest, PrintsATableWithAHeadingAndADashForNoInclude) {
  TempDir course;
  WriteCourse(course);
  EXPECT_EQ(FormatLessonList(ListLessons(platform::CourseDir(course.Path()))),
            "LESSON  FILE       INCLUDE     FIRST ENTRY\n"
            "ALPHA   ALPHA.DEF  COMMON.DEF  INTRO A1MENU\n"
            "beta    beta.def   -           0.3 Q7\n");
}

TEST(CourseListTest, AnUnknownFirstEntryKindIsAQuestionMark) {
  TempDir course;
  course.Write("QKEXP.DEF", "");
  course.Write("ODD.DEF", "#PAT=DANCE,D1\n");
  const auto lessons = ListLessons(platform::CourseDir(course.Path()));
  ASSERT_EQ(lessons.size(), 1u);
  EXPECT_EQ(lessons[0].first_kind, "?");
  EXPECT_EQ(lessons[0].first_argument, "D1");
}

// A file larger than the player reads holds no lesson it could play; the others are listed,
// for the chooser and --list alike, instead of the listing ending the run.
TEST(CourseListTest, AFileLargerThanThePlayerReadsIsNoLesson) {
  TempDir course;
  WriteCourse(course);
  course.Write("HUGE.DEF", "#PAT=INTRO,H\n");
  std::filesystem::resize_file(course.Path() / "HUGE.DEF", std::uintmax_t{1} << 30);
  const auto lessons = ListLessons(platform::CourseDir(course.Path()));
  ASSERT_EQ(lessons.size(), 2u);
  EXPECT_EQ(lessons[0].name, "ALPHA");
  EXPECT_EQ(lessons[1].name, "beta");
}

// A lesson's path and title are the player's: the last PAT line gives the path, kept to the 80
// characters the loader keeps of it, and the title is that of the window the path opens with.
TEST(CourseListTest, ThePathAndTitleAreThoseThePlayerGivesTheLesson) {
  const struct {
    const char* what;
    std::string text;
    const char* kind;
    const char* argument;
    const char* title;
  } cases[] = {
      {"the last PAT line, after the windows",
       "#PAT=INTRO,ONE\n#WIN=0,ONE,1\n(#BAR=1,3,1,FIRST\n#END\n#WIN=0,TWO,1\n(#BAR=1,3,1,SECOND\n#END\n"
       "#PAT=DATA,TWO\n",
       "DATA", "TWO", "SECOND"},
      {"a PAT line inside a window",
       "#WIN=0,ONE,1\n(#BAR=1,3,1,FIRST\n#PAT=INTRO,ONE\n(#BAR=1,3,1,AGAIN\n#END\n", "INTRO", "ONE", "FIRST"},
      {"a first entry past the 80 characters a path keeps",
       "#PAT=" + std::string(85, 'X') + ",TWO\n#WIN=0,ONE,1\n(#BAR=1,3,1,FIRST\n#END\n#WIN=0,TWO,1\n"
       "(#BAR=1,3,1,SECOND\n#END\n",
       "?", "", "FIRST"},
      {"a PAT line joined from two", "#PAT=INTRO,/\n-TWO\n#WIN=0,TWO,1\n(#BAR=1,3,1,SECOND\n#END\n", "INTRO", "TWO",
       "SECOND"},
  };
  for (const auto& c : cases) {
    TempDir course;
    course.Write("QKEXP.DEF", "");
    course.Write("L.DEF", c.text);
    const auto lessons = ListLessons(platform::CourseDir(course.Path()));
    ASSERT_EQ(lessons.size(), 1u) << c.what;
    EXPECT_EQ(lessons[0].first_kind, c.kind) << c.what;
    EXPECT_EQ(lessons[0].first_argument, c.argument) << c.what;
    EXPECT_EQ(lessons[0].title, c.title) << c.what;
  }
}

TEST(CourseListTest, AFolderWithoutLessonsListsNone) {
  TempDir course;
  course.Write("QKEXP.DEF", "#PAT=INTRO,SHARED\n");
  EXPECT_TRUE(ListLessons(platform::CourseDir(course.Path())).empty());
  EXPECT_EQ(FormatLessonList({}), "LESSON  FILE  INCLUDE  FIRST ENTRY\n");
}

TEST(CourseListTest, TheHeadingIsInTheRunsLanguageAndTheColumnsLineUpByCharacters) {
  TempDir course;
  WriteCourse(course);
  lang::UseLanguage(lang::Language::kHebrew);
  const std::string table = FormatLessonList(ListLessons(platform::CourseDir(course.Path())));
  lang::UseLanguage(lang::Language::kEnglish);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < table.size();) {
    const std::size_t end = table.find('\n', start);
    lines.push_back(table.substr(start, end - start));
    start = end + 1;
  }
  ASSERT_GE(lines.size(), 2u) << table;
  EXPECT_NE(lines[0].find("\xD7"), std::string::npos) << lines[0];
  // The second column starts at the same character in the heading as in a lesson's row.
  const auto second_column = [](const std::string& line) {
    const std::size_t gap = line.find("  ");
    return CharacterCount(line.substr(0, line.find_first_not_of(' ', gap)));
  };
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(second_column(lines[i]), second_column(lines[0])) << table;
}

}  // namespace
}  // namespace slate::shell
