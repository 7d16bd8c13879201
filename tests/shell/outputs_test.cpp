// What the slate program writes: the shot, the trace and the recording go to a file of their
// own, written whole, and a target that is not a regular file is refused and left as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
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

// A target that is neither a regular file nor a stream, made in `dir`, and how to see that it is
// unchanged.
struct Target {
  const char* what;
  std::function<fs::path(const fs::path& dir)> make;
  std::function<bool(const fs::path& target)> unchanged;
};

const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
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
      {"a file in a directory that does not exist", [](const fs::path& dir) { return dir / "none" / "x.png"; },
       [](const fs::path& p) { return !fs::exists(p.parent_path()); }},
  };
  return targets;
}

// The ways a run is told to write a file; `target` is relative to the working directory `work`.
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

TEST(OutputTargetTest, ATargetThatIsNoRegularFileNorStreamIsRefusedWithStatus64AndLeftAsItWas) {
  for (const Output& output : Outputs()) {
    for (const Target& target : Targets()) {
      SCOPED_TRACE(std::string(output.what) + " onto " + target.what);
      TempDir work;
      work.Write("course/QKEXP.DEF", kShared);
      work.Write("course/5x5.fon", std::string(1792, '\0'));
      work.Write("course/L1.DEF", "#PAT=WAIT,X\n");
      fs::create_directory(work.Path() / "out");
      const fs::path t = target.make(work.Path() / "out").lexically_relative(work.Path());
      const std::vector<std::string> before = Entries(work.Path() / "out");
      const ProgramRun run = RunProgram(work, output.args(work, t));
      EXPECT_EQ(run.status, 64) << run.err;
      EXPECT_NE(run.err.find(t.string()), std::string::npos) << run.err;
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      EXPECT_TRUE(target.unchanged(work.Path() / t));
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


// What a reader of a FIFO got while it lived: the FIFO is opened before the run, so that the
// player's open does not wait, and read once the run has ended (the outputs are small).
class FifoReader {
 public:
  explicit FifoReader(const fs::path& fifo) : fd_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK)) {}
  ~FifoReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;
  std::string Got() const {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
  }

 private:
  int fd_;
};

// A FIFO or a character device is a stream: written straight through, never removed or
// replaced, as bench/window_idle.sh reads the trace of a window run.
TEST(OutputTargetTest, AFifoOrADeviceIsAStreamWrittenStraightThrough) {
  const struct {
    const char* what;
    std::vector<std::string> options;
    const char* starts;  // what the FIFO receives first
  } cases[] = {
      {"--trace", {"--trace", "out.fifo"}, "bell\nbell\n"},
      {"--shot", {"--shot", "out.fifo"}, "\x89PNG"},
      {"a script's shot line", {}, "\x89PNG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir work;
    work.Write("course/QKEXP.DEF", kShared);
    work.Write("course/5x5.fon", std::string(1792, '\0'));
    work.Write("in.script", std::string(c.options.empty() ? "shot out.fifo\n" : "") + kPastTheOpening);
    ASSERT_EQ(::mkfifo((work.Path() / "out.fifo").c_str(), 0600), 0);
    const FifoReader reader(work.Path() / "out.fifo");
    std::vector<std::string> args = {"--headless", "--dir", "course", "--script", "in.script"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramRun run = RunProgram(work, args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(reader.Got().rfind(c.starts, 0), 0u);
    EXPECT_TRUE(fs::is_fifo(work.Path() / "out.fifo"));
    for (const std::string& name : Entries(work.Path())) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
  }
  // A device takes what it is given; the null device, shared by three outputs, stays the device.
  TempDir work;
  work.Write("course/QKEXP.DEF", kShared);
  work.Write("in.script", kPastTheOpening);
  const ProgramRun run = RunProgram(work, {"--headless", "--dir", "course", "--script", "in.script", "--trace",
                                           "/dev/null", "--shot", "/dev/null", "--text", "/dev/null"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// An output that is one of the run's inputs, or another of its outputs, is refused whatever the
// name it is given by: the input stays as it was.
TEST(OutputTargetTest, AnOutputThatIsAnInputOrAnotherOutputIsRefusedWithStatus64) {
  const struct {
    const char* what;
    std::vector<std::string> options;
    const char* script;  // the script's lines after the opening (in.script)
    const char* kept;    // a file of the run that must keep its bytes, or nothing
    const char* says;
  } cases[] = {
      {"the shot over the course's shared file", {"--shot", "course/QKEXP.DEF"}, "", "course/QKEXP.DEF",
       "cannot write the shot course/QKEXP.DEF: is the input"},
      {"the shot over a course file read on the way", {"--shot", "course/./QKOPEN.SCR"}, "", "course/QKOPEN.SCR",
       "cannot write the shot course/./QKOPEN.SCR: is the input"},
      {"the trace over a course file read on the way", {"--trace", "course/QKOPEN.SCR"}, "", "course/QKOPEN.SCR",
       "cannot write the trace course/QKOPEN.SCR: is the input"},
      {"the trace over the script", {"--trace", "in.script"}, "", "in.script",
       "cannot write the trace in.script: is the input in.script"},
      {"the shot over a hard link to the script", {"--shot", "linked.script"}, "", "in.script",
       "cannot write the shot linked.script: is the input in.script"},
      {"the shot over the settings file", {"--config", "slate.conf", "--shot", "slate.conf"}, "", "slate.conf",
       "cannot write the shot slate.conf: is the input slate.conf"},
      {"the trace and the shot into one new file", {"--trace", "out.x", "--shot", "out.x"}, "", nullptr,
       "cannot write the shot out.x: is the output out.x of this run too"},
      {"the text stream into the trace", {"--trace", "out.x", "--text", "./out.x"}, "", nullptr,
       "cannot write the text stream ./out.x: is the output out.x of this run too"},
      {"a script's shot into the trace", {"--trace", "run.trace"}, "shot run.trace\n", nullptr,
       "cannot write the shot run.trace: is the output run.trace"},
      {"a script's shot into the --shot", {"--shot", "end.png"}, "shot ./end.png\n", nullptr,
       "cannot write the shot ./end.png: is the output end.png"},
      // Refused before a window is opened, so no display is needed to see it.
      {"the recording over the script", {"--record", "in.script"}, "", "in.script",
       "cannot write the recording in.script: is the input in.script"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir work;
    work.Write("course/QKEXP.DEF", kShared);
    work.Write("course/5x5.fon", std::string(1792, '\0'));
    work.Write("course/QKOPEN.SCR", "not a picture");
    work.Write("slate.conf", "mute = yes\n");
    work.Write("in.script", std::string(kPastTheOpening) + c.script);
    fs::create_hard_link(work.Path() / "in.script", work.Path() / "linked.script");
    const std::string kept_before = c.kept ? ReadText(work.Path() / c.kept) : "";
    // A recording is made in a window only.
    const bool window = c.options.front() == "--record";
    std::vector<std::string> args = {"--dir", "course", "--script", "in.script"};
    if (!window) args.insert(args.begin(), "--headless");
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramRun run = RunProgram(work, args);
    EXPECT_EQ(run.status, 64) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("cannot write", run.err.find(c.says) + 1), std::string::npos) << "one line: " << run.err;
    if (c.kept) {
      EXPECT_EQ(ReadText(work.Path() / c.kept), kept_before);
    }
    EXPECT_FALSE(fs::exists(work.Path() / "out.x"));
    for (const std::string& name : Entries(work.Path())) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace slate::shell
