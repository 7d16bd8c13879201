// The files of one run told apart: an output that is an input or another output is refused,
// whatever name it is given by; streams may be shared.
#include "platform/files/run_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/rig.h"

namespace slate::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(RunFilesTest, AnOutputThatIsAnInputOrAnotherOutputIsRefusedByWhateverName) {
  TempDir d;
  d.Write("in.txt", "input");
  d.Write("sub/other.txt", "another input");
  fs::create_hard_link(d.Path() / "in.txt", d.Path() / "hard.txt");
  fs::create_symlink(d.Path() / "in.txt", d.Path() / "soft.txt");
  ASSERT_EQ(::mkfifo((d.Path() / "fifo").c_str(), 0600), 0);
  const fs::path p = d.Path();
  const struct {
    const char* what;
    std::vector<fs::path> inputs;
    std::vector<fs::path> outputs;  // the last is the one checked
    const char* says;               // nothing: no clash
  } cases[] = {
      {"the input itself", {p / "in.txt"}, {p / "in.txt"}, "is the input"},
      {"the input by another path", {p / "in.txt"}, {p / "sub" / ".." / "in.txt"}, "is the input"},
      {"a hard link to the input", {p / "in.txt"}, {p / "hard.txt"}, "is the input"},
      {"the input read through a link", {p / "soft.txt"}, {p / "in.txt"}, "is the input"},
      {"another file", {p / "in.txt"}, {p / "sub" / "other.txt"}, nullptr},
      {"a new file beside the input", {p / "in.txt"}, {p / "out.txt"}, nullptr},
      {"two outputs of one new name", {}, {p / "out.txt", p / "sub" / ".." / "out.txt"}, "is the output"},
      {"two outputs of one existing file", {}, {p / "sub" / "other.txt", p / "sub" / "other.txt"}, "is the output"},
      {"two new outputs apart", {}, {p / "a.txt", p / "sub" / "a.txt"}, nullptr},
      {"a FIFO shared", {p / "fifo"}, {p / "fifo", p / "fifo"}, nullptr},
      {"a device shared", {}, {"/dev/null", "/dev/null"}, nullptr},
      {"an input that is not there", {p / "none.txt"}, {p / "none.txt"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunFiles files;
    for (const fs::path& input : c.inputs) files.AddInput(input);
    for (std::size_t i = 0; i + 1 < c.outputs.size(); ++i) ASSERT_TRUE(files.AddOutput(c.outputs[i]).ok());
    const fs::path& last = c.outputs.back();
    const WriteResult clash = files.AddOutput(last);
    if (!c.says) {
      EXPECT_TRUE(clash.ok()) << clash.reason;
      continue;
    }
    EXPECT_EQ(clash.failure, WriteFailure::kRefusedTarget);
    EXPECT_EQ(clash.reason.rfind(last.string() + ": " + c.says, 0), 0u) << clash.reason;
    EXPECT_EQ(clash.reason.find('\n'), std::string::npos);
  }
}

// The standard streams are streams: "-" as the player's trace and as a tool's output may be
// shared, and a file named "-" is a file like any other.
TEST(RunFilesTest, ADashIsAStreamWhereItMeansOneAndAFileWhereItDoesNot) {
  TempDir d;
  const testing::InDirectory in(d.Path());
  RunFiles files;
  ASSERT_TRUE(files.AddOutput("-", DashTarget::kStandardError).ok());
  EXPECT_TRUE(files.AddOutput("-", DashTarget::kStandardOutput).ok());
  ASSERT_TRUE(files.AddOutput("-").ok());
  EXPECT_FALSE(files.AddOutput("./-").ok());
}

// An input read during the run counts against an output checked at its end.
TEST(RunFilesTest, AnInputNotedLaterIsSeenByTheCheckAtTheEnd) {
  TempDir d;
  d.Write("PIC.SCR", "picture");
  RunFiles files;
  ASSERT_TRUE(files.AddOutput(d.Path() / "PIC.SCR").ok());
  EXPECT_TRUE(files.InputClash(d.Path() / "PIC.SCR").ok());
  files.AddInput(d.Path() / "PIC.SCR");
  EXPECT_FALSE(files.InputClash(d.Path() / "PIC.SCR").ok());
  EXPECT_TRUE(files.InputClash(d.Path() / "other.png").ok());
}

}  // namespace
}  // namespace slate::platform
