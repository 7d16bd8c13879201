// A first run of the slate program as a new user makes it: every way it cannot play says so
// in one line, before it opens a window or writes a file where it should not.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "run_slate.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::RunProgram;
using testing::ReadText;
using testing::TempDir;

// The smallest shared file these tests need: its presence makes a directory a course folder, and
// it defines the CLOSE window that ends a run.
constexpr const char* kShared = "#WIN=0,CLOSE,1\n#END\n";
// One Enter for each of the two screens before the lessons; without them a headless run would stop
// there for lack of input.
constexpr const char* kPastTheOpening = "key ENTER\nkey ENTER\n";

// Counts newline characters, so text after the last newline is not counted as a line.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(FirstRunTest, AMissingLessonIsNamedWithTheCourseDirectoryAndTheRunEndsNormally) {
  TempDir work;
  work.Write("course/QKEXP.DEF", kShared);
  // 1792 zero bytes are 256 glyphs of 7 rows. A complete font file keeps the font warning out of
  // standard error, which is compared in full below.
  work.Write("course/5x5.fon", std::string(1792, '\0'));
  // DEMO has a path and could be played, so its absence from the trace shows that the missing
  // DEMOO ended the list of lessons.
  work.Write("course/DEMO.DEF", "#PAT=WAIT,X\n");
  work.Write("in.script", kPastTheOpening);
  const ProgramRun run =
      RunProgram(work, {"--headless", "--dir", "course", "--script", "in.script", "--trace", "run.trace", "DEMOO", "DEMO"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "slate: DEMOO.def: no such lesson file in the course directory course\n");
  const std::string trace = ReadText(work.Path() / "run.trace");
  EXPECT_NE(trace.find("no-lesson DEMOO.def\nwindow CLOSE\n"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("lesson DEMO.DEF"), std::string::npos) << "the names after it are not run";
}

TEST(FirstRunTest, AFolderWithoutTheSharedFileIsRefusedBeforeAnythingIsOpenedOrWritten) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
  };
  // The refusal must not depend on the mode: with or without a window, a lesson or the chooser,
  // the same status and message are expected.
  const Case cases[] = {
      {"headless, a lesson named", {"--headless", "--dir", "empty", "--shot", "end.png", "DEMO"}},
      {"headless, no lesson", {"--headless", "--dir", "empty", "--shot", "end.png"}},
      {"headless, the chooser asked for", {"--headless", "--choose", "--dir", "empty", "--shot", "end.png"}},
      {"in a window, a lesson named", {"--dir", "empty", "--shot", "end.png", "DEMO"}},
      {"in a window, authoring mode and a lesson", {"--dir", "empty", "--shot", "end.png", "N", "DEMO"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir work;
    fs::create_directory(work.Path() / "empty");
    work.Write("in.script", kPastTheOpening);
    std::vector<std::string> args = c.args;
    // These go in front because options after a lesson name are refused with status 64, which
    // would hide the refusal under test.
    args.insert(args.begin(), {"--script", "in.script", "--trace", "run.trace"});
    const ProgramRun run = RunProgram(work, args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.err, "slate: empty is not a course folder (it holds no QKEXP.DEF)\n");
    EXPECT_TRUE(fs::is_empty(work.Path() / "empty")) << "no font is made there";
    EXPECT_FALSE(fs::exists(work.Path() / "end.png"));
    // The trace lies outside the refused folder and is still written; its single line shows that
    // nothing was traced before the exit.
    EXPECT_EQ(ReadText(work.Path() / "run.trace"), "exit 2\n");
  }
}

TEST(FirstRunTest, ACourseDirectoryThatIsNoDirectoryIsABadCommandLine) {
  TempDir work;
  work.Write("notes.txt", "a file");
  // A path that cannot be a directory is a usage error, 64, whereas an existing directory without
  // QKEXP.DEF gives 2.
  const ProgramRun file = RunProgram(work, {"--headless", "--dir", "notes.txt", "DEMO"});
  EXPECT_EQ(file.status, 64);
  EXPECT_EQ(file.err, "slate: the course directory notes.txt is not a directory\n");
  const ProgramRun none = RunProgram(work, {"--headless", "--dir", "nowhere", "DEMO"});
  EXPECT_EQ(none.status, 64);
  EXPECT_EQ(none.err, "slate: the course directory nowhere does not exist\n");
}

TEST(FirstRunTest, AHeadlessRunWithoutAScriptSaysThatNoneWasGiven) {
  TempDir work;
  work.Write("course/QKEXP.DEF", kShared);
  work.Write("course/5x5.fon", std::string(1792, '\0'));
  const ProgramRun run = RunProgram(work, {"--headless", "--dir", "course"});
  // The same status as for a script that runs out, so only the message tells the two apart, as the
  // next checks require.
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find("no input script was given"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("used up"), std::string::npos) << run.err;
  EXPECT_EQ(Lines(run.err), 1) << run.err;
}

TEST(FirstRunTest, ShortOptionsAndOptionsAfterTheLessonNames) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* out;  // what standard output begins with
    const char* err;  // what standard error holds
  };
  // A first name ends the options, and N counts as one: --trace after it is refused just as --mute
  // is after DEMO. Help wins over playing, so "-h" before DEMO exits with 0.
  const Case cases[] = {
      {{"-h"}, 0, "Usage: slate", ""},
      {{"-V"}, 0, "slate ", ""},
      {{"--headless", "-h", "DEMO"}, 0, "Usage: slate", ""},
      {{"--headless", "DEMO", "--mute"}, 64, "", "slate: options go before the lesson names: --mute (see slate --help)\n"},
      {{"--headless", "N", "--trace", "t", "DEMO"}, 64, "",
       "slate: options go before the lesson names: --trace (see slate --help)\n"},
      // After "--" every argument is the player's own, so this is a lesson called --mute.
      {{"--headless", "--script", "in.script", "--", "--mute"}, 0, "",
       "slate: --mute.def: no such lesson file in the course directory course\n"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    TempDir work;
    work.Write("course/QKEXP.DEF", kShared);
    work.Write("course/5x5.fon", std::string(1792, '\0'));
    work.Write("in.script", kPastTheOpening);
    // The course directory goes first, so that each case's own arguments keep their order and
    // their place at the end.
    std::vector<std::string> args = {"--dir", "course"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramRun run = RunProgram(work, args);
    EXPECT_EQ(run.status, c.status) << run.err;
    // rfind from position 0 can match only at the start, which makes it a prefix test; the empty
    // string passes for whatever was printed. Standard error is compared whole.
    EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << run.out.substr(0, 80);
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(FirstRunTest, TheHelpListsTheKeysOfTheWindow) {
  TempDir work;
  const ProgramRun run = RunProgram(work, {"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* key : {"Alt+Enter", "F12", "Ctrl+M", "Ctrl+Q"}) EXPECT_NE(run.out.find(key), std::string::npos) << key;
}

TEST(FirstRunTest, TheSmallFontIsCreatedOnlyAsANewFileOfTheCourseAndTheWarningSaysWhatHappened) {
  struct Case {
    const char* what;
    bool dangling_link;
    const char* warning;
  };
  // Only the ending of the link's warning is given, so the check below searches for the text
  // instead of comparing the whole line.
  const Case cases[] = {
      {"missing", false, "slate: 5x5.fon not found; created it empty, so all text will be blank\n"},
      {"a link to nothing", true, "5x5.fon: is a symbolic link; nothing is created through it); the font is used "
                                  "empty, so all text will be blank\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir work;
    TempDir outside;
    work.Write("course/QKEXP.DEF", kShared);
    work.Write("in.script", kPastTheOpening);
    // The target does not exist, so opening the link for writing would create planted.fon in the
    // other directory. That file's absence is checked after the run.
    if (c.dangling_link) fs::create_symlink(outside.Path() / "planted.fon", work.Path() / "course" / "5x5.fon");
    const ProgramRun run = RunProgram(work, {"--headless", "--dir", "course", "--script", "in.script"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(c.warning), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(outside.Path() / "planted.fon"));
    const fs::path font = work.Path() / "course" / "5x5.fon";
    if (c.dangling_link) {
      // is_symlink looks at the link itself, so this shows that it was neither followed nor
      // replaced by a real file.
      EXPECT_TRUE(fs::is_symlink(font));
    } else {
      EXPECT_TRUE(fs::is_regular_file(font));
    }
  }
}

}  // namespace
}  // namespace slate::shell
