// What the slate program writes: the shot, the trace and the recording go to a file of their
// own, written whole, and a target that is not a regular file is refused and left as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "run_slate.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::ReadText;
using testing::RunProgram;
using testing::TempDir;

constexpr const char* kShared = "#WIN=0,CLOSE,1\n#END\n";
constexpr const char* kPastTheOpening = "key ENTER\nkey ENTER\n";

// The same on a disk that is full: files may not grow at all (the signal that would end the
// program for it is ignored, so writes fail as on a full disk). Standard error goes through a
// pipe, which the limit does not touch, and the status through a file written outside it.
ProgramRun SlateOnAFullDisk(const TempDir& work, const std::vector<std::string>& args) {
  std::string slate = "'" + std::string(SLATE_BINARY) + "'";
  for (const auto& a : args) slate += " '" + a + "'";
  const std::string cmd = "cd '" + work.Path().string() + "' && ( ( trap '' XFSZ; ulimit -f 0; exec " + slate +
                          " > /dev/null ); echo $? > status.txt ) 2>&1 | cat > err.txt";
  std::system(cmd.c_str());
  return ProgramRun{std::stoi("0" + ReadText(work.Path() / "status.txt")), "", ReadText(work.Path() / "err.txt"), ""};
}

// Names in a directory, for seeing that no temporary file was left there.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A target that is not a regular file, made in `dir`, and how to see that it is unchanged.
struct Target {
  const char* what;
  std::function<fs::path(const fs::path& dir)> make;
  std::function<bool(const fs::path& target)> unchanged;
};

bool IsDevice(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
}

// The device whose writes always fail (1, 7); where devices cannot be made here, a FIFO stands
// in for it, which is no regular file either.
fs::path MakeFullDevice(const fs::path& dir) {
  const fs::path p = dir / "full";
  if (::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) ::mkfifo(p.c_str(), 0666);
  return p;
}

const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
      {"a device whose writes fail", MakeFullDevice, IsDevice},
      {"a symbolic link to a file",
       [](const fs::path& dir) {
         std::ofstream(dir / "real.png") << "kept";
         fs::create_symlink(dir / "real.png", dir / "link.png");
         return dir / "link.png";
       },
       [](const fs::path& p) { return fs::is_symlink(p) && ReadText(p) == "kept"; }},
      {"a symbolic link to nothing",
       [](const fs::path& dir) {
         fs::create_symlink(dir / "nowhere.png", dir / "dangling.png");
         return dir / "dangling.png";
       },
       [](const fs::path& p) { return fs::is_symlink(p) && !fs::exists(p.parent_path() / "nowhere.png"); }},
      {"a directory",
       [](const fs::path& dir) {
         fs::create_directory(dir / "pictures");
         return dir / "pictures";
       },
       [](const fs::path& p) { return fs::is_directory(p) && fs::is_empty(p); }},
      {"a FIFO",
       [](const fs::path& dir) {
         ::mkfifo((dir / "fifo").c_str(), 0666);
         return dir / "fifo";
       },
       [](const fs::path& p) { return fs::is_fifo(p); }},
      {"a file in a directory that does not exist", [](const fs::path& dir) { return dir / "none" / "x.png"; },
       [](const fs::path& p) { return !fs::exists(p.parent_path()); }},
  };
  return targets;
}

// The ways a run is told to write a file.
struct Output {
  const char* what;
  std::function<std::vector<std::string>(const TempDir& work, const fs::path& target)> args;
};

const std::vector<Output>& Outputs() {
  static const std::vector<Output> outputs = {
      {"--shot",
       [](const TempDir& work, const fs::path& t) {
         work.Write("in.script", kPastTheOpening);
         return std::vector<std::string>{"--headless", "--dir", "course", "--script", "in.script", "--shot", t.string()};
       }},
      {"a script's shot line",
       [](const TempDir& work, const fs::path& t) {
         work.Write("in.script", "shot " + t.string() + "\n" + kPastTheOpening);
         return std::vector<std::string>{"--headless", "--dir", "course", "--script", "in.script"};
       }},
      {"--trace",
       [](const TempDir& work, const fs::path& t) {
         work.Write("in.script", kPastTheOpening);
         return std::vector<std::string>{"--headless", "--dir", "course", "--script", "in.script", "--trace", t.string()};
       }},
      // Refused before a window is opened, so no display is needed to see it.
      {"--record",
       [](const TempDir&, const fs::path& t) {
         return std::vector<std::string>{"--dir", "course", "--record", t.string(), "L1"};
       }},
  };
  return outputs;
}

TEST(OutputTargetTest, ATargetThatIsNoRegularFileIsRefusedWithStatus64AndLeftAsItWas) {
  for (const Output& output : Outputs()) {
    for (const Target& target : Targets()) {
      SCOPED_TRACE(std::string(output.what) + " onto " + target.what);
      TempDir work;
      work.Write("course/QKEXP.DEF", kShared);
      work.Write("course/5x5.fon", std::string(1792, '\0'));
      work.Write("course/L1.DEF", "#PAT=WAIT,X\n");
      fs::create_directory(work.Path() / "out");
      const fs::path t = target.make(work.Path() / "out");
      const std::vector<std::string> before = Entries(work.Path() / "out");
      const ProgramRun run = RunProgram(work, output.args(work, t));
      EXPECT_EQ(run.status, 64) << run.err;
      EXPECT_NE(run.err.find(t.string()), std::string::npos) << run.err;
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      EXPECT_TRUE(target.unchanged(t));
      EXPECT_EQ(Entries(work.Path() / "out"), before) << "a file was left or taken away";
    }
  }
}

TEST(OutputTargetTest, AShotOrTraceThatCannotBeWrittenWholeEndsWithStatus64AndLeavesNoFile) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* target;
    const char* message;
  };
  const Case cases[] = {
      {"a shot at the end", {"--shot", "end.png"}, "end.png", "cannot write the shot end.png"},
      {"a trace", {"--trace", "run.trace"}, "run.trace", "cannot write the trace run.trace"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir work;
    work.Write("course/QKEXP.DEF", kShared);
    work.Write("course/5x5.fon", "");
    // A long trace: every pick of the window's hot spot, which leads back to it, sounds a tone.
    work.Write("course/L1.DEF", "#FRA=1,0,40,319,199,1,3\n#PAT=INTRO,P1\n#WIN=0,P1,1\n(#CHA=1,P1\n"
                                "#ICO=1,10,10,60,30,0,D,1\n#END\n");
    std::string script = kPastTheOpening;
    for (int i = 0; i < 3000; ++i) script += "click 20 60\n";
    work.Write("in.script", script);
    std::vector<std::string> args = {"--headless", "--dir", "course", "--script", "in.script"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("L1");
    const ProgramRun run = SlateOnAFullDisk(work, args);
    EXPECT_EQ(run.status, 64) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(work.Path() / c.target));
    for (const std::string& name : Entries(work.Path())) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
  }
}

TEST(OutputTargetTest, ATraceOnAStandardErrorThatCannotBeWrittenEndsWithStatus64) {
  TempDir work;
  work.Write("course/QKEXP.DEF", kShared);
  work.Write("in.script", kPastTheOpening);
  const ProgramRun run =
      RunProgram(work, {"--headless", "--dir", "course", "--script", "in.script", "--trace", "-"}, "/dev/full");
  EXPECT_EQ(run.status, 64);
}

TEST(OutputTargetTest, AShotLineThatCannotBeWrittenStopsTheRunAndTheEndIsTraced) {
  TempDir work;
  work.Write("course/QKEXP.DEF", kShared);
  work.Write("in.script", "key ENTER\nshot none/x.png\nkey ENTER\n");
  const ProgramRun run = RunProgram(work, {"--headless", "--dir", "course", "--script", "in.script", "--trace",
                                      "run.trace", "--shot", "end.png"});
  EXPECT_EQ(run.status, 64) << run.err;
  EXPECT_NE(run.err.find("cannot write the shot none/x.png"), std::string::npos) << run.err;
  const std::string trace = ReadText(work.Path() / "run.trace");
  EXPECT_EQ(trace.substr(trace.size() - 8), "exit 64\n") << trace;
  EXPECT_TRUE(fs::exists(work.Path() / "end.png")) << "the --shot is saved however the run ends";
}

}  // namespace
}  // namespace slate::shell
