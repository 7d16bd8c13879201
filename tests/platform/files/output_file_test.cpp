// Output files written whole or not at all, and input files read only when they are files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/input_file.h"
#include "platform/files/output_file.h"
#include "support/rig.h"

namespace slate::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The names in a directory, so that a test can see that no temporary file was left.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted before a test compares them.
  std::sort(names.begin(), names.end());
  return names;
}

// Files may grow only to `bytes` while it lives, as on a disk that is almost full; the signal
// that would end the process is ignored, so that writes fail instead.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit drops, so no write can meet the limit while the signal
  // could still end the process. Both settings belong to the whole process, which is why the tests
  // keep this object in a small block around the write alone.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard one stays, since an ordinary process may raise its
    // soft limit again only as far as that.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // Undone in the opposite order: the limit goes back up first, and only then can the signal act
    // again.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
};

TEST(OutputFileTest, WritesTheWholeFileUnderTheTargetName) {
  TempDir d;
  const WriteResult r = WriteOutputFile(d.Path() / "OUT.SCR", std::string_view("picture bytes"));
  ASSERT_TRUE(r.ok()) << r.reason;
  EXPECT_EQ(testing::ReadText(d.Path() / "OUT.SCR"), "picture bytes");
  EXPECT_EQ(Entries(d.Path()), std::vector<std::string>{"OUT.SCR"});
}

TEST(OutputFileTest, ReplacesAnExistingFileAndKeepsItsPermissions) {
  TempDir d;
  d.Write("OUT.DEF", "old");
  // 0640 differs from the 0644 that a usual umask gives and from the 0600 of a private temporary
  // file, so the test passes only if the old file's mode is carried over.
  ASSERT_EQ(::chmod((d.Path() / "OUT.DEF").c_str(), 0640), 0);
  ASSERT_TRUE(WriteOutputFile(d.Path() / "OUT.DEF", std::string_view("new")).ok());
  EXPECT_EQ(testing::ReadText(d.Path() / "OUT.DEF"), "new");
  struct stat st {};
  ASSERT_EQ(::stat((d.Path() / "OUT.DEF").c_str(), &st), 0);
  // The mask removes the file type bits, which st_mode holds together with the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A socket made at `path`, which is neither a file nor a stream one can open.
void MakeSocket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The structure starts zeroed and its last byte is never copied to, so the path always ends in a
  // zero. A path that is too long would be cut, so the temporary directory must have a short one.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  // Binding is what creates the entry in the directory, and the entry stays there after the
  // descriptor is closed.
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
  ::close(fd);
}

TEST(OutputFileTest, RefusesADirectoryASocketAndASymbolicLink) {
  TempDir d;
  fs::create_directory(d.Path() / "dir");
  d.Write("real", "kept");
  fs::create_symlink(d.Path() / "real", d.Path() / "link");
  ASSERT_EQ(::mkfifo((d.Path() / "fifo").c_str(), 0600), 0);
  // A FIFO named directly is written to as a stream, but a link to one is refused: the target is
  // judged as the link it is, not by what it leads to.
  fs::create_symlink(d.Path() / "fifo", d.Path() / "fifo-link");
  MakeSocket(d.Path() / "sock");
  const struct {
    fs::path target;
    const char* says;
  } cases[] = {
      {d.Path() / "dir", "is a directory"},
      {d.Path() / "link", "is a symbolic link"},
      {d.Path() / "fifo-link", "is a symbolic link"},
      {d.Path() / "sock", "is a socket"},
      {d.Path() / "absent" / "OUT", "its directory does not exist"},
  };
  for (const auto& c : cases) {
    const WriteResult r = WriteOutputFile(c.target, std::string_view("x"));
    EXPECT_EQ(r.failure, WriteFailure::kRefusedTarget) << c.target;
    EXPECT_NE(r.reason.find(c.target.string() + ": "), std::string::npos) << r.reason;
    EXPECT_NE(r.reason.find(c.says), std::string::npos) << r.reason;
    EXPECT_EQ(r.reason.find('\n'), std::string::npos) << r.reason;
  }
  EXPECT_EQ(testing::ReadText(d.Path() / "real"), "kept");
  EXPECT_TRUE(fs::is_symlink(d.Path() / "link"));
  // The list holds just what the test made, so none of the refusals left a temporary file or
  // created the absent directory.
  EXPECT_EQ(Entries(d.Path()), (std::vector<std::string>{"dir", "fifo", "fifo-link", "link", "real", "sock"}));
}

// A pipe or a terminal is a stream: the bytes go straight to it, piece by piece, and it is
// neither removed nor replaced.
TEST(OutputFileTest, AFifoOrACharacterDeviceIsWrittenStraightThroughAndKept) {
  TempDir d;
  const fs::path fifo = d.Path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening without blocking returns at once though nobody writes yet. The reader has to be there
  // first, because opening a FIFO for writing otherwise waits for one.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    OutputFile out(fifo);
    ASSERT_TRUE(out.Status().ok()) << out.Status().reason;
    EXPECT_TRUE(out.IsStream());
    ASSERT_TRUE(out.Write(std::string_view("first ")));
    char got[16] = {};
    // The 6 bytes of "first " are read before the second write, which shows that a stream is not
    // gathered up and sent at the commit.
    EXPECT_EQ(::read(reader, got, sizeof got), 6) << "written at once, not at the commit";
    ASSERT_TRUE(out.Write(std::string_view("second")));
    EXPECT_TRUE(out.Commit().ok());
  }
  char rest[16] = {};
  EXPECT_EQ(::read(reader, rest, sizeof rest), 6);
  ::close(reader);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Entries(d.Path()), std::vector<std::string>{"fifo"});

  EXPECT_TRUE(IsStreamTarget("/dev/null"));
  EXPECT_TRUE(WriteOutputFile("/dev/null", std::string_view("x")).ok());
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // On Linux every write to /dev/full fails as if the disk had no space left, so this tests a
  // stream whose open succeeds and whose write does not.
  const WriteResult full = WriteOutputFile("/dev/full", std::string_view("x"));
  EXPECT_EQ(full.failure, WriteFailure::kIoError);
  EXPECT_NE(full.reason.find("/dev/full: cannot write"), std::string::npos) << full.reason;
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST(OutputFileTest, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
  TempDir d;
  d.Write("OUT.SCR", "the old picture");
  // With 16004 bytes against a limit of 4096, the write fails after part of the data may already
  // have been taken, so a half-written file has to be cleaned up.
  const std::vector<std::uint8_t> big(16004, 0x55);
  // Declared outside the block so that the result outlives the limit, and the checks and their
  // messages run with normal file sizes again.
  WriteResult r;
  {
    FileSizeLimit limit(4096);
    r = WriteOutputFile(d.Path() / "OUT.SCR", big);
  }
  EXPECT_EQ(r.failure, WriteFailure::kIoError);
  EXPECT_NE(r.reason.find("OUT.SCR: cannot write"), std::string::npos) << r.reason;
  EXPECT_EQ(testing::ReadText(d.Path() / "OUT.SCR"), "the old picture");
  EXPECT_EQ(Entries(d.Path()), std::vector<std::string>{"OUT.SCR"});
}

TEST(OutputFileTest, AFullDiskIsAFailureEvenForAFewBytes) {
  TempDir d;
  WriteResult r;
  {
    // At a limit of 0 not even the first byte fits. The 313 bytes are few enough to wait in a
    // buffer, so an error that shows only when it is flushed must be reported too.
    FileSizeLimit limit(0);
    r = WriteOutputFile(d.Path() / "5x5.fon", std::vector<std::uint8_t>(313, 1));
  }
  EXPECT_EQ(r.failure, WriteFailure::kIoError) << r.reason;
  EXPECT_FALSE(fs::exists(d.Path() / "5x5.fon"));
  EXPECT_TRUE(Entries(d.Path()).empty());
}

TEST(OutputFileTest, StandardOutputOnAFullDeviceIsAFailure) {
  // Descriptor 1 is pointed at /dev/full for the one call and put back before the checks, because
  // the test framework prints its own messages there.
  const int saved = ::dup(1);
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  ::dup2(full, 1);
  const WriteResult r = WriteOutputFile("-", std::string_view("text"), DashTarget::kStandardOutput);
  ::dup2(saved, 1);
  ::close(saved);
  ::close(full);
  EXPECT_EQ(r.failure, WriteFailure::kIoError);
  EXPECT_NE(r.reason.find("-: cannot write"), std::string::npos) << r.reason;
}

TEST(OutputFileTest, ATargetWithTheLongestNameADirectoryTakesIsWritten) {
  TempDir d;
  // 255 bytes is the longest name that common Linux file systems take, so a temporary file named
  // by adding to the target's name could not be created.
  const std::string name(255, 'n');
  const WriteResult r = WriteOutputFile(d.Path() / name, std::string_view("x"));
  ASSERT_TRUE(r.ok()) << r.reason;
  EXPECT_EQ(Entries(d.Path()), std::vector<std::string>{name});
}

TEST(OutputFileTest, ADashIsAFileNameUnlessStandardOutputIsOffered) {
  TempDir d;
  const fs::path dash = d.Path() / "-";
  // No DashTarget is passed, so this tests the default, in which the name has no special meaning.
  ASSERT_TRUE(WriteOutputFile(dash, std::string_view("a file")).ok());
  EXPECT_EQ(testing::ReadText(dash), "a file");
}

TEST(OutputFileTest, StreamingWritesAppearOnlyAfterCommit) {
  TempDir d;
  const fs::path target = d.Path() / "trace.txt";
  {
    OutputFile out(target);
    ASSERT_TRUE(out.Status().ok()) << out.Status().reason;
    EXPECT_TRUE(out.Write(std::string_view("lesson DEMO.DEF\n")));
    EXPECT_TRUE(out.Write(std::string_view("exit 0\n")));
    // Until the commit the bytes lie under another name, and a reader of the directory never meets
    // a half-written target.
    EXPECT_FALSE(fs::exists(target));
    const WriteResult r = out.Commit();
    ASSERT_TRUE(r.ok()) << r.reason;
    // A second commit does nothing more and reports success again, so a caller may repeat it.
    EXPECT_TRUE(out.Commit().ok());
  }
  EXPECT_EQ(testing::ReadText(target), "lesson DEMO.DEF\nexit 0\n");
  EXPECT_EQ(Entries(d.Path()), std::vector<std::string>{"trace.txt"});
}

// A stream that takes the target's place while the file is written is not replaced by it.
TEST(OutputFileTest, AFifoMadeWhereTheTargetWasIsNotReplacedAtTheCommit) {
  TempDir d;
  // Nothing has this name yet, so the output starts as an ordinary file. What stands at the target
  // must therefore be looked at again at the commit, as the answer from the start is out of date
  // by then.
  OutputFile out(d.Path() / "trace.txt");
  ASSERT_TRUE(out.Write(std::string_view("exit 0\n")));
  ASSERT_EQ(::mkfifo((d.Path() / "trace.txt").c_str(), 0600), 0);
  const WriteResult r = out.Commit();
  EXPECT_EQ(r.failure, WriteFailure::kRefusedTarget);
  EXPECT_TRUE(fs::is_fifo(d.Path() / "trace.txt"));
  // The output object is still alive here, so it is the failed commit that removes the temporary
  // file, not the destructor.
  EXPECT_EQ(Entries(d.Path()), std::vector<std::string>{"trace.txt"});
}

TEST(OutputFileTest, AStreamDroppedWithoutCommitLeavesNothing) {
  TempDir d;
  d.Write("rec.script", "old recording");
  {
    OutputFile out(d.Path() / "rec.script");
    // The block ends without a commit, and the destructor must then drop the temporary file and
    // leave the old recording alone.
    out.Write(std::string_view("half a recording"));
  }
  EXPECT_EQ(testing::ReadText(d.Path() / "rec.script"), "old recording");
  EXPECT_EQ(Entries(d.Path()), std::vector<std::string>{"rec.script"});
}

TEST(OutputFileTest, AStreamOnARefusedTargetFailsEveryWrite) {
  TempDir d;
  // The target is the directory itself. The constructor does not throw but keeps the refusal in
  // Status, and Commit later returns the same failure, so a caller that checks only at the end
  // still learns of it.
  OutputFile out(d.Path());
  EXPECT_EQ(out.Status().failure, WriteFailure::kRefusedTarget);
  EXPECT_FALSE(out.Write(std::string_view("x")));
  EXPECT_EQ(out.Commit().failure, WriteFailure::kRefusedTarget);
}

TEST(InputFileTest, ReadsARegularFileWhole) {
  TempDir d;
  // The length is given because the last byte is zero; without it the string would end after two
  // bytes.
  d.Write("IN.SCR", std::string("\xD3\x05\x00", 3));
  const InputResult r = ReadInputFile(d.Path() / "IN.SCR", 100);
  ASSERT_TRUE(r.ok()) << r.reason;
  EXPECT_EQ(r.bytes, (std::vector<std::uint8_t>{0xD3, 0x05, 0x00}));
}

TEST(InputFileTest, NamesWhatIsNotARegularFileOrTooLarge) {
  TempDir d;
  fs::create_directory(d.Path() / "dir");
  // Nobody writes to this FIFO, so a plain open for reading would wait forever; the reader must
  // find out what it is without waiting.
  ASSERT_EQ(::mkfifo((d.Path() / "fifo").c_str(), 0600), 0);
  d.Write("big", std::string(11, 'x'));
  const struct {
    fs::path path;
    const char* says;
  } cases[] = {
      {d.Path() / "dir", "is a directory"},
      {d.Path() / "fifo", "is a FIFO"},
      {"/dev/zero", "is a device"},
      {d.Path() / "missing", "no such file"},
      {d.Path() / "big", "is 11 bytes; more than the 10"},
  };
  for (const auto& c : cases) {
    // The limit is 10 bytes and the file named big has 11, the smallest size that is too large.
    const InputResult r = ReadInputFile(c.path, 10);
    EXPECT_FALSE(r.ok()) << c.path;
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the reason begins with the path.
    EXPECT_EQ(r.reason.rfind(c.path.string() + ": ", 0), 0u) << r.reason;
    EXPECT_NE(r.reason.find(c.says), std::string::npos) << r.reason;
  }
}

}  // namespace
}  // namespace slate::platform
