// How every program ends when the machine says no: a standard output that is closed or full, a
// file-size limit, memory that runs out, an output that is one of the run's inputs, and an
// output that is a stream. Each is a table over the programs it concerns.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/rig.h"
#include "tool_run.h"

namespace slate::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(SLATE_SOURCE_DIR) / "demo";

// The path of a program of the build: the player or a tool.
std::string Program(const std::string& name) {
  return name == "slate" ? std::string(SLATE_BINARY) : std::string(SLATE_TOOLS_DIR) + "/" + name;
}

// A folder with something for every program to read: the demo's picture, library and font, a
// lesson in the code page and in UTF-8, a glyph source, drawings, and a copy of the demo course.
void MakeFixtures(const TempDir& d) {
  for (const char* name : {"QKOPEN.SCR", "QKSHAPE.LIB", "5x5.fon"}) fs::copy_file(kDemo / name, d.Path() / name);
  fs::create_directory(d.Path() / "course");
  for (const auto& entry : fs::directory_iterator(kDemo))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), d.Path() / "course" / entry.path().filename());
  d.Write("IN.DEF", "#WIN=0,A,1\r\n)ABC\r\n#END\r\n");
  d.Write("in.txt", "#WIN=0,A,1\n)ABC\n#END\n");
  d.Write("font.txt", "char A\n#\n#\n#\n#\n#\n");
  d.Write("ok.txt", "clear 1\n");
  d.Write("fonted.txt", "font 5x5.fon\ntext 1 1 1 A\n");
  d.Write("in.script", "key ENTER\nkey ENTER\n");
}

// Every file under a folder with its bytes, to see that a refused run changed nothing.
using Snapshot = std::map<std::string, std::string>;
Snapshot Contents(const fs::path& dir) {
  Snapshot files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string name = e.path().lexically_relative(dir).string();
    files[name] = e.is_regular_file() ? ReadText(e.path()) : std::string("(not a file)");
  }
  return files;
}

// The names that differ between two snapshots: changed, added or gone.
std::vector<std::string> Changed(const Snapshot& before, const Snapshot& after) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : after) {
    const auto was = before.find(name);
    if (was == before.end() || was->second != bytes) names.push_back(name);
  }
  for (const auto& [name, bytes] : before)
    if (!after.contains(name)) names.push_back(name + " (gone)");
  return names;
}

// Runs `program ARGS` in `dir` through the shell with standard output sent as `stdout_to` says
// (">&-" closes it); the status and standard error.
ToolRun RunWithOutput(const TempDir& dir, const std::string& program, const std::string& args,
                      const std::string& stdout_to) {
  TempDir logs;
  const std::string cmd = "cd '" + dir.Path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME='" +
                          logs.Path().string() + "' '" + Program(program) + "' " + args + " " + stdout_to + " 2> '" +
                          (logs.Path() / "err").string() + "'";
  const int raw = std::system(cmd.c_str());
  ToolRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.err = ReadText(logs.Path() / "err");
  return run;
}

// What each program prints on standard output, and when asked.
struct Printing {
  const char* program;
  const char* args;
};
const Printing kPrinting[] = {
    {"slate", "--help"},
    {"slate", "--version"},
    {"slate", "-V"},
    {"slate", "--list course"},
    {"slate-check", "--help"},
    {"slate-pic", "--help"},
    {"slate-pic", "info QKOPEN.SCR"},
    {"slate-lib", "--help"},
    {"slate-lib", "list QKSHAPE.LIB"},
    {"slate-font", "--help"},
    {"slate-font", "show 5x5.fon"},
    {"slate-paint", "--help"},
    {"slate-text", "--help"},
    {"slate-text", "decode IN.DEF"},
};

TEST(ProgramTest, EveryProgramEndsWithStatus1AndOneLineWhenItsStandardOutputIsClosedOrFull) {
  TempDir d;
  MakeFixtures(d);
  for (const Printing& p : kPrinting) {
    // Each prints something, and ends well, where its output can be written.
    ASSERT_EQ(RunWithOutput(d, p.program, p.args, "> /dev/null").status, 0) << p.program << " " << p.args;
    for (const char* to : {">&-", "> /dev/full"}) {
      SCOPED_TRACE(std::string(p.program) + " " + p.args + " " + to);
      const ToolRun run = RunWithOutput(d, p.program, p.args, to);
      EXPECT_EQ(run.status, 1) << run.err;
      EXPECT_EQ(LineCount(run.err), 1) << run.err;
      EXPECT_EQ(run.err.rfind(std::string(p.program) + ": ", 0), 0u) << run.err;
      EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
    }
  }
}

// A program whose standard output was closed writes none of it into a file it opens itself:
// without care, the first file opened takes the closed descriptor's number.
TEST(ProgramTest, AClosedStandardOutputNeverEndsUpInAFileTheProgramWrites) {
  TempDir d;
  MakeFixtures(d);
  // A course without its opening pictures rings the bell, which goes to standard output.
  d.Write("bare/QKEXP.DEF", "#WIN=0,CLOSE,1\n#END\n");
  const ToolRun run =
      RunWithOutput(d, "slate", "--headless --dir bare --script in.script --trace run.trace --shot end.png", ">&-");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string trace = ReadText(d.Path() / "run.trace");
  EXPECT_NE(trace.find("bell\n"), std::string::npos) << trace;
  EXPECT_EQ(trace.find('\a'), std::string::npos) << "the bell went into the trace";
  EXPECT_EQ(ReadText(d.Path() / "end.png").rfind("\x89PNG", 0), 0u);
}

// Runs `program ARGS` in `dir` where files may not grow at all (ulimit -f 0), with the signal
// that this sends left as it is; standard error goes through a pipe, which the limit leaves
// alone, and the status through a file written outside it.
ToolRun RunWithNoRoomForFiles(const TempDir& dir, const std::string& program, const std::string& args) {
  const std::string cmd = "cd '" + dir.Path().string() + "' && ( ( ulimit -f 0; exec '" + Program(program) + "' " +
                          args + " > /dev/null ); echo $? > status.txt ) 2>&1 | cat > err.txt";
  std::system(cmd.c_str());
  ToolRun run;
  run.status = std::stoi("0" + ReadText(dir.Path() / "status.txt"));
  run.err = ReadText(dir.Path() / "err.txt");
  fs::remove(dir.Path() / "status.txt");
  fs::remove(dir.Path() / "err.txt");
  return run;
}

TEST(ProgramTest, AWritePastTheFileSizeLimitIsAFailedWriteSaidInOneLineAndLeavesNoFile) {
  const struct {
    const char* program;
    const char* args;
    int status;
    const char* says;
  } cases[] = {
      {"slate", "--headless --dir course --script in.script --shot end.png", 64, "cannot write the shot end.png: cannot write"},
      {"slate", "--headless --dir course --script in.script --trace run.trace", 64,
       "cannot write the trace run.trace: cannot write"},
      {"slate-text", "encode in.txt OUT.DEF", 1, "OUT.DEF: cannot write"},
      {"slate-pic", "to-png QKOPEN.SCR out.png", 1, "out.png: cannot write"},
      {"slate-lib", "show QKSHAPE.LIB 1 out.png", 1, "out.png: cannot write"},
      {"slate-font", "build font.txt out.fon", 1, "out.fon: cannot write"},
      {"slate-paint", "ok.txt OUT.SCR", 1, "OUT.SCR: cannot write"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args);
    TempDir d;
    MakeFixtures(d);
    const auto before = Contents(d.Path());
    const ToolRun run = RunWithNoRoomForFiles(d, c.program, c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(c.says, run.err.find(c.says) + 1), std::string::npos) << "said once: " << run.err;
    EXPECT_EQ(Changed(before, Contents(d.Path())), std::vector<std::string>{});
  }
}

TEST(ProgramTest, AToolThatRunsOutOfMemorySaysSoInOneLineWithStatus203) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit of this test leaves";
#else
  TempDir d;
  {
    // 24 MB of lesson text, within the tools' bound, and more than 100 MB of address space holds
    // once it is decoded.
    std::ofstream big(d.Path() / "BIG.DEF", std::ios::binary);
    big << "#WIN=0,A,1\r\n";
    const std::string line = ")" + std::string(70, 'A') + "\r\n";
    for (int i = 0; i < 24 * 1024 * 1024 / 72; ++i) big << line;
    big << "#END\r\n";
  }
  const std::string cmd = "cd '" + d.Path().string() + "' && ( ulimit -v 100000; exec '" + Program("slate-text") +
                          "' decode BIG.DEF out.txt ) > out 2> err";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by a signal";
  EXPECT_EQ(WEXITSTATUS(raw), 203);
  EXPECT_EQ(ReadText(d.Path() / "err"), "slate-text: out of memory\n");
  EXPECT_FALSE(fs::exists(d.Path() / "out.txt"));
#endif
}

// An output that is one of the run's inputs, or another of its outputs, by whatever name: the
// run is refused before anything is written, and every file stays as it was.
TEST(ProgramTest, AToolRefusesAnOutputThatIsAnInputOrAnotherOutput) {
  const struct {
    const char* program;
    const char* args;
    const char* says;
  } cases[] = {
      {"slate-text", "encode in.txt in.txt", "in.txt: is the input in.txt of this run too"},
      {"slate-text", "decode IN.DEF ./IN.DEF", "./IN.DEF: is the input IN.DEF"},
      {"slate-text", "decode IN.DEF linked.DEF", "linked.DEF: is the input IN.DEF"},
      {"slate-pic", "to-png QKOPEN.SCR QKOPEN.SCR", "QKOPEN.SCR: is the input QKOPEN.SCR"},
      {"slate-pic", "to-scr pic.png pic.png", "pic.png: is the input pic.png"},
      {"slate-lib", "build pic.png pic.png", "pic.png: is the input pic.png"},
      {"slate-lib", "show QKSHAPE.LIB 1 QKSHAPE.LIB", "QKSHAPE.LIB: is the input QKSHAPE.LIB"},
      {"slate-lib", "extract pics/01.png pics", "pics/01.png: is the input pics/01.png"},
      {"slate-font", "build font.txt font.txt", "font.txt: is the input font.txt"},
      {"slate-paint", "ok.txt ok.txt", "ok.txt: is the input ok.txt"},
      {"slate-paint", "fonted.txt 5x5.fon", "5x5.fon: is the input 5x5.fon"},
      {"slate-paint", "ok.txt OUT.SCR OUT.SCR", "OUT.SCR: is the output OUT.SCR of this run too"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args);
    TempDir d;
    MakeFixtures(d);
    fs::create_hard_link(d.Path() / "IN.DEF", d.Path() / "linked.DEF");
    ASSERT_EQ(RunTool(d, "slate-lib", "show QKSHAPE.LIB 1 pic.png").status, 0);
    fs::create_directory(d.Path() / "pics");
    fs::copy_file(d.Path() / "QKSHAPE.LIB", d.Path() / "pics" / "01.png");  // a library by a picture's name
    const auto before = Contents(d.Path());
    const ToolRun run = RunTool(d, c.program, c.args);
    EXPECT_EQ(run.status, 64) << run.err;
    EXPECT_EQ(run.err.rfind(std::string(c.program) + ": " + c.says, 0), 0u) << run.err;
    EXPECT_EQ(LineCount(run.err), 1) << run.err;
    EXPECT_EQ(Changed(before, Contents(d.Path())), std::vector<std::string>{});
  }
}

// A FIFO (a pipe with a name) or a device is a stream: the output is written straight to it,
// and it is neither removed nor replaced.
TEST(ProgramTest, AToolWritesAStreamStraightThroughAndLeavesItInPlace) {
  const struct {
    const char* program;
    const char* args;
    const char* starts;
  } cases[] = {
      {"slate-text", "decode IN.DEF out.fifo", "#WIN=0,A,1\n"},
      {"slate-text", "encode in.txt out.fifo", "#WIN=0,A,1\r\n"},
      {"slate-pic", "to-png QKOPEN.SCR out.fifo", "\x89PNG"},
      {"slate-lib", "show QKSHAPE.LIB 1 out.fifo", "\x89PNG"},
      {"slate-font", "build font.txt out.fifo", ""},
      {"slate-paint", "ok.txt out.fifo", "\xD3"},  // clear 1: a run of bytes 55h
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args);
    TempDir d;
    MakeFixtures(d);
    ASSERT_EQ(::mkfifo((d.Path() / "out.fifo").c_str(), 0600), 0);
    // Opened first, so that the tool's open does not wait; read once it has ended.
    const int reader = ::open((d.Path() / "out.fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const auto before = Contents(d.Path());
    const ToolRun run = RunTool(d, c.program, c.args);
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
    ::close(reader);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(got.empty());
    EXPECT_EQ(got.rfind(c.starts, 0), 0u);
    EXPECT_TRUE(fs::is_fifo(d.Path() / "out.fifo"));
    EXPECT_EQ(Changed(before, Contents(d.Path())), std::vector<std::string>{}) << "a file was left beside the stream";
  }
  TempDir d;
  MakeFixtures(d);
  EXPECT_EQ(RunTool(d, "slate-pic", "to-png QKOPEN.SCR /dev/null").status, 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace slate::testing
