// A session run in a window and recorded replays headless with the same trace.
#include <gtest/gtest.h>

#if SLATE_HAVE_SDL

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/runtime.h"
#include "gfx/packed.h"
#include "platform/files/exit.h"
#include "platform/files/script.h"
#include "platform/sdl/sdl_window.h"
#include "sdl_dummy_window.h"
#include "shell/lesson_loop.h"
#include "support/rig.h"

namespace slate::platform::sdl {
namespace {

// A course: two plain pictures and a modal closing window with one hot spot that ends it
// (key Z, on screen at 50,50 to 100,80).
void WriteCourse(const testing::TempDir& course) {
  std::vector<std::uint8_t> raw(gfx::kScreenImageBytes, 0x1B);
  course.Write("QKOPEN.SCR", gfx::PackBytes(raw));
  std::fill(raw.begin(), raw.end(), 0xE4);
  course.Write("QKCREDIT.SCR", gfx::PackBytes(raw));
  course.Write("5x5.fon", std::vector<std::uint8_t>(1792, 0));
  course.Write("QKEXP.DEF",
               "#FRA=1,40,40,280,160,1,3\r\n"
               "#WIN=0,CLOSE,1,20\r\n"
               "#ICO=1,10,10,60,40,0,D,Z\r\n"
               "#END\r\n");
}

struct LiveRun {
  std::vector<std::string> trace;
  std::string recorded;
  std::string heard;  // what a listener to the input heard, as a script without waits
  int status = -1;
};

// A listener to the window's input that writes each event as a script line.
class Heard : public InputListener {
 public:
  void InputTaken(const ScriptEvent& event, std::uint64_t /*now_ms*/) override { lines += FormatScript(Script{event}); }
  std::string lines;
};

// The lines of a script that are no waits.
std::string WithoutWaits(const std::string& script) {
  std::string kept;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("wait ", 0) != 0) kept += line + "\n";
  }
  return kept;
}

// Runs the player in a window on SDL's dummy drivers; `push` puts the learner's input into the
// event queue before the player starts.
LiveRun RunLive(const std::function<void(SdlPlatform&)>& push) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::TempDir course;
  WriteCourse(course);
  LiveRun run;
  Trace trace;
  trace.KeepInMemory();
  WindowOptions options;
  options.record_path = (course.Path() / "session.txt").string();
  options.longest_wait_ms = kTestLongestWaitMs;  // a read with nothing pending returns, as a test needs
  {
    std::string error;
    auto plat = SdlPlatform::Open(options, trace, &error);
    EXPECT_TRUE(plat) << error;
    if (!plat) return run;
    push(*plat);
    Heard heard;
    plat->ListenToInput(&heard);
    CourseDir dir(course.Path());
    Runtime rt(*plat, dir, trace);
    try {
      run.status = shell::RunPlayer(rt, {});
    } catch (const ProgramExit& e) {
      run.status = e.status;
    }
    plat->ListenToInput(nullptr);
    run.heard = heard.lines;
  }
  std::ifstream in(options.record_path);
  std::stringstream text;
  text << in.rdbuf();
  run.recorded = text.str();
  run.trace = trace.Lines();
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
  return run;
}

void PushClick(SdlPlatform& plat, int sx, int sy, Uint8 button = SDL_BUTTON_LEFT) {
  int wx = 0;
  int wy = 0;
  ScreenToWindow(plat.Picture(), sx, sy, &wx, &wy);
  for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = wx;
      e.motion.y = wy;
    } else {
      e.button.button = button;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = wx;
      e.button.y = wy;
    }
    SDL_PushEvent(&e);
  }
}

void PushKey(SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = sym;
  SDL_PushEvent(&e);
}

TEST(SdlReplayTest, RecordedWindowSessionReplaysHeadlessWithTheSameTrace) {
  const LiveRun live = RunLive([](SdlPlatform& plat) {
    PushClick(plat, 5, 5);         // ends the opening wait
    PushKey(SDLK_RETURN);          // ends the credit wait
    PushClick(plat, 200, 150);     // beside the closing window's hot spot: a beep
    PushKey(SDLK_LEFT);            // the keyboard moves the pointer
    PushClick(plat, 60, 60, SDL_BUTTON_RIGHT);  // on the hot spot: it ends the window
  });
  ASSERT_EQ(live.status, 0);
  auto has = [&](const std::string& line) {
    return std::find(live.trace.begin(), live.trace.end(), line) != live.trace.end();
  };
  EXPECT_TRUE(has("picture QKCREDIT.SCR")) << "the opening wait ended";
  EXPECT_TRUE(has("window CLOSE")) << "the credit wait ended";
  EXPECT_EQ(std::count(live.trace.begin(), live.trace.end(), "tone 250 100"), 3) << "the beeps of both clicks";

  testing::Rig rig(live.recorded);
  WriteCourse(rig.course);
  int status = -1;
  try {
    status = shell::RunPlayer(rig.rt, {});
  } catch (const ProgramExit& e) {
    status = e.status;
  }
  EXPECT_EQ(status, 0) << live.recorded;
  EXPECT_EQ(rig.trace.Lines(), live.trace) << live.recorded;
  // The learner record hears of the same events, the pointer put where keys act included.
  EXPECT_EQ(live.heard, WithoutWaits(live.recorded));
  EXPECT_NE(live.heard.find("key LEFT"), std::string::npos) << live.heard;
}

}  // namespace
}  // namespace slate::platform::sdl

#endif
