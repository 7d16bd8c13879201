// The window backend at rest: a pointer read sleeps until input or a deadline, the speaker's
// device is open only around tones, and the backend is a module the player loads for a window.
#include <gtest/gtest.h>

#if SLATE_HAVE_SDL

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/script.h"
#include "platform/sdl/sdl_window.h"
#include "sdl_dummy_window.h"
#include "support/rig.h"

namespace slate::platform::sdl {
namespace {

using Window = DummyWindow;

TEST(SdlRestTest, SpeakerIsOpenFromAToneHeardUntilTheSilenceAfterIt) {
  WindowOptions options;
  options.audio_linger_ms = 0;  // closed at the first read after a tone
  Window w(options);
  ASSERT_TRUE(w.plat);
  w.Read();
  EXPECT_FALSE(w.plat->AudioOpen()) << "a pointer read opens nothing";
  w.plat->ToneOn(1000);
  EXPECT_TRUE(w.plat->AudioOpen()) << "a tone opens the device";
  w.Read();
  EXPECT_TRUE(w.plat->AudioOpen()) << "kept while the tone sounds";
  w.plat->ToneOff();
  w.Read();
  EXPECT_FALSE(w.plat->AudioOpen()) << "closed after the silence";
  w.plat->ToneGlide(400, 800, 1);
  EXPECT_TRUE(w.plat->AudioOpen()) << "opened again for the next tone";
  std::vector<std::int16_t> samples(480);
  w.plat->FillAudio(samples);
  EXPECT_NE(std::count(samples.begin(), samples.end(), 0), 480) << "and it sounds";

  w.PushKey(SDLK_m, KMOD_LCTRL);
  w.Read();
  EXPECT_FALSE(w.plat->AudioOpen()) << "muting closes the device at once";
  w.plat->ToneOn(250);
  EXPECT_FALSE(w.plat->AudioOpen()) << "a tone while muted opens nothing";
  w.plat->ToneOff();

  WindowOptions mute;
  mute.mute = true;
  Window quiet(mute);
  ASSERT_TRUE(quiet.plat);
  quiet.plat->ToneOn(1000);
  quiet.plat->ToneGlide(400, 800, 1);
  EXPECT_FALSE(quiet.plat->AudioOpen()) << "--mute never opens the device";
}

TEST(SdlRestTest, ReadWithNothingPendingSleepsUntilInputComes) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Trace trace;
  std::string error;
  auto plat = SdlPlatform::Open(WindowOptions{}, trace, &error);  // no longest wait
  ASSERT_TRUE(plat) << error;
  plat->BeginPointerRead();  // the window's own events
  std::thread learner([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "K");
    SDL_PushEvent(&e);
  });
  plat->BeginPointerRead();
  learner.join();
  while (!plat->KeyWaiting()) plat->BeginPointerRead();  // an event of the window may come first
  EXPECT_EQ(plat->ReadKey(), 'K');
  plat.reset();
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlRestTest, ReadSleepsThroughAScriptWaitAndTakesTheEventAfterIt) {
  std::string error;
  auto script = ParseScript("wait 120\nkey H\n", &error);
  ASSERT_TRUE(script) << error;
  WindowOptions options;
  options.script = *script;
  options.longest_wait_ms = 100000;  // only the script's deadline can end the read's sleep
  Window w(options);
  ASSERT_TRUE(w.plat);
  // The window's own events (shown, exposed) may end a read or two; the wait's end ends the one
  // that sleeps, well before its longest wait.
  int reads = 0;
  while (!w.plat->KeyWaiting() && reads < 10) {
    w.Read();
    ++reads;
  }
  EXPECT_LT(reads, 10);
  EXPECT_EQ(w.Keys(), (std::vector<int>{'H'}));
}

TEST(SdlRestTest, PlayerWithoutItsWindowModuleSaysSoInOneLineAndEndsWithStatusOne) {
  testing::TempDir lone;
  const std::filesystem::path program = lone.Path() / "slate";
  std::filesystem::copy_file(SLATE_BINARY, program);
  const std::string out = (lone.Path() / "err.txt").string();
  const std::string trace_file = (lone.Path() / "trace.txt").string();
  const std::string command = "'" + program.string() + "' --no-config --dir / --trace '" + trace_file + "' 2>'" + out + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream err(out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(err, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("window module"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("--headless"), std::string::npos) << lines[0];
  std::ifstream trace(trace_file);
  std::string last;
  std::getline(trace, last);
  EXPECT_EQ(last, "exit 1");
  // Headless it needs no module.
  const std::string headless = "'" + program.string() + "' --headless --no-config --dir / --version >/dev/null";
  EXPECT_EQ(std::system(headless.c_str()), 0);
}

}  // namespace
}  // namespace slate::platform::sdl

#else

TEST(SdlRestTest, NeedsAPlayerBuiltWithWindowSupport) { GTEST_SKIP() << "built without SDL2"; }

#endif
