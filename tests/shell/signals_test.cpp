// A headless run stopped from outside ends as every run ends (its trace line and its shot),
// and a reader that goes away does not end it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "run_slate.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::TempDir;

constexpr const char* kShared = "#WIN=0,CLOSE,1\n#END\n";
// A lesson whose presentation waits for a pick for as long as the script lets it.
constexpr const char* kWaitingLesson = "#FRA=1,0,40,319,199,1,3\n#PAT=INTRO,P1\n#WIN=0,P1,1\n#ICO=1,10,10,60,30,0,D,1\n#END\n";

// What the test does with the program's standard output.
enum class Output {
  kRead,    // a pipe the test reads at the end
  kClosed,  // a pipe nobody reads
  kFull,    // a pipe already full: the program's first write waits until the test reads it
};

// The slate program started in `work` with standard error on a pipe, as a child of the test.
class Child {
 public:
  Child(const TempDir& work, const std::vector<std::string>& args, Output output = Output::kRead) {
    int err[2];
    int out[2];
    if (::pipe(err) != 0 || ::pipe(out) != 0) return;
    if (output == Output::kFull) {
      // Filled before the program starts, and blocking again for the program's writes.
      ::fcntl(out[1], F_SETFL, O_NONBLOCK);
      const std::string fill(4096, 'x');
      while (::write(out[1], fill.data(), fill.size()) > 0) {
      }
      ::fcntl(out[1], F_SETFL, 0);
    }
    pid_t pid = ::fork();
    if (pid == 0) {
      // The test's own dispositions (a runner may ignore SIGPIPE) are not the program's.
      std::signal(SIGPIPE, SIG_DFL);
      if (::chdir(work.Path().c_str()) != 0) ::_exit(126);
      ::dup2(err[1], 2);
      ::dup2(out[1], 1);
      ::close(err[0]);
      ::close(out[0]);
      std::vector<std::string> all = {SLATE_BINARY};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (std::string& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(SLATE_BINARY, argv.data());
      ::_exit(127);
    }
    pid_ = pid;
    ::close(err[1]);
    ::close(out[1]);
    err_ = err[0];
    // A closed standard output: the program's writes to it meet a pipe nobody reads.
    if (output == Output::kClosed) {
      ::close(out[0]);
    } else {
      out_ = out[0];
    }
  }
  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (err_ >= 0) ::close(err_);
    if (out_ >= 0) ::close(out_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Reads standard error until `text` has come (or the program ends); whether it came.
  bool WaitFor(const std::string& text, int timeout_ms = 20000) {
    while (err_text_.find(text) == std::string::npos) {
      pollfd p{err_, POLLIN, 0};
      if (::poll(&p, 1, timeout_ms) <= 0) return false;
      char buffer[4096];
      const ssize_t n = ::read(err_, buffer, sizeof buffer);
      if (n <= 0) return false;
      err_text_.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }
  void Send(int signal) { ::kill(pid_, signal); }
  // Waits until the program sleeps in the system's open of a FIFO, for the other end to come;
  // whether it came to that.
  bool WaitsForTheOtherEndOfAFifo(int timeout_ms = 20000) {
    const std::string wchan = "/proc/" + std::to_string(pid_) + "/wchan";
    for (int waited = 0; waited < timeout_ms; waited += 10) {
      if (ReadText(wchan) == "wait_for_partner") return true;
      ::usleep(10000);
    }
    return false;
  }
  // Reads standard error and standard output until the program has closed both: a program
  // that waits to write goes on.
  void Drain() {
    std::vector<pollfd> open;
    for (int fd : {err_, out_}) {
      if (fd >= 0) open.push_back(pollfd{fd, POLLIN, 0});
    }
    while (!open.empty()) {
      if (::poll(open.data(), open.size(), -1) < 0) return;
      for (std::size_t i = 0; i < open.size(); ++i) {
        if (open[i].revents == 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(open[i].fd, buffer, sizeof buffer);
        if (n <= 0) {
          open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
          break;
        }
        if (open[i].fd == err_) err_text_.append(buffer, static_cast<std::size_t>(n));
      }
    }
  }
  // Waits for the end; the raw status of waitpid.
  int Wait() {
    Drain();
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }
  const std::string& Err() const { return err_text_; }

 private:
  pid_t pid_ = -1;
  int err_ = -1;
  int out_ = -1;
  std::string err_text_;
};

// A course whose lesson waits for a pick, and a script that clicks beside its hot spot: every
// click sounds a tone that the trace writes, far more lines than a pipe holds, so that a run
// tracing to a pipe the test does not read cannot end before the test reads it again.
void WaitingCourse(const TempDir& work) {
  work.Write("course/QKEXP.DEF", kShared);
  work.Write("course/5x5.fon", std::string(1792, '\0'));
  work.Write("course/L1.DEF", kWaitingLesson);
  std::string script = "key ENTER\nkey ENTER\n";
  for (int i = 0; i < 20000; ++i) script += "click 300 190\n";
  work.Write("in.script", script);
}

TEST(StopSignalTest, AStoppedRunTracesItsExitSavesItsShotAndEndsWith128PlusTheSignal) {
  struct Case {
    int signal;
    const char* name;
  };
  for (const Case& c : {Case{SIGTERM, "SIGTERM"}, Case{SIGINT, "SIGINT"}, Case{SIGHUP, "SIGHUP"}}) {
    SCOPED_TRACE(c.name);
    TempDir work;
    WaitingCourse(work);
    // The trace goes to standard error, a pipe, line by line: its lines tell when the run waits.
    Child child(work, {"--headless", "--dir", "course", "--script", "in.script", "--trace", "-", "--shot", "end.png", "L1"});
    ASSERT_TRUE(child.WaitFor("window P1\n")) << child.Err();
    child.Send(c.signal);
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
    const std::string end = "exit " + std::to_string(128 + c.signal) + "\n";
    EXPECT_EQ(child.Err().substr(child.Err().size() - end.size()), end) << child.Err();
    EXPECT_NE(child.Err().find(std::string("slate: stopped by ") + c.name), std::string::npos) << child.Err();
    EXPECT_TRUE(fs::exists(work.Path() / "end.png"));
  }
}

TEST(StopSignalTest, TheTraceFileOfAStoppedRunIsWrittenWholeWithItsExitLine) {
  TempDir work;
  WaitingCourse(work);
  // Without its font the run says so on standard error, once the signals are in its hands; its
  // opening screen, which has no picture, then rings the bell on a standard output that is full.
  fs::remove(work.Path() / "course/5x5.fon");
  Child child(work, {"--headless", "--dir", "course", "--script", "in.script", "--trace", "run.trace", "L1"},
              Output::kFull);
  ASSERT_TRUE(child.WaitFor("5x5.fon")) << child.Err();
  child.Send(SIGTERM);
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 143);
  const std::string trace = ReadText(work.Path() / "run.trace");
  ASSERT_GE(trace.size(), 9u) << trace;
  EXPECT_EQ(trace.substr(trace.size() - 9), "exit 143\n") << trace;
  for (const auto& e : fs::directory_iterator(work.Path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// A script or a trace on a FIFO waits for the other end in the open; a stop asked for then ends
// the run as it ends any other, not as a file that cannot be opened.
TEST(StopSignalTest, AStopWhileAFifoWaitsForItsOtherEndEndsWith128PlusTheSignal) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    const char* traced;  // the trace file's end; nothing when the trace is the FIFO
  } cases[] = {
      {"the script", {"--script", "io.fifo", "--trace", "run.trace", "L1"}, "exit 143\n"},
      {"the trace", {"--script", "in.script", "--trace", "io.fifo", "L1"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir work;
    WaitingCourse(work);
    ASSERT_EQ(::mkfifo((work.Path() / "io.fifo").c_str(), 0600), 0);
    std::vector<std::string> args = {"--headless", "--dir", "course"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Child child(work, args);
    ASSERT_TRUE(child.WaitsForTheOtherEndOfAFifo());
    child.Send(SIGTERM);
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(status), 143) << child.Err();
    EXPECT_EQ(child.Err(), "slate: stopped by SIGTERM\n");
    if (c.traced) {
      EXPECT_EQ(ReadText(work.Path() / "run.trace"), c.traced);
    }
    EXPECT_TRUE(fs::is_fifo(work.Path() / "io.fifo"));
  }
}

TEST(ClosedOutputTest, TheBellOnAClosedStandardOutputDoesNotEndTheRun) {
  TempDir work;
  // No pictures: every fixed screen rings the bell, a byte on standard output.
  work.Write("course/QKEXP.DEF", kShared);
  work.Write("in.script", "key ENTER\nkey ENTER\n");
  Child child(work, {"--headless", "--dir", "course", "--script", "in.script", "--trace", "-", "--shot", "end.png"},
              Output::kClosed);
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
  EXPECT_EQ(WEXITSTATUS(status), 0) << child.Err();
  EXPECT_NE(child.Err().find("bell\n"), std::string::npos) << child.Err();
  EXPECT_NE(child.Err().find("exit 0\n"), std::string::npos) << child.Err();
  EXPECT_TRUE(fs::exists(work.Path() / "end.png"));
}

}  // namespace
}  // namespace slate::shell
