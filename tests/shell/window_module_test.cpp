// Which window a run opens: the module --window-module names, or SDL2's.
#include <gtest/gtest.h>

#include <string>

#include "platform/machine/window_module.h"
#include "run_slate.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

using testing::ProgramRun;
using testing::RunProgram;
using testing::TempDir;

// Checks the module name rule directly, then through whole runs of the player. The runs show two
// different failures: a well-formed name with no file behind it gives status 1, a malformed one
// status 64.
TEST(WindowModuleTest, ANameIsLettersDigitsHyphensAndUnderscoresAndGivesItsFile) {
  for (const char* name : {"window", "stub", "fb-0", "a_b", "ABC"}) {
    EXPECT_TRUE(platform::IsWindowModuleName(name)) << name;
  }
  // The last name has 33 characters, all of permitted kinds, so its length alone rules it out.
  for (const char* name : {"", "../window", "a/b", "a.so", "a b", "name-longer-than-thirty-two-chars"}) {
    EXPECT_FALSE(platform::IsWindowModuleName(name)) << name;
  }
  // An empty string is refused as a name, yet here it selects the default module's file.
  EXPECT_EQ(platform::WindowModuleFile(""), "slate-window.so");
  EXPECT_EQ(platform::WindowModuleFile("stub"), "slate-stub.so");
}

TEST(WindowModuleTest, AModuleThatIsNotThereIsAWindowThatCannotBeOpened) {
  TempDir work;
  const ProgramRun run = RunProgram(work, {"--window-module", "nosuch", "--no-config"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("the window module slate-nosuch.so is not installed beside the player"), std::string::npos)
      << run.err;
}

TEST(WindowModuleTest, ANameThatCouldLeadOutOfTheModuleFoldersIsABadCommandLine) {
  TempDir work;
  // Even a headless run must refuse the name.
  const ProgramRun run = RunProgram(work, {"--window-module", "../window", "--headless"});
  EXPECT_EQ(run.status, 64) << run.err;
  EXPECT_NE(run.err.find("--window-module: ../window is no module name"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace slate::shell
