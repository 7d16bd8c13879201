// The trace: line format, files and standard error.
#include "platform/trace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/rig.h"

namespace slate::platform {
namespace {

// Opens the file anew at each call, so it sees only what the trace has already handed over to the
// system, and reads it as binary so that line ends are compared byte for byte. A file that cannot
// be opened gives an empty string, not an error.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TraceTest, WritesAWordAndItsFieldsWithEmptyFieldsAsDash) {
  Trace trace;
  trace.KeepInMemory();
  trace.Line("script-end");
  trace.Line("entry", {"12", "L1"});
  trace.Line("entry", {"3", ""});
  // Each empty field keeps its place as a dash, so the number of fields in a line does not depend
  // on their contents.
  trace.Line("tone", {"", ""});
  trace.Line("window", {"\xE0\xE1\xF9"});  // bytes above 127 as they are
  // A line break inside a field becomes a space: one call must stay one line.
  trace.Line("window", {"TWO\nLINES"});
  EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"script-end", "entry 12 L1", "entry 3 -", "tone - -",
                                                      "window \xE0\xE1\xF9", "window TWO LINES"}));
}

TEST(TraceTest, IsSilentUntilEnabled) {
  Trace trace;
  EXPECT_FALSE(trace.Enabled());
  trace.Line("lesson", {"A.DEF"});
  EXPECT_TRUE(trace.Lines().empty());
}

TEST(TraceTest, WritesEachLineToItsFileAsItHappens) {
  testing::TempDir dir;
  const auto path = dir.Path() / "run.trace";
  Trace trace;
  ASSERT_TRUE(trace.OpenFile(path.string()));
  EXPECT_TRUE(trace.Enabled());
  trace.Line("lesson", {"DEMO.DEF"});
  // The trace is still open here, so text held back until it closes would be missing.
  EXPECT_EQ(FileText(path), "lesson DEMO.DEF\n");  // already there while the run goes on
  trace.Line("exit", {"0"});
  EXPECT_EQ(FileText(path), "lesson DEMO.DEF\nexit 0\n");
  EXPECT_TRUE(trace.Lines().empty());  // not kept in memory unless asked
}

TEST(TraceTest, ReopeningMovesToTheNewFile) {
  testing::TempDir dir;
  Trace trace;
  ASSERT_TRUE(trace.OpenFile((dir.Path() / "a").string()));
  trace.Line("bell");
  // No closing call is needed between the two: "bell" stays in the first file alone and "exit 3"
  // reaches only the second.
  ASSERT_TRUE(trace.OpenFile((dir.Path() / "b").string()));
  trace.Line("exit", {"3"});
  EXPECT_EQ(FileText(dir.Path() / "a"), "bell\n");
  EXPECT_EQ(FileText(dir.Path() / "b"), "exit 3\n");
}

TEST(TraceTest, FileThatCannotBeCreatedIsReported) {
  testing::TempDir dir;
  Trace trace;
  // OpenFile does not make missing parent directories, and a failed opening leaves the trace
  // disabled.
  EXPECT_FALSE(trace.OpenFile((dir.Path() / "no/such/dir/t").string()));
  EXPECT_FALSE(trace.Enabled());
}

TEST(TraceTest, DashMeansStandardError) {
  Trace trace;
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(trace.OpenFile("-"));
  trace.Line("missing", {"MUM1"});
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "missing MUM1\n");
}

TEST(TraceTest, MemoryAndFileTogetherGetTheSameLines) {
  testing::TempDir dir;
  Trace trace;
  trace.KeepInMemory();
  ASSERT_TRUE(trace.OpenFile((dir.Path() / "t").string()));
  trace.Line("picture", {"QKOPEN.SCR"});
  // The line kept in memory has no line end; the file's copy has one.
  EXPECT_EQ(trace.Lines(), std::vector<std::string>{"picture QKOPEN.SCR"});
  EXPECT_EQ(FileText(dir.Path() / "t"), "picture QKOPEN.SCR\n");
}

}  // namespace
}  // namespace slate::platform
