// A definitions file over a fixed capacity ends the whole player with status 5 and one line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/rig.h"

namespace slate::defs {
namespace {

// Binary mode keeps the bytes as they were written, so line ends compare exactly. A file that
// cannot be opened reads as empty text, and the checks on its contents then fail.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CapacityExitTest, ThePlayerStopsWithStatusFiveAndNamesFileLineAndLimit) {
  testing::TempDir dir;
  std::string shared;
  for (int i = 0; i < 246; ++i) shared += "#WIN=0,W" + std::to_string(i) + ",1\r\n";
  dir.Write("QKEXP.DEF", shared);
  dir.Write("s.txt", "key ENTER\nkey ENTER\nkey ENTER\n");
  const std::filesystem::path root = dir.Path();
  const std::string command = std::string(SLATE_BINARY) + " --headless --dir '" + root.string() + "' --script '" +
                              (root / "s.txt").string() + "' --trace '" + (root / "trace.txt").string() +
                              "' 2> '" + (root / "err.txt").string() + "'";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit code. WEXITSTATUS has a meaning only after
  // WIFEXITED has held, hence the ASSERT.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 5);
  EXPECT_NE(ReadFile(root / "err.txt").find("QKEXP.DEF: line 246: too many windows (limit 245)\n"), std::string::npos)
      << ReadFile(root / "err.txt");
  const std::string trace = ReadFile(root / "trace.txt");
  // "exit 5\n" is seven characters long. Without the size test a shorter trace would make the
  // unsigned subtraction wrap, and substr would throw instead of the check failing.
  EXPECT_EQ(trace.substr(trace.size() >= 7 ? trace.size() - 7 : 0), "exit 5\n") << trace;
}

// A lesson file of a gigabyte (a sparse one costs no disk) is refused before it is read, as a
// capacity is, instead of being held whole in memory.
TEST(CapacityExitTest, ACourseFileLargerThanThePlayerReadsStopsItWithStatusFive) {
  testing::TempDir dir;
  dir.Write("QKEXP.DEF", "#WIN=0,CLOSE,1\r\n#END\r\n");
  dir.Write("DEMO.DEF", "");
  // resize_file needs a file that exists, so an empty one is written first. 1 << 30 is the
  // 1073741824 bytes named in the message below.
  std::filesystem::resize_file(dir.Path() / "DEMO.DEF", std::uintmax_t{1} << 30);
  dir.Write("s.txt", "key ENTER\nkey ENTER\n");
  const std::filesystem::path root = dir.Path();
  const std::string command = "cd '" + root.string() + "' && '" + SLATE_BINARY +
                              "' --headless --dir . --script s.txt --trace trace.txt DEMO 2> err.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 5);
  const std::string err = ReadFile(root / "err.txt");
  EXPECT_NE(err.find("DEMO.DEF: is 1073741824 bytes, more than the 8388608 bytes the player reads of a course file\n"),
            std::string::npos)
      << err;
  const std::string trace = ReadFile(root / "trace.txt");
  EXPECT_EQ(trace.find("lesson "), std::string::npos) << trace;
  EXPECT_EQ(trace.substr(trace.size() >= 7 ? trace.size() - 7 : 0), "exit 5\n") << trace;
}

}  // namespace
}  // namespace slate::defs
