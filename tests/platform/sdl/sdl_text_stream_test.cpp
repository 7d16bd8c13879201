// The text stream in a window: the player on SDL's dummy drivers writes what the learner sees
// while the lesson waits for the learner, as it does headless.
#include <gtest/gtest.h>

#if SLATE_HAVE_SDL

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/rig.h"

namespace slate::platform::sdl {
namespace {

namespace fs = std::filesystem;

TEST(SdlTextStreamTest, AWindowRunStreamsTheWindowsAndTheChoicesWhileItWaits) {
  testing::TempDir work;
  work.Write("two.script", "key ENTER\nkey ENTER\n");
  const fs::path text = work.Path() / "demo.text";
  const std::string demo = (fs::path(SLATE_SOURCE_DIR) / "demo").string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("XDG_CONFIG_HOME", work.Path().c_str(), 1);
    const std::string script = (work.Path() / "two.script").string();
    ::execl(SLATE_BINARY, SLATE_BINARY, "--no-config", "--mute", "--dir", demo.c_str(), "--script", script.c_str(),
            "--text", text.c_str(), "DEMO", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The first menu is streamed as soon as the player waits on it, long before the run ends.
  std::string streamed;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (streamed.find("choice 3 ") == std::string::npos && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    streamed = testing::ReadText(text);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the window run is still waiting for the learner";
  ::kill(child, SIGTERM);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::string golden = testing::ReadText(fs::path(SLATE_TEST_DATA) / "shell" / "DEMO.text");
  const std::string first_wait = golden.substr(0, golden.find("window AB2A"));
  EXPECT_EQ(streamed.substr(0, first_wait.size()), first_wait);
}

}  // namespace
}  // namespace slate::platform::sdl

#endif
