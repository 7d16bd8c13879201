// Start-up, the lesson loop with include files and chaining, shut-down and exit statuses.
#include "shell/startup.h"

#include <gtest/gtest.h>

#include "defs/loader.h"
#include "gfx/packed.h"
#include "platform/files/exit.h"
#include "run_slate.h"
#include "shell/lesson_loop.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

using testing::Rig;
using testing::RunSlate;
using testing::TempDir;

// Enter ends the opening wait, Enter the credit wait.
constexpr const char* kPastTheOpening = "key ENTER\nkey ENTER\n";

constexpr const char* kShared =
    "#FRA=1,10,10,100,60,1,3\n"
    "#WIN=0,CLOSE,1\n"
    "(closing\n"
    "#END\n";

std::vector<std::string> LessonLines(const testing::SlateRun& run) { return run.Lines("lesson"); }

TEST(StartupTest, NoArgumentsShowsTheFixedScreensThenTheClosingWindow) {
  TempDir course;
  course.Write("QKEXP.DEF", kShared);
  const auto run = RunSlate(course, kPastTheOpening, {}, {});
  EXPECT_EQ(run.status, 0) << run.err;
  // The pictures are missing: each one rings the bell instead.
  EXPECT_EQ(run.Lines("bell").size(), 3u);
  EXPECT_TRUE(run.Traced("window CLOSE"));
  ASSERT_FALSE(run.trace.empty());
  EXPECT_EQ(run.trace.back(), "exit 0");
}

TEST(StartupTest, WithoutTheSharedFileTheProgramStopsWithStatusTwo) {
  TempDir course;
  const auto run = RunSlate(course, kPastTheOpening, {}, {"L1"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("QKEXP.DEF"), std::string::npos) << run.err;
  EXPECT_FALSE(run.Traced("window CLOSE"));
  EXPECT_EQ(run.trace.back(), "exit 2");
}

TEST(StartupTest, AMissingIncludeFileStopsWithStatus104) {
  TempDir course;
  course.Write("QKEXP.DEF", kShared);
  course.Write("L1.DEF", "#INC=NOPE.DEF\n");
  const auto run = RunSlate(course, kPastTheOpening, {}, {"L1"});
  EXPECT_EQ(run.status, 104);
  EXPECT_NE(run.err.find("NOPE.DEF"), std::string::npos) << run.err;
  EXPECT_FALSE(run.Traced("window CLOSE"));
}

TEST(StartupTest, NamedFilesThatCannotBeReadStopWithStatus104) {
  struct Case {
    std::string file;      // the lesson's file as it lies in the course directory
    std::string contents;
    std::string argument;
    std::string named;     // the name the message gives
  } cases[] = {
      // An include file outside the course directory is never opened.
      {"L1.DEF", "#INC=..\\QKEXP.DEF\n", "L1", "..\\QKEXP.DEF"},
      {"L1.DEF", "#INC=/etc/hostname\n", "L1", "/etc/hostname"},
      // A name that holds a NUL names no file; the line shows it rather than stopping there.
      {"L1.DEF", std::string("#INC=COM\0X.DEF\n", 15), "L1", "slate: COM\\0X.DEF: cannot read the include file\n"},
  };
  for (const Case& c : cases) {
    TempDir course;
    course.Write("QKEXP.DEF", kShared);
    course.Write(c.file, c.contents);
    const auto run = RunSlate(course, kPastTheOpening, {}, {c.argument});
    EXPECT_EQ(run.status, 104) << c.argument;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_FALSE(run.Traced("window CLOSE")) << c.argument;
    EXPECT_TRUE(run.Lines("lesson").empty()) << c.argument;
    EXPECT_EQ(run.trace.back(), "exit 104") << c.argument;
  }
}

TEST(StartupTest, AMissingSecondLessonEndsTheLoopNormally) {
  TempDir course;
  course.Write("QKEXP.DEF", kShared);
  course.Write("L1.DEF", "#PAT=WAIT,X\n");
  course.Write("L3.DEF", "#PAT=WAIT,X\n");
  const auto run = RunSlate(course, kPastTheOpening, {}, {"L1", "L2", "L3"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(LessonLines(run), (std::vector<std::string>{"lesson L1.DEF"}));
  EXPECT_TRUE(run.Traced("window CLOSE"));
}

TEST(StartupTest, LessonFilesAreFoundWithoutRegardToLetterCase) {
  TempDir course;
  course.Write("qkexp.def", kShared);
  course.Write("lesson1.Def", "#PAT=WAIT,X\n");
  const auto run = RunSlate(course, kPastTheOpening, {}, {"LESSON1"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(LessonLines(run), (std::vector<std::string>{"lesson LESSON1.DEF"}));
  EXPECT_TRUE(run.Traced("entry 7 X"));
}

// A name that holds a dot is looked for as it stands, the file that is then loaded: the
// help and the README offer such names, and a check for LESSON.TXT.def would never let one run.
TEST(StartupTest, ALessonNameWithADotIsCheckedAndLoadedAsItStands) {
  TempDir course;
  course.Write("QKEXP.DEF", kShared);
  course.Write("LESSON.TXT", "#PAT=WAIT,FROMTXT\n");
  const auto run = RunSlate(course, kPastTheOpening, {}, {"LESSON.TXT"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(LessonLines(run), (std::vector<std::string>{"lesson LESSON.TXT"}));
  EXPECT_TRUE(run.Traced("entry 7 FROMTXT"));

  // A file of the name with ".def" after it is not the lesson: without LESSON.TXT none runs.
  TempDir other;
  other.Write("QKEXP.DEF", kShared);
  other.Write("LESSON.TXT.def", "#PAT=WAIT,FROMDEF\n");
  const auto none = RunSlate(other, kPastTheOpening, {}, {"LESSON.TXT"});
  EXPECT_EQ(none.status, 0) << none.err;
  EXPECT_TRUE(LessonLines(none).empty());
  EXPECT_TRUE(none.Traced("no-lesson LESSON.TXT"));
}

TEST(StartupTest, ALongLessonNameIsCutToThirtyAndLosesItsExtension) {
  TempDir course;
  course.Write("QKEXP.DEF", kShared);
  const std::string name35 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";
  const std::string name30 = name35.substr(0, 30);
  course.Write(name30, "#PAT=WAIT,LONG\n");
  const auto run = RunSlate(course, kPastTheOpening, {}, {name35});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(LessonLines(run), (std::vector<std::string>{"lesson " + name30}));
  EXPECT_TRUE(run.Traced("entry 7 LONG"));
}

TEST(StartupTest, CapacityOverflowStopsWithStatusFiveNamingTheFile) {
  TempDir course;
  course.Write("QKEXP.DEF", kShared);
  std::string lesson;
  for (int i = 0; i < 250; ++i) lesson += "#WIN=0,W" + std::to_string(i) + ",1\n";
  course.Write("BIG.DEF", lesson);
  const auto run = RunSlate(course, kPastTheOpening, {}, {"BIG"});
  EXPECT_EQ(run.status, 5);
  EXPECT_NE(run.err.find("BIG.DEF"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("245"), std::string::npos) << run.err;
  EXPECT_EQ(run.trace.back(), "exit 5");
}

TEST(StartupTest, AUsedUpScriptEndsWithStatusThreeAndWritesTheShot) {
  TempDir course;
  course.Write("QKEXP.DEF", kShared);
  TempDir work;
  const auto run = RunSlate(course, "key ENTER\n", {"--shot", "end.png"}, {}, &work);
  EXPECT_EQ(run.status, 3);
  EXPECT_TRUE(run.Traced("script-end"));
  EXPECT_EQ(run.trace.back(), "exit 3");
  EXPECT_FALSE(run.err.empty());
  EXPECT_TRUE(std::filesystem::exists(work.Path() / "end.png"));
}

struct CommandLineCase {
  std::vector<std::string> options;
  std::string script;
  int status;
  std::string in_message;
  // The trace file is opened before the script is read: from then on the end is traced.
  bool traced;
};

TEST(StartupTest, BadCommandLinesEndWithStatus64AndOneLine) {
  const CommandLineCase cases[] = {
      {{"--bogus"}, "", 64, "--bogus", false},
      {{"--scale", "0"}, "", 64, "--scale", false},
      {{"--scale", "x"}, "", 64, "--scale", false},
      {{"--dir"}, "", 64, "--dir", false},
      {{"--script", "does-not-exist.script"}, "", 64, "does-not-exist.script", true},
      // A directory opens like a file on some systems but cannot be read as one.
      {{"--script", "."}, "", 64, "the script .", true},
      {{}, "key ENTER\nfrobnicate 1 2\n", 64, ":2:", true},
      {{"--no-mouse"}, "key ENTER\nclick 10 10\n", 64, "--no-mouse", true},
      {{"--no-mouse"}, "key ENTER\nrclick 10 10\n", 64, "--no-mouse", true},
      {{"--no-mouse"}, "key ENTER\nmove 10 10\n", 64, "--no-mouse", true},
      // Streams that never end are refused at their first line instead of read until memory runs out.
      {{"--script", "/dev/zero"}, "", 64, "/dev/zero:1: the line is longer than 4096 bytes", true},
      {{"--script", "/dev/urandom"}, "", 64, "/dev/urandom:", true},
      {{}, "key ENTER\n" + std::string(5000, 'x') + "\n", 64, ":2: the line is longer than 4096 bytes", true},
      {{}, "key ENTER\n" + std::string(100000, 'x'), 64, ":2: the line is longer than 4096 bytes", true},
      // A bad word is quoted with at most 40 of its characters.
      {{}, "click " + std::string(3000, 'x') + " 1\n", 64, ":1: X must be a number from 0 to 319, not '" +
                                                           std::string(40, 'x') + "...'", true},
      {{}, std::string(4000, 'w') + "\n", 64, ":1: unknown event '" + std::string(40, 'w') + "...'", true},
  };
  TempDir course;
  course.Write("QKEXP.DEF", kShared);
  for (const auto& c : cases) {
    const auto run = RunSlate(course, c.script, c.options, {});
    EXPECT_EQ(run.status, c.status) << c.in_message;
    EXPECT_NE(run.err.find(c.in_message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_LT(run.err.size(), 300u) << run.err.substr(0, 300);
    if (c.traced) {
      EXPECT_EQ(run.trace, (std::vector<std::string>{"exit 64"})) << c.in_message;
    } else {
      EXPECT_TRUE(run.trace.empty()) << c.in_message;
    }
  }
}

TEST(StartupTest, HelpAndVersionExitZero) {
  for (const char* option : {"--help", "--version"}) {
    EXPECT_EQ(Start(std::vector<std::string>{option}), 0) << option;
  }
}

// --- Lesson loop, driven in process so that the tables can be looked at. ---

std::string Defs(std::initializer_list<std::string> lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

int RunIn(Rig& rig, const std::vector<std::string>& args) {
  try {
    return RunPlayer(rig.rt, args);
  } catch (const platform::ProgramExit& e) {
    return e.status;
  }
}

TEST(LessonLoopTest, AuthoringModeOnlyFromAFirstN) {
  Rig rig(kPastTheOpening);
  rig.course.Write("QKEXP.DEF", kShared);
  rig.course.Write("N.DEF", "#PAT=WAIT,X\n");
  EXPECT_EQ(RunIn(rig, {"N"}), 0);
  EXPECT_TRUE(rig.rt.shell.AuthoringMode);
  EXPECT_TRUE(rig.TraceLines("lesson").empty());

  Rig second(kPastTheOpening);
  second.course.Write("QKEXP.DEF", kShared);
  second.course.Write("L1.DEF", "#PAT=WAIT,X\n");
  second.course.Write("N.DEF", "#PAT=WAIT,Y\n");
  EXPECT_EQ(RunIn(second, {"L1", "N"}), 0);
  EXPECT_FALSE(second.rt.shell.AuthoringMode);
  EXPECT_EQ(second.TraceLines("lesson"), (std::vector<std::string>{"lesson L1.DEF", "lesson N.DEF"}));
}

TEST(LessonLoopTest, TwoLessonsSharingAnIncludeFileLoadItOnce) {
  Rig rig(kPastTheOpening);
  rig.course.Write("QKEXP.DEF", kShared);
  // Loading X sets variable 20 to 1; lesson A sets it to 5 after X: a second load of X
  // for lesson B would set it back to 1.
  rig.course.Write("X.DEF", Defs({"#ASS=20,1", "#WIN=0,XWIN,1", "#END"}));
  rig.course.Write("A.DEF", Defs({"#INC=X.DEF", "#ASS=20,5", "#WIN=0,AWIN,1"}));
  rig.course.Write("B.DEF", Defs({"#INC = X.DEF", "#WIN=0,BWIN,1"}));
  EXPECT_EQ(RunIn(rig, {"A", "B"}), 0);
  EXPECT_EQ(rig.rt.vars.VarTable[20], 5);
  const auto& d = rig.rt.defs;
  EXPECT_EQ(rig.rt.shell.loaded_include, "X.DEF");
  EXPECT_EQ(d.FirstLessonWindow, 2);
  EXPECT_EQ(d.IncludeEnd, 3);
  EXPECT_EQ(d.windows[2].Name, "XWIN");
  // The last lesson's windows went with its block.
  EXPECT_EQ(d.WindowCount, 2);
}

TEST(LessonLoopTest, ALessonWithoutIncludeKeepsTheLoadedOne) {
  Rig rig(kPastTheOpening);
  rig.course.Write("QKEXP.DEF", kShared);
  rig.course.Write("X.DEF", Defs({"#WIN=0,XWIN,1"}));
  rig.course.Write("A.DEF", Defs({"#INC=X.DEF", "#WIN=0,AWIN,1"}));
  rig.course.Write("B.DEF", Defs({"#WIN=0,BWIN,1"}));
  EXPECT_EQ(RunIn(rig, {"A", "B"}), 0);
  EXPECT_EQ(rig.rt.shell.loaded_include, "X.DEF");
  EXPECT_EQ(rig.rt.defs.windows[2].Name, "XWIN");
  EXPECT_EQ(rig.rt.defs.IncludeEnd, 3);
}

TEST(LessonLoopTest, ADifferentIncludeReplacesThePreviousAtTheSameIndex) {
  Rig rig(kPastTheOpening);
  rig.course.Write("QKEXP.DEF", kShared);
  rig.course.Write("X.DEF", Defs({"#WIN=0,XWIN,1", "(x line", "#WIN=0,XWIN2,1", "(x line two"}));
  rig.course.Write("Y.DEF", Defs({"#WIN=0,YWIN,1", "(y"}));
  rig.course.Write("A.DEF", Defs({"#INC=X.DEF"}));
  rig.course.Write("B.DEF", Defs({"#INC=Y.DEF"}));
  EXPECT_EQ(RunIn(rig, {"A", "B"}), 0);
  EXPECT_EQ(rig.rt.shell.loaded_include, "Y.DEF");
  EXPECT_EQ(rig.rt.defs.windows[2].Name, "YWIN");
  EXPECT_EQ(rig.rt.defs.IncludeEnd, 3);
  // X's block was given up: the include block holds Y's one line alone, from its start.
  const auto& include = rig.rt.defs.stores[static_cast<std::size_t>(defs::Block::kInclude)];
  EXPECT_EQ(include.bytes.size(), 3u);
  EXPECT_EQ(rig.rt.defs.windows[2].Lines.offset, 0u);
  EXPECT_EQ(rig.rt.defs.windows[2].LineBytes, 3);
}

TEST(LessonLoopTest, TheClosingWindowRunsFromTheSharedFile) {
  Rig rig(kPastTheOpening);
  rig.course.Write("QKEXP.DEF", kShared);
  EXPECT_EQ(RunIn(rig, {}), 0);
  EXPECT_EQ(rig.TraceLines("window"), (std::vector<std::string>{"window CLOSE"}));
}

TEST(LessonLoopTest, WithoutACloseWindowNothingIsShownAtTheEnd) {
  Rig rig(kPastTheOpening);
  rig.course.Write("QKEXP.DEF", "#FRA=1,0,0,10,10,1,1\n");
  EXPECT_EQ(RunIn(rig, {}), 0);
  EXPECT_TRUE(rig.TraceLines("window").empty());
}

TEST(LessonLoopTest, ANextLessonNameRunsBeforeTheNextArgument) {
  Rig rig(std::string(kPastTheOpening) + "click 5 5\nclick 5 5\nclick 5 5\nclick 5 5\n");
  const std::string shared = Defs({"#FRA=1,0,0,100,100,1,1", "#WIN=0,CLOSE,1", "#END"});
  rig.course.Write("QKEXP.DEF", shared);
  // Picking the hot spot whose key is 0 follows the CHA line that names lesson B.
  rig.course.Write("A.DEF", Defs({"#PAT=INTRO,AST", "#WIN=0,AST,1", "(#CHA=0,@B", "#ICO=1,0,0,50,50,0,D,0"}));
  rig.course.Write("B.DEF", Defs({"#PAT=WAIT,X"}));
  rig.course.Write("C.DEF", Defs({"#PAT=WAIT,Y"}));
  EXPECT_EQ(RunIn(rig, {"A", "C"}), 0);
  EXPECT_EQ(rig.TraceLines("lesson"),
            (std::vector<std::string>{"lesson A.DEF", "lesson B.DEF", "lesson C.DEF"}));
}

TEST(LessonLoopTest, ShowsTheOpeningTwiceThenTheCreditThenTheClosingWindow) {
  Rig rig(kPastTheOpening);
  const std::vector<std::uint8_t> picture(16384, 0x55);
  rig.course.Write("QKOPEN.SCR", gfx::PackBytes(picture));
  rig.course.Write("QKCREDIT.SCR", gfx::PackBytes(picture));
  rig.course.Write("QKEXP.DEF", kShared);
  EXPECT_EQ(RunIn(rig, {}), 0);
  std::vector<std::string> shown;
  for (const std::string& line : rig.TraceLines()) {
    if (line.rfind("picture", 0) == 0 || line.rfind("window", 0) == 0 || line.rfind("bell", 0) == 0) {
      shown.push_back(line);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"picture QKOPEN.SCR", "picture QKOPEN.SCR", "picture QKCREDIT.SCR",
                                             "window CLOSE"}));
  // Both waits took their key: nothing is left for the closing window.
  EXPECT_FALSE(rig.plat.KeyWaiting());
}

// A lesson whose hot spot (key 0) names the lesson `next` through its CHA line.
std::string Chaining(const std::string& next) {
  return Defs({"#PAT=INTRO,AST", "#WIN=0,AST,1", "(#CHA=0,@" + next, "#ICO=1,0,0,50,50,0,D,0"});
}

TEST(LessonLoopTest, ALessonThatNamesItselfRepeatsUntilTheLearnerStops) {
  std::string script = kPastTheOpening;
  for (int i = 0; i < 12; ++i) script += "click 5 5\n";
  Rig rig(script);
  rig.course.Write("QKEXP.DEF", Defs({"#FRA=1,0,0,100,100,1,1", "#WIN=0,CLOSE,1", "#END"}));
  rig.course.Write("A.DEF", Chaining("A"));
  rig.course.Write("C.DEF", Defs({"#PAT=WAIT,Y"}));
  // Only the script running out ends it.
  EXPECT_EQ(RunIn(rig, {"A", "C"}), 3);
  const auto lessons = rig.TraceLines("lesson");
  EXPECT_GE(lessons.size(), 4u);
  for (const std::string& l : lessons) EXPECT_EQ(l, "lesson A.DEF");
}

TEST(LessonLoopTest, TheHebrewGlyphsAreKeptWhenTheFileIsThere) {
  Rig rig(kPastTheOpening);
  rig.course.Write("QKEXP.DEF", kShared);
  std::string glyphs(1030, '\x11');
  glyphs[0] = '\x42';
  rig.course.Write("zrhebrew.fnt", glyphs);
  EXPECT_EQ(RunIn(rig, {}), 0);
  EXPECT_TRUE(rig.rt.shell.hebrew_font_loaded);
  EXPECT_EQ(rig.rt.shell.hebrew_font[0], 0x42);
  EXPECT_EQ(rig.rt.shell.hebrew_font[1023], 0x11);
}

}  // namespace
}  // namespace slate::shell
