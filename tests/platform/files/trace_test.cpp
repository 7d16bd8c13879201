// The trace: line format, files and standard error.
#include "platform/files/trace.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/files/exit.h"
#include "support/rig.h"

namespace slate::platform {
namespace {

// Reads in binary, so the comparisons see the exact bytes. A file that cannot be opened gives an
// empty text.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TraceTest, WritesAWordAndItsFieldsWithEmptyFieldsAsDash) {
  Trace trace;
  // A trace drops its lines until it has somewhere to put them, so this comes before the first
  // Line.
  trace.KeepInMemory();
  trace.Line("script-end");
  trace.Line("entry", {"12", "L1"});
  trace.Line("entry", {"3", ""});
  trace.Line("tone", {"", ""});
  trace.Line("window", {"\xE0\xE1\xF9"});  // bytes above 127 as they are
  // A newline inside a field becomes a space: one call must stay one line for whoever reads the
  // trace.
  trace.Line("window", {"TWO\nLINES"});
  EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"script-end", "entry 12 L1", "entry 3 -", "tone - -",
                                                      "window \xE0\xE1\xF9", "window TWO LINES"}));
}

TEST(TraceTest, IsSilentUntilEnabled) {
  Trace trace;
  EXPECT_FALSE(trace.Enabled());
  trace.Line("lesson", {"A.DEF"});
  // Lines before a target is set are lost, not held back for later.
  EXPECT_TRUE(trace.Lines().empty());
}

TEST(TraceTest, AFileAppearsWholeUnderItsNameWhenTheTraceIsClosed) {
  testing::TempDir dir;
  const auto path = dir.Path() / "run.trace";
  Trace trace;
  ASSERT_TRUE(trace.OpenFile(path.string()).ok());
  EXPECT_TRUE(trace.Enabled());
  trace.Line("lesson", {"DEMO.DEF"});
  trace.Line("exit", {"0"});
  // Until then the lines go to a temporary file beside it, and the target is not there.
  EXPECT_FALSE(std::filesystem::exists(path));
  // Close puts the finished file under its name. A reader that finds the name therefore finds the
  // whole trace.
  EXPECT_TRUE(trace.Close().ok());
  EXPECT_EQ(FileText(path), "lesson DEMO.DEF\nexit 0\n");
  // One entry is left in the directory, so the temporary file is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
  EXPECT_TRUE(trace.Lines().empty());  // not kept in memory unless asked
}

TEST(TraceTest, ReopeningPutsTheFirstFileInPlaceAndMovesToTheNewOne) {
  testing::TempDir dir;
  Trace trace;
  ASSERT_TRUE(trace.OpenFile((dir.Path() / "a").string()).ok());
  trace.Line("bell");
  // Opening a second target closes the first, and "a" is checked below before any call to Close.
  // The new file gets only the lines that follow.
  ASSERT_TRUE(trace.OpenFile((dir.Path() / "b").string()).ok());
  trace.Line("exit", {"3"});
  EXPECT_EQ(FileText(dir.Path() / "a"), "bell\n");
  EXPECT_TRUE(trace.Close().ok());
  EXPECT_EQ(FileText(dir.Path() / "b"), "exit 3\n");
}

TEST(TraceTest, ATargetThatCannotBeWrittenIsRefusedAndLeftAlone) {
  testing::TempDir dir;
  dir.Write("kept", "kept");
  std::filesystem::create_symlink(dir.Path() / "kept", dir.Path() / "link");
  struct Case {
    std::filesystem::path target;
    WriteFailure failure;
  };
  // A missing parent, a directory and a symbolic link. The link is refused although it points to a
  // writable file.
  const Case cases[] = {
      {dir.Path() / "no/such/dir/t", WriteFailure::kRefusedTarget},
      {dir.Path(), WriteFailure::kRefusedTarget},
      {dir.Path() / "link", WriteFailure::kRefusedTarget},
  };
  for (const Case& c : cases) {
    // A new trace for each case, so Enabled below tells of this open alone.
    Trace trace;
    const WriteResult r = trace.OpenFile(c.target.string());
    EXPECT_EQ(r.failure, c.failure) << c.target;
    EXPECT_NE(r.reason.find(c.target.string()), std::string::npos) << r.reason;
    EXPECT_FALSE(trace.Enabled()) << c.target;
  }
  // Neither of the two ways to go wrong happened: the link was not replaced by a file, and the
  // file behind it was not written.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "link"));
  EXPECT_EQ(FileText(dir.Path() / "kept"), "kept");
}

// Standard error on a descriptor of the test's choosing, put back when the object goes.
class StandardErrorOn {
 public:
  // The old descriptor is saved before dup2 takes its place; without the copy it could not be put
  // back. `fd` stays open and belongs to the caller.
  explicit StandardErrorOn(int fd) : saved_(::dup(2)) { ::dup2(fd, 2); }
  ~StandardErrorOn() {
    ::dup2(saved_, 2);
    ::close(saved_);
  }
  // A copy would restore and close the same saved descriptor a second time.
  StandardErrorOn(const StandardErrorOn&) = delete;
  StandardErrorOn& operator=(const StandardErrorOn&) = delete;

 private:
  int saved_;
};

// What can be read from a pipe now, without waiting.
std::string Available(int fd) {
  // Reading ends on 0, when no writer is left, or on -1, when a pipe set to O_NONBLOCK is empty.
  // With a blocking descriptor the loop would hang while a writer is open.
  std::string text;
  char buffer[256];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

TEST(TraceTest, DashGoesToStandardErrorLineByLineWhenAPipeReadsIt) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  ::fcntl(pipe_fds[0], F_SETFL, O_NONBLOCK);
  {
    // The inner block puts standard error back before the pipe is closed, so later messages do not
    // go to a closed pipe.
    const StandardErrorOn redirected(pipe_fds[1]);
    Trace trace;
    ASSERT_TRUE(trace.OpenFile("-").ok());
    trace.Line("missing", {"MUM1"});
    EXPECT_EQ(Available(pipe_fds[0]), "missing MUM1\n");  // there at once
    trace.Line("exit", {"0"});
    // Available took the first line out of the pipe, so only the new one is here.
    EXPECT_EQ(Available(pipe_fds[0]), "exit 0\n");
    EXPECT_TRUE(trace.Close().ok());
  }
  ::close(pipe_fds[0]);
  ::close(pipe_fds[1]);
}

// A FIFO is a stream of its reader's: each line reaches it as it happens, and the FIFO stays
// where it was, a FIFO still, when the trace ends.
TEST(TraceTest, ANamedPipeIsWrittenLineByLineAndKept) {
  testing::TempDir dir;
  const auto fifo = dir.Path() / "trace";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reader is there first, so that the trace's open does not wait for one.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  // Without a reader the trace's open could wait for one and hang the test.
  ASSERT_GE(reader, 0);
  {
    Trace trace;
    const WriteResult opened = trace.OpenFile(fifo.string());
    ASSERT_TRUE(opened.ok()) << opened.reason;
    trace.Line("picture", {"QKOPEN.SCR"});
    EXPECT_EQ(Available(reader), "picture QKOPEN.SCR\n");
    trace.Line("exit", {"0"});
    EXPECT_EQ(Available(reader), "exit 0\n");
    EXPECT_TRUE(trace.Close().ok());
  }
  ::close(reader);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  // The FIFO is the only entry: no temporary file was made beside it or left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}

TEST(TraceTest, ADeviceIsWrittenThroughAndOneThatRefusesWritesStopsTheRun) {
  Trace null_trace;
  // /dev/null is opened and written directly. Replacing it by a finished file, as is done for
  // ordinary targets, would destroy the device.
  ASSERT_TRUE(null_trace.OpenFile("/dev/null").ok());
  null_trace.Line("exit", {"0"});
  EXPECT_TRUE(null_trace.Close().ok());
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

  Trace full_trace;
  // /dev/full opens normally and fails at the first write, so the open must succeed here.
  ASSERT_TRUE(full_trace.OpenFile("/dev/full").ok());
  std::string why;
  try {
    // No terminal or pipe: lines are gathered until they fill a piece, whose write fails.
    for (int i = 0; i < 5000; ++i) full_trace.Line("window", {std::string(50, 'W')});
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 64);
    why = e.message;
  }
  EXPECT_NE(why.find("cannot write the trace /dev/full: cannot write:"), std::string::npos) << why;
  // The exception already told of the failure, so Close does not report it again.
  EXPECT_TRUE(full_trace.Close().ok()) << "the failure is said once";
}

TEST(TraceTest, DashIntoAFileIsBufferedUntilTheTraceIsClosed) {
  testing::TempDir dir;
  const auto path = dir.Path() / "err.txt";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  {
    // The trace is declared after the redirection and so is destroyed before it, while descriptor
    // 2 still leads to the file.
    const StandardErrorOn redirected(fd);
    Trace trace;
    ASSERT_TRUE(trace.OpenFile("-").ok());
    // About 1090 bytes in all, few enough to stay gathered until Close.
    for (int i = 0; i < 100; ++i) trace.Line("window", {"W" + std::to_string(i)});
    EXPECT_EQ(FileText(path), "");  // gathered, not yet written
    EXPECT_TRUE(trace.Close().ok());
  }
  ::close(fd);
  const std::string text = FileText(path);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 100);
  EXPECT_EQ(text.substr(0, 10), "window W0\n");
}

TEST(TraceTest, ALargeTraceIsWrittenWhole) {
  testing::TempDir dir;
  const auto path = dir.Path() / "big.trace";
  Trace trace;
  ASSERT_TRUE(trace.OpenFile(path.string()).ok());
  const std::string name(200, 'N');
  for (int i = 0; i < 2000; ++i) trace.Line("window", {name});
  EXPECT_TRUE(trace.Close().ok());
  // 7 bytes for "window ", 200 for the name and 1 for the newline: 208 a line, 416000 in all. A
  // piece lost or written twice on the way would change the size.
  EXPECT_EQ(std::filesystem::file_size(path), 2000u * (7 + 200 + 1));
}

TEST(TraceTest, AStandardErrorThatCannotBeWrittenStopsTheRunOnce) {
  const int saved = ::dup(2);
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  ::dup2(full, 2);
  Trace trace;
  // The outcome is kept and asserted after standard error is back; an ASSERT here would leave the
  // function with descriptor 2 still on the full device.
  const bool opened = trace.OpenFile("-").ok();
  int stops = 0;
  std::string why;
  // Standard error on the full device is no terminal or pipe: the lines are gathered until
  // they fill a piece, whose write fails.
  for (int i = 0; i < 5000; ++i) {
    // The try is inside the loop so that lines after the failure are sent too. They must be
    // dropped quietly, which is what the count of 1 below shows.
    try {
      trace.Line("window", {std::string(50, 'W')});
    } catch (const ProgramExit& e) {
      ++stops;
      why = e.message;
      EXPECT_EQ(e.status, 64);
    }
  }
  const WriteResult closed = trace.Close();
  ::dup2(saved, 2);
  ::close(saved);
  ::close(full);
  ASSERT_TRUE(opened);
  EXPECT_EQ(stops, 1);
  EXPECT_NE(why.find("cannot write the trace -"), std::string::npos) << why;
  EXPECT_TRUE(closed.ok()) << "the failure was given once, by the line that met it";
}

TEST(TraceTest, ATraceFileOnAFullDiskFailsAndLeavesNothingBehind) {
  testing::TempDir dir;
  const auto path = dir.Path() / "run.trace";
  Trace trace;
  ASSERT_TRUE(trace.OpenFile(path.string()).ok());
  trace.Line("lesson", {"DEMO.DEF"});
  // Declared outside the block, so that it is checked only after the limit is lifted.
  WriteResult closed;
  {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Passing the size limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error instead, much as on a full disk.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // The line takes 16 bytes and is still gathered in memory, so Close is what meets the limit of
    // 4. Only the soft limit is lowered, so it can be raised again without privileges.
    limit.rlim_cur = 4;
    setrlimit(RLIMIT_FSIZE, &limit);
    closed = trace.Close();
    // The limit holds for the whole process and must be undone before the checks, whose own output
    // may go to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
  }
  EXPECT_EQ(closed.failure, WriteFailure::kIoError);
  EXPECT_NE(closed.reason.find("cannot write the trace"), std::string::npos) << closed.reason;
  EXPECT_FALSE(std::filesystem::exists(path));
  // The temporary file is removed on failure as well, so no half trace is left to be taken for a
  // whole one.
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(TraceTest, MemoryAndFileTogetherGetTheSameLines) {
  testing::TempDir dir;
  Trace trace;
  trace.KeepInMemory();
  ASSERT_TRUE(trace.OpenFile((dir.Path() / "t").string()).ok());
  trace.Line("picture", {"QKOPEN.SCR"});
  // The lines in memory can be read at once, while the file has to wait for Close.
  EXPECT_EQ(trace.Lines(), std::vector<std::string>{"picture QKOPEN.SCR"});
  EXPECT_TRUE(trace.Close().ok());
  EXPECT_EQ(FileText(dir.Path() / "t"), "picture QKOPEN.SCR\n");
}

}  // namespace
}  // namespace slate::platform
