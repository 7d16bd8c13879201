// Input that runs away: a script too large for the memory there is ends with the documented
// status and its line, never with an abort.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "run_slate.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

using testing::ReadText;
using testing::TempDir;

TEST(RunawayInputTest, AScriptThatDoesNotFitInMemoryEndsWithStatus203AndItsLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit of this test leaves";
#else
  TempDir work;
  work.Write("course/QKEXP.DEF", "#WIN=0,CLOSE,1\n#END\n");
  {
    // Seven million key lines: 42 MB of script, within its bound, and more events than the
    // 100 MB of address space below can hold.
    std::ofstream script(work.Path() / "huge.script", std::ios::binary);
    const std::string block = [] {
      std::string b;
      for (int i = 0; i < 1000; ++i) b += "key A\n";
      return b;
    }();
    for (int i = 0; i < 7000; ++i) script << block;
  }
  const std::string cmd = "cd '" + work.Path().string() + "' && ( ulimit -v 100000; exec '" + SLATE_BINARY +
                          "' --headless --dir course --script huge.script --trace run.trace ) > out.txt 2> err.txt";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by a signal";
  EXPECT_EQ(WEXITSTATUS(raw), 203);
  EXPECT_EQ(ReadText(work.Path() / "err.txt"), "slate: out of memory\n");
  EXPECT_EQ(ReadText(work.Path() / "run.trace"), "exit 203\n");
#endif
}

}  // namespace
}  // namespace slate::shell
