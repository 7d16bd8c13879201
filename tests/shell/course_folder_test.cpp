// The slate program opened on a course folder: the folder as an argument, --list, the chooser
// driven by a script, and the config file's warnings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "run_slate.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::ProgramRun;
using testing::RunProgram;
using testing::TempDir;

// The demo folder is the course these tests copy into a temporary folder, where the slate program
// is then run on it. Keys and clicks come from a script file, and the results are read from the
// exit status, the captured output and the trace. Two runs that should mean the same are compared
// by their whole trace; otherwise a test looks for the trace lines that show which lesson ran.
const fs::path kDemo = fs::path(SLATE_SOURCE_DIR) / "demo";

// Puts the course straight into the run's working folder, so the program finds it without being
// given a folder. Subfolders are skipped, because copy_file handles single files only.
void CopyDemo(const TempDir& to) {
  for (const auto& entry : fs::directory_iterator(kDemo))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), to.Path() / entry.path().filename());
}

TEST(CourseFolderTest, AFolderWhereTheFirstLessonStandsGivesTheSameTraceAsDir) {
  TempDir work;
  fs::create_directory(work.Path() / "course");
  for (const auto& entry : fs::directory_iterator(kDemo))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), work.Path() / "course" / entry.path().filename());
  // The script stays outside the course folder, so both runs read it by the same relative path.
  fs::copy_file(kDemo / "DEMO.script", work.Path() / "in.script");
  const ProgramRun by_dir = RunProgram(work, {"--headless", "--dir", "course", "--script", "in.script", "--trace", "trace.txt", "DEMO"});
  const ProgramRun by_folder = RunProgram(work, {"--headless", "--script", "in.script", "--trace", "trace.txt", "course", "DEMO"});
  EXPECT_EQ(by_dir.status, 0) << by_dir.err;
  EXPECT_EQ(by_folder.status, 0) << by_folder.err;
  // Guards the comparison below: two runs that both failed to open the lesson could also have
  // equal traces.
  EXPECT_NE(by_dir.trace.find("lesson DEMO.DEF\n"), std::string::npos);
  EXPECT_EQ(by_folder.trace, by_dir.trace);
}

TEST(CourseFolderTest, AFolderAfterTheAuthoringSwitchAndWithoutLessonsRunsAsToday) {
  TempDir work;
  fs::create_directory(work.Path() / "course");
  for (const auto& entry : fs::directory_iterator(kDemo))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), work.Path() / "course" / entry.path().filename());
  work.Write("in.script", "key ENTER\nkey ENTER\nclick 160 100\n");
  // Headless and without a lesson: opening, credits, closing, as without the folder argument.
  const ProgramRun folder = RunProgram(work, {"--headless", "--script", "in.script", "--trace", "trace.txt", "N", "course"});
  EXPECT_EQ(folder.status, 0) << folder.err;
  // The same run with the folder given by --dir serves as the reference for the trace.
  const ProgramRun dir = RunProgram(work, {"--headless", "--dir", "course", "--script", "in.script", "--trace", "trace.txt", "N"});
  EXPECT_EQ(folder.trace, dir.trace);
  EXPECT_EQ(folder.trace.find("lesson "), std::string::npos);
}

// A folder is never a lesson: one that holds no course is named as the folder it is, not taken
// for a lesson of the current directory.
TEST(CourseFolderTest, ADirectoryWhereTheFirstLessonStandsIsTheCourseFolderEvenWithoutACourse) {
  TempDir work;
  fs::create_directory(work.Path() / "notes");
  // A complete course lies in the working folder beside notes. If the program fell back to it when
  // notes turned out to hold no course, the run would succeed and the test would notice.
  CopyDemo(work);
  work.Write("in.script", "key ENTER\nkey ENTER\nclick 160 100\n");
  // The folder stands alone, before a lesson, and after the N switch. In all three it is the first
  // argument that is not a switch, so the outcome must be the same.
  for (const std::vector<std::string>& lessons :
       {std::vector<std::string>{"notes"}, {"notes", "DEMO"}, {"N", "notes"}}) {
    std::vector<std::string> args = {"--headless", "--script", "in.script", "--trace", "trace.txt"};
    args.insert(args.end(), lessons.begin(), lessons.end());
    const ProgramRun run = RunProgram(work, args);
    EXPECT_EQ(run.status, 2) << lessons.size() << " arguments: " << run.err;
    EXPECT_EQ(run.err, "slate: notes is not a course folder (it holds no QKEXP.DEF)\n");
    // The trace holds nothing but the exit, so the refusal comes before any window or lesson.
    EXPECT_EQ(run.trace, "exit 2\n");
  }
}

TEST(CourseFolderTest, ALessonNameThatIsADirectoryIsNeverOpenedAsALesson) {
  TempDir work;
  work.Write("QKEXP.DEF", "#WIN=0,CLOSE,1\n#END\n");
  // A real lesson goes first, because a folder in first place would be taken as the course folder.
  // It also shows that the run reaches the second name.
  work.Write("L1.DEF", "a lesson without a path ends at once\n");
  fs::create_directory(work.Path() / "NOTES.DEF");
  fs::create_directory(work.Path() / "TALK.DEF");
  work.Write("in.script", "key ENTER\nkey ENTER\n");
  // A name without an extension gets ".def" in lower case, so "talk" is looked for as talk.def
  // although the folder is called TALK.DEF.
  const struct {
    const char* lesson;
    const char* looked_for;
  } cases[] = {{"NOTES.DEF", "NOTES.DEF"}, {"talk", "talk.def"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lesson);
    const ProgramRun run =
        RunProgram(work, {"--headless", "--dir", ".", "--script", "in.script", "--trace", "trace.txt", "L1", c.lesson});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.trace.find("lesson L1.DEF\n"), std::string::npos) << run.trace;
    // The trace and the error output both have to name the file that was looked for, so neither
    // the record nor the learner misses the skipped lesson.
    EXPECT_NE(run.trace.find("no-lesson " + std::string(c.looked_for) + "\n"), std::string::npos) << run.trace;
    EXPECT_NE(run.err.find(std::string(c.looked_for) + ": no such lesson file"), std::string::npos) << run.err;
  }
}

TEST(CourseFolderTest, ListPrintsTheLessonsOfTheFolderGivenOrTheCourseDirectory) {
  TempDir work;
  // Each column is as wide as its longest cell plus two blanks: LETTERS has 7 letters, so FILE
  // starts at column 9, counted from 0.
  const std::string table =
      "LESSON   FILE         INCLUDE     FIRST ENTRY\n"
      "DEMO     DEMO.DEF     COMMON.DEF  INTRO ABMENU\n"
      "LETTERS  LETTERS.DEF  COMMON.DEF  MATCH M1\n";
  const ProgramRun given = RunProgram(work, {"--list", kDemo.string()});
  EXPECT_EQ(given.status, 0) << given.err;
  EXPECT_EQ(given.out, table);
  const ProgramRun dir = RunProgram(work, {"--dir", kDemo.string(), "--list"});
  EXPECT_EQ(dir.out, table);
  // Without a folder the list is of the working folder, which holds no QKEXP.DEF here, so it is
  // refused instead of printed empty.
  const ProgramRun none = RunProgram(work, {"--list"});
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("is not a course folder (it holds no QKEXP.DEF)"), std::string::npos) << none.err;
}

// The chooser comes before the opening picture; its rows start at y 32, 14 pixels apart.
// A NUL or a control character in a lesson's include name cuts no line of the list short.
TEST(CourseFolderTest, ListShowsANulInANameAndTheRestOfTheTable) {
  TempDir work;
  work.Write("course/QKEXP.DEF", "#WIN=0,CLOSE,1\n#END\n");
  // The length is given because a string built from a plain literal would stop at the NUL, after
  // "#INC=COM". The 29 characters count the NUL as one. Change the number whenever the text
  // changes.
  work.Write("course/A.DEF", std::string("#INC=COM\0X.DEF\n#PAT=INTRO,A1\n", 29));
  work.Write("course/B.DEF", "#INC=\x1B[2J.DEF\n#PAT=INTRO,B1\n");
  const ProgramRun run = RunProgram(work, {"--list", "course"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The widths are counted on the escaped text: \x1B[2J.DEF takes 11 characters on the screen, so
  // the INCLUDE column is 13 wide.
  EXPECT_EQ(run.out,
            "LESSON  FILE   INCLUDE      FIRST ENTRY\n"
            "A       A.DEF  COM\\0X.DEF   INTRO A1\n"
            "B       B.DEF  \\x1B[2J.DEF  INTRO B1\n");
}

TEST(CourseFolderTest, TheChooserPickedByAScriptRunsTheChosenLesson) {
  struct Case {
    const char* how;
    const char* script;
  };
  // All three ways choose the second row. With rows from y 32, 14 pixels apart, that row covers 46
  // to 59, so a click at 51 hits it. The move to y 40 first points at the first row, so the click
  // must choose by its own position.
  for (const Case& c : {Case{"arrow and Enter", "key DOWN\nkey ENTER\n"}, Case{"digit", "key 2\n"},
                        Case{"click", "move 100 40\nclick 100 51\n"}}) {
    TempDir work;
    CopyDemo(work);
    work.Write("in.script", std::string(c.script) + "key ENTER\nkey ENTER\n");
    const ProgramRun run = RunProgram(work, {"--headless", "--choose", "--script", "in.script", "--trace", "trace.txt"});
    EXPECT_EQ(run.status, 3) << c.how << ": " << run.err;
    // The two lines are matched as one string, so the entry must follow directly on the start of
    // the lesson.
    EXPECT_NE(run.trace.find("lesson LETTERS.DEF\nentry 13 M1\n"), std::string::npos) << c.how << ":\n" << run.trace;
    EXPECT_EQ(run.trace.find("lesson DEMO.DEF"), std::string::npos) << c.how;
  }
}

TEST(CourseFolderTest, EscapeInTheChooserEndsTheProgramNormally) {
  TempDir work;
  CopyDemo(work);
  work.Write("in.script", "key DOWN\nkey ESC\n");
  const ProgramRun run = RunProgram(work, {"--headless", "--choose", "--script", "in.script", "--trace", "trace.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The whole trace is compared: leaving the chooser must not show a closing window or start a
  // lesson on the way out.
  EXPECT_EQ(run.trace, "exit 0\n");
}

TEST(CourseFolderTest, ABadConfigLineIsAWarningAndTheRunGoesOn) {
  TempDir work;
  CopyDemo(work);
  // The first line is good and the second is not, so the warning must carry the number 2.
  work.Write("my.conf", "scale = 2\nzoom = 3\n");
  work.Write("in.script", "key ENTER\nkey ENTER\nclick 160 100\n");
  const ProgramRun run = RunProgram(work, {"--headless", "--config", "my.conf", "--script", "in.script", "--trace", "trace.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("slate: my.conf:2: unknown key 'zoom'"), std::string::npos) << run.err;
  // A config file that was asked for by name and cannot be read ends the run, unlike a bad line
  // inside one, which only warns.
  const ProgramRun missing = RunProgram(work, {"--headless", "--config", "none.conf", "--trace", "trace.txt"});
  EXPECT_EQ(missing.status, 64);
  EXPECT_NE(missing.err.find("cannot read the config file none.conf"), std::string::npos) << missing.err;
}

TEST(CourseFolderTest, HeadlessRunsDoNotReadTheDefaultConfigFile) {
  TempDir work;
  CopyDemo(work);
  // If this file were read, its text would draw a warning naming slate.conf, so the absence of
  // that name from the error output shows that it was not.
  work.Write("config/slate/slate.conf", "this is not a setting\n");
  work.Write("in.script", "key ENTER\nkey ENTER\nclick 160 100\n");
  const ProgramRun run = RunProgram(work, {"--headless", "--script", "in.script", "--trace", "trace.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("slate.conf"), std::string::npos) << run.err;
}

// The demo's walkthrough without its last line, the click that ends the closing window.
std::string DemoWalkToItsEnd() {
  std::string walk;
  std::string last;
  std::istringstream lines(ReadText(kDemo / "DEMO.script"));
  for (std::string line; std::getline(lines, line);) {
    // Comments and blank lines are dropped first, so one at the end of the script is not mistaken
    // for the last line.
    if (line.empty() || line[0] == '#') continue;
    // `last` runs one line behind: a line is added only once another follows it. From lines A, B
    // and C the result is A and B, and C stays in `last`.
    walk += last;
    last = line + "\n";
  }
  return walk;
}

TEST(CourseFolderTest, AfterALessonTheChooserComesBackAndTheClosingWindowWhenTheLearnerLeavesIt) {
  TempDir work;
  CopyDemo(work);
  // The walkthrough loses its final click because the chooser returns before the closing window
  // does. The same click is given at the very end instead, after Esc has left the chooser. The two
  // shots catch the chooser before and after the lesson.
  work.Write("in.script", "shot first.png\nkey 1\n" + DemoWalkToItsEnd() + "shot back.png\nkey ESC\nclick 160 100\n");
  const ProgramRun run = RunProgram(work, {"--headless", "--choose", "--script", "in.script", "--trace", "trace.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The lesson ran to its end, the chooser came back as it was first, and Esc closed the course.
  EXPECT_NE(run.trace.find("lesson DEMO.DEF\n"), std::string::npos) << run.trace;
  const std::string end = "window EXIT\nwindow CLOSE\ntone 250 100\nexit 0\n";
  // The min keeps the start from wrapping round when the trace is shorter than the expected end.
  // It then becomes 0, and the comparison fails with the whole trace shown.
  EXPECT_EQ(run.trace.substr(run.trace.size() - std::min(run.trace.size(), end.size())), end) << run.trace;
  EXPECT_EQ(ReadText(work.Path() / "first.png"), ReadText(work.Path() / "back.png"));
}

TEST(CourseFolderTest, TheBrowserFirstOpensARecentCourseOrOneInTheHomeFolder) {
  TempDir work;
  fs::create_directory(work.Path() / "courses");
  fs::create_directory(work.Path() / "courses" / "demo");
  for (const auto& entry : fs::directory_iterator(kDemo))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), work.Path() / "courses" / "demo" / entry.path().filename());
  struct Case {
    const char* how;
    std::string remembered;
    const char* script;
  };
  const std::string course = (work.Path() / "courses" / "demo").string();
  // Each script goes through the browser and then the lesson chooser. In the first case Enter
  // opens the course and 2 picks LETTERS. In the second, 1, 2 and 2 lead through home and courses
  // to demo, and the third 2 picks the lesson.
  const Case cases[] = {
      // The places: the recent course (highlighted), the home folder, a typed path.
      {"the course opened last", "recent = " + course + "\n", "key ENTER\nkey 2\nkey ENTER\nkey ENTER\n"},
      // The places: the home folder, a typed path; at home: up, courses; in courses: up, demo.
      {"the home folder's course", "", "key 1\nkey 2\nkey 2\nkey 2\nkey ENTER\nkey ENTER\n"},
  };
  for (const Case& c : cases) {
    // Written anew for each case, the empty text included. Otherwise the second case would still
    // list the recent course of the first, and its key 1 would open that course instead of the
    // home folder.
    work.Write("state/slate/remembered", c.remembered);
    work.Write("in.script", c.script);
    const ProgramRun run = RunProgram(work, {"--headless", "--browse", "--script", "in.script", "--trace", "trace.txt"});
    EXPECT_EQ(run.status, 3) << c.how << ": " << run.err;
    EXPECT_NE(run.trace.find("lesson LETTERS.DEF\n"), std::string::npos) << c.how << ":\n" << run.trace;
  }
  // A headless run keeps nothing in the learner's memory.
  EXPECT_EQ(ReadText(work.Path() / "state/slate/remembered"), "");
}

TEST(CourseFolderTest, TheBrowserLeftAtOnceEndsTheRunAndACourseNamedComesFirst) {
  TempDir work;
  CopyDemo(work);
  work.Write("in.script", "key ESC\n");
  // The missing folder has to be reported even with --browse. If the browser opened instead, the
  // script's Esc would leave it with status 0.
  const ProgramRun left = RunProgram(work, {"--headless", "--browse", "--script", "in.script", "--trace", "trace.txt", "--dir", "/nonexistent-folder-x"});
  EXPECT_EQ(left.status, 64) << left.err;  // a course directory named that is not there
  const ProgramRun browsed = RunProgram(work, {"--headless", "--browse", "--script", "in.script", "--trace", "trace.txt"});
  EXPECT_EQ(browsed.status, 0) << browsed.err;
  EXPECT_EQ(browsed.trace, "exit 0\n");
  // With a course named, the course opens as without --browse.
  work.Write("in.script", "key ENTER\nkey ENTER\n");
  // The script holds only two Enters and no browser choice, so the lesson is reached only if
  // naming it skips the browser.
  const ProgramRun named = RunProgram(work, {"--headless", "--browse", "--script", "in.script", "--trace", "trace.txt", "DEMO"});
  EXPECT_NE(named.trace.find("lesson DEMO.DEF\n"), std::string::npos) << named.trace;
}

}  // namespace
}  // namespace slate::shell
