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

// Reads in binary so that line ends are compared exactly as the player wrote them. A file that
// cannot be opened gives an empty string, which then fails the expectations below.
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
  // std::system returns a wait status, whose exit code means something only after a normal exit,
  // so this must hold before WEXITSTATUS is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 5);
  EXPECT_NE(ReadFile(root / "err.txt").find("QKEXP.DEF: line 246: too many windows (limit 245)\n"), std::string::npos)
      << ReadFile(root / "err.txt");
  const std::string trace = ReadFile(root / "trace.txt");
  // "exit 5\n" is seven characters long. A shorter trace is compared whole, since subtracting 7
  // from its unsigned size would wrap round.
  EXPECT_EQ(trace.substr(trace.size() >= 7 ? trace.size() - 7 : 0), "exit 5\n") << trace;
}

}  // namespace
}  // namespace slate::defs
