// The window backend without a display: SDL's dummy video driver, events pushed into its queue.
#include <gtest/gtest.h>

#if SLATE_HAVE_SDL

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/files/exit.h"
#include "platform/files/png.h"
#include "platform/files/script.h"
#include "platform/sdl/sdl_window.h"
#include "sdl_dummy_window.h"
#include "support/display_pixels.h"

namespace slate::platform::sdl {
namespace {

using Window = DummyWindow;

// Writes straight into display memory, so the window surface shows the pixel only after a Present,
// Read or PauseMs.
constexpr auto SetPixel = testing::SetDisplayPixel;

TEST(SdlWindowTest, OpensAWindowOfTheScaledScreen) {
  struct Case {
    int scale;
    bool aspect;
    int w, h;
  };
  // With aspect on, the 200 lines count as 240 before scaling, so scale 2 gives 640x480. Scale 0
  // opens as scale 1, and scale 4 would need 1280x800, so the window falls back to 3, which is
  // 960x600.
  for (const Case& c : {Case{3, false, 960, 600}, Case{1, false, 320, 200}, Case{2, true, 640, 480},
                        Case{0, false, 320, 200},
                        Case{4, false, 960, 600}}) {  // the dummy desktop is 1024x768: 4 would not fit
    WindowOptions options;
    options.scale = c.scale;
    options.aspect = c.aspect;
    Window w(options);
    ASSERT_TRUE(w.plat);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(w.plat->Window(), &width, &height);
    EXPECT_EQ(width, c.w) << "scale " << c.scale;
    EXPECT_EQ(height, c.h) << "scale " << c.scale;
    // A scale that did not fit is said in the window too.
    const std::string title = SDL_GetWindowTitle(w.plat->Window());
    // Both sides are truth values: the title must be the plain one in each case but 4. Scale 0 is
    // raised to 1 without a word in the title.
    EXPECT_EQ(title == "Slate", c.scale != 4) << title;
  }
}

// Sets or clears environment variables for the life of the object.
class Environment {
 public:
  // A null value clears the variable. The old value is saved before the change, since the
  // destructor has nothing else to restore from.
  void Set(const char* name, const char* value) {
    Remember(name);
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Undoes the changes newest first. If a name was set twice, the later entry holds the value from
  // the first Set and the earlier entry the original, so only the reverse order ends with the
  // original.
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  // Copies the old value, because a later setenv or unsetenv may invalidate the pointer getenv
  // returned. An unset variable is kept as nullopt, apart from one that was set but empty.
  void Remember(const char* name) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(SdlWindowTest, WithoutADisplayOpensNothingAndSuggestsHeadless) {
  struct Case {
    const char* driver;
    const char* display;
    const char* want;
  };
  std::vector<Case> cases = {{"nosuchdriver", nullptr, "cannot open a window"}};
  std::error_code ec;
  // SDL can drive a screen through /dev/dri without X or Wayland, so the case that names no driver
  // is only tried where that directory is absent. The error_code overload keeps a failed lookup
  // from throwing.
  if (!std::filesystem::exists("/dev/dri", ec)) cases.push_back({nullptr, nullptr, "no display"});
  for (const Case& c : cases) {
    // Declared before the trace and the platform, so it is destroyed after them and each case
    // starts from the environment the test program was given.
    Environment env;
    env.Set("SDL_VIDEODRIVER", c.driver);
    env.Set("DISPLAY", c.display);
    env.Set("WAYLAND_DISPLAY", nullptr);
    Trace trace;
    std::string error;
    auto plat = CreateWindowPlatform(WindowOptions{}, trace, &error);
    EXPECT_EQ(plat, nullptr) << c.want;
    EXPECT_NE(error.find(c.want), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(SdlWindowTest, PlayerWithoutADisplaySaysSoInOneLineAndEndsWithStatusOne) {
  const std::string out = (std::filesystem::temp_directory_path() / ("slate-nodisplay-" + std::to_string(getpid()))).string();
  // The shell sends only the error output to the file, and the single quotes keep paths with
  // spaces whole. The process id in the name keeps test programs that run side by side out of each
  // other's files.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=nosuchdriver '" +
                              std::string(SLATE_BINARY) + "' --dir / --trace '" + out + ".trace' 2>'" + out + "'";
  const int status = std::system(command.c_str());
  // system returns a wait status, not an exit code, so it has to be known that the command exited
  // before WEXITSTATUS means anything.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream err(out);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(err, line)) lines.push_back(line);
  // Fatal on a mismatch, because the next check indexes the first line.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("--headless"), std::string::npos) << lines[0];
  std::ifstream trace(out + ".trace");
  // Only the first trace line is read, so this also requires that nothing was traced ahead of the
  // exit.
  std::getline(trace, line);
  EXPECT_EQ(line, "exit 1");
  std::filesystem::remove(out);
  std::filesystem::remove(out + ".trace");
}

TEST(SdlWindowTest, AltEnterAndTheOptionToggleFullscreen) {
  Window w;
  ASSERT_TRUE(w.plat);
  // The desktop fullscreen constant has more than one bit, among them the plain fullscreen bit, so
  // the test against zero is true for either kind of fullscreen.
  auto fullscreen = [&] { return (SDL_GetWindowFlags(w.plat->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
  EXPECT_FALSE(fullscreen());
  w.PushKey(SDLK_RETURN, KMOD_LALT);
  w.Read();
  EXPECT_TRUE(fullscreen());
  EXPECT_TRUE(w.Keys().empty()) << "Alt+Enter is no Enter for the player";
  // The way back uses the other Enter and the other Alt, so both keys and both modifiers are
  // covered by one round trip.
  w.PushKey(SDLK_KP_ENTER, KMOD_RALT);
  w.Read();
  EXPECT_FALSE(fullscreen());

  WindowOptions options;
  options.fullscreen = true;
  Window full(options);
  ASSERT_TRUE(full.plat);
  EXPECT_TRUE((SDL_GetWindowFlags(full.plat->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

// Fills the screen with a pattern whose steps, 7 across and 5 down, do not line up with the four
// pixels of a byte, so a shifted pixel or line gives a wrong colour. At scale 2, window x 30 on
// the top line is screen x 15, and 15 / 7 = 2 is the value expected there.
TEST(SdlWindowTest, PresentedFrameReadsBackFromTheWindowSurface) {
  WindowOptions options;
  options.scale = 2;
  Window w(options);
  ASSERT_TRUE(w.plat);
  auto vram = w.plat->DisplayMemory();
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) SetPixel(vram, x, y, (x / 7 + y / 5) % 4);
  }
  w.plat->Present();
  // A step of 3 over doubled pixels lands on both the first and the second half of them, in both
  // directions.
  for (int wy = 0; wy < 400; wy += 3) {
    for (int wx = 0; wx < 640; wx += 3) {
      const int v = (wx / 2 / 7 + wy / 2 / 5) % 4;
      ASSERT_EQ(w.SurfaceRgb(wx, wy), PixelRgb(v, 0)) << wx << "," << wy;
    }
  }
  // The background colour shows in pixels of value 0; the others keep theirs.
  w.plat->SetBackgroundColour(1);
  w.plat->Present();
  // Window 0,0 is screen 0,0 with value 0, which takes the new background. Window x 14 is screen x
  // 7, where 7 / 7 = 1 gives value 1 and its colour stays.
  EXPECT_EQ(w.SurfaceRgb(0, 0), 0x0000AAu);
  EXPECT_EQ(w.SurfaceRgb(14, 0), 0x55FFFFu);
}

TEST(SdlWindowTest, PresentsOnlyWhatChangedAndAtTheLatestAtTheNextReadOrPause) {
  Window w;
  ASSERT_TRUE(w.plat);
  w.Read();  // the window's own events (shown, exposed) draw it whole once
  w.plat->Present();
  // The later counts are compared with this one, so the test does not depend on how many times the
  // window was drawn while it opened.
  const auto after_first = w.plat->PresentCount();
  w.plat->Present();
  w.Read();
  w.plat->PauseMs(1);
  EXPECT_EQ(w.plat->PresentCount(), after_first) << "nothing changed, nothing drawn";

  SetPixel(w.plat->DisplayMemory(), 100, 199, 3);
  w.Read();
  EXPECT_EQ(w.plat->PresentCount(), after_first + 1);
  // Screen pixel 100,199 covers window pixels 300 to 302 across and 597 to 599 down, so this is
  // its top-left corner.
  EXPECT_EQ(w.SurfaceRgb(300, 597), 0xFFFFFFu) << "the last line at scale 3";

  SetPixel(w.plat->DisplayMemory(), 0, 0, 2);
  w.plat->PauseMs(1);
  EXPECT_EQ(w.plat->PresentCount(), after_first + 2);
  EXPECT_EQ(w.SurfaceRgb(1, 1), 0xFF55FFu);
  EXPECT_EQ(w.SurfaceRgb(300, 597), 0xFFFFFFu) << "a partial redraw keeps the rest";

  // Bytes between the two halves of display memory are not on the screen.
  w.plat->DisplayMemory()[8100] = 0xFF;
  // Each half holds 100 lines of 80 bytes, 8000 in all, and the second starts at 8192. Byte 8100
  // lies in the gap between them, so changing it must not cost a redraw.
  w.plat->Present();
  EXPECT_EQ(w.plat->PresentCount(), after_first + 2);
}

// A key without a character arrives as two codes, 0 and then its scan code; an empty list means
// the player gets nothing. Letters and digits are left to SDL's text events, since taking the key
// event as well would enter them twice.
TEST(SdlWindowTest, ArrowsEnterAndPrintableKeysArriveAsTheKeyboardBufferHasThem) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {SDLK_UP, KMOD_NONE, {0, 0x48}},     {SDLK_LEFT, KMOD_NONE, {0, 0x4B}},
      {SDLK_DOWN, KMOD_NONE, {0, 0x50}},   {SDLK_RIGHT, KMOD_NONE, {0, 0x4D}},
      {SDLK_KP_8, KMOD_NONE, {0, 0x48}},   {SDLK_KP_8, KMOD_NUM, {}},  // with Num Lock it is typed text
      {SDLK_RETURN, KMOD_NONE, {13}},      {SDLK_KP_ENTER, KMOD_NONE, {13}},
      {SDLK_ESCAPE, KMOD_NONE, {27}},      {SDLK_F5, KMOD_NONE, {}},
      {SDLK_TAB, KMOD_NONE, {9}},          {SDLK_TAB, KMOD_LSHIFT, {0, 0x0F}},  // Shift+Tab: back
      {SDLK_F1, KMOD_NONE, {0, 0x3B}},     {SDLK_BACKSPACE, KMOD_NONE, {8}},  // the help; a typed path's
      {SDLK_a, KMOD_NONE, {}},  // letters come as text
      {SDLK_x, KMOD_LCTRL, {}},
  };
  // One window serves all the cases, so a code left over from one key would show up in the next
  // comparison.
  Window w;
  ASSERT_TRUE(w.plat);
  for (const Case& c : cases) {
    w.PushKey(c.sym, c.mod);
    w.Read();
    EXPECT_EQ(w.Keys(), c.codes) << SDL_GetKeyName(c.sym);
  }
  struct Text {
    const char* text;
    std::vector<int> codes;
  };
  // The two-byte UTF-8 character is outside ASCII and is dropped whole, not passed on as two
  // codes. A carriage return sent as text is dropped too, as Enter already arrives as a key.
  for (const Text& t : {Text{"H", {'H'}}, Text{"z", {'z'}}, Text{"7", {'7'}}, Text{" ", {' '}},
                        Text{"\xD7\x90", {}}, Text{"\r", {}}}) {
    w.PushText(t.text);
    w.Read();
    EXPECT_EQ(w.Keys(), t.codes) << t.text;
  }
}

// Queues everything first and then reads step by step. The arrow's two codes come in one read, the
// text "ab" is split over two, and a click takes two reads, down and up, before the Enter behind
// it gets its turn.
TEST(SdlWindowTest, EachPointerReadTakesOneKeyOrClick) {
  Window w;
  ASSERT_TRUE(w.plat);
  w.PushKey(SDLK_UP);
  w.PushText("ab");
  w.PushMouse(SDL_MOUSEBUTTONDOWN, 50, 60);
  w.PushMouse(SDL_MOUSEBUTTONUP, 50, 60);
  w.PushKey(SDLK_RETURN);
  w.Read();
  EXPECT_EQ(w.Keys(), (std::vector<int>{0, 0x48}));
  w.Read();
  EXPECT_EQ(w.Keys(), (std::vector<int>{'a'}));
  w.Read();
  EXPECT_EQ(w.Keys(), (std::vector<int>{'b'}));
  EXPECT_EQ(w.Read().buttons, 1);
  EXPECT_EQ(w.Read().buttons, 0);
  EXPECT_TRUE(w.Keys().empty()) << "the click's second read takes nothing else";
  w.Read();
  EXPECT_EQ(w.Keys(), (std::vector<int>{13}));
}

// Mouse units are half a screen pixel across and a whole one down, so a press at 100,50 reads as
// 200,50. The read that reports the release still gives the place of the press; only the read
// after it gives 400,150, where the pointer went.
TEST(SdlWindowTest, PressAndReleaseBetweenTwoReadsIsReportedOnce) {
  Window w;
  ASSERT_TRUE(w.plat);
  w.PushMouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  w.PushMouse(SDL_MOUSEMOTION, 200, 150);
  w.PushMouse(SDL_MOUSEBUTTONUP, 200, 150);
  MouseState down = w.Read();
  EXPECT_EQ(down.buttons, 1);
  EXPECT_EQ(down.x, 200) << "where it was pressed, in mouse units";
  EXPECT_EQ(down.y, 50);
  MouseState up = w.Read();
  EXPECT_EQ(up.buttons, 0);
  EXPECT_EQ(up.x, 200);
  MouseState after = w.Read();
  EXPECT_EQ(after.buttons, 0) << "reported once";
  EXPECT_EQ(after.x, 400) << "then the pointer is where it went";
  EXPECT_EQ(after.y, 150);

  // Two quick clicks are two presses; the right button reads as bit 1.
  w.PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  w.PushMouse(SDL_MOUSEBUTTONUP, 10, 10);
  w.PushMouse(SDL_MOUSEBUTTONDOWN, 319, 199, SDL_BUTTON_RIGHT);
  w.PushMouse(SDL_MOUSEBUTTONUP, 319, 199, SDL_BUTTON_RIGHT);
  EXPECT_EQ(w.Read().buttons, 1);
  EXPECT_EQ(w.Read().buttons, 0);
  MouseState right = w.Read();
  EXPECT_EQ(right.buttons, 2);
  // The last column, 319, doubles to 638, so a mouse event on the screen gives an even x.
  EXPECT_EQ(right.x, 638);
  EXPECT_EQ(right.y, 199);
  EXPECT_EQ(w.Read().buttons, 0);

  // A held button is one press: the next reads report it up.
  w.PushMouse(SDL_MOUSEBUTTONDOWN, 30, 30);
  EXPECT_EQ(w.Read().buttons, 1);
  EXPECT_EQ(w.Read().buttons, 0);
  EXPECT_EQ(w.Read().buttons, 0);
}

// With aspect on at scale 1 the window is 320x240, so window y is multiplied by 200 / 240: 239
// becomes 199, and 7 becomes 5 after rounding down. The position 400,300 lies outside the picture
// and is held at its last pixel, 638,199.
TEST(SdlWindowTest, PointerFollowsTheMouseInScreenUnitsAndIgnoresOtherButtons) {
  WindowOptions options;
  options.scale = 1;
  options.aspect = true;
  Window w(options);
  ASSERT_TRUE(w.plat);
  struct Case {
    int wx, wy;
    int x_units, y;
  };
  for (const Case& c : {Case{0, 0, 0, 0}, Case{319, 239, 638, 199}, Case{160, 120, 320, 100},
                        Case{5, 7, 10, 5}, Case{400, 300, 638, 199}}) {
    w.PushMouseAt(SDL_MOUSEMOTION, c.wx, c.wy);
    MouseState m = w.Read();
    EXPECT_EQ(m.x, c.x_units) << c.wx << "," << c.wy;
    EXPECT_EQ(m.y, c.y) << c.wx << "," << c.wy;
    EXPECT_EQ(m.buttons, 0);
  }
  w.PushMouse(SDL_MOUSEBUTTONDOWN, 40, 40, SDL_BUTTON_MIDDLE);
  EXPECT_EQ(w.Read().buttons, 0);
  // The second read shows that the middle button was not merely held back for later.
  EXPECT_EQ(w.Read().buttons, 0);
}

TEST(SdlWindowTest, PressesOnTheBordersAroundThePictureAreNotClicks) {
  Window w;
  ASSERT_TRUE(w.plat);
  SDL_SetWindowSize(w.plat->Window(), 1100, 700);
  // The picture stays 960x600 at scale 3, which leaves 140 columns and 100 lines of the window: 70
  // on each side and 50 above and below.
  const PictureRect r = w.plat->Picture();
  ASSERT_EQ(r.x, 70);
  ASSERT_EQ(r.y, 50);
  // The picture is centred with black borders.
  SetPixel(w.plat->DisplayMemory(), 0, 0, 3);
  w.Read();
  EXPECT_EQ(w.SurfaceRgb(70, 50), 0xFFFFFFu);
  EXPECT_EQ(w.SurfaceRgb(69, 50), 0u);
  EXPECT_EQ(w.SurfaceRgb(70, 49), 0u);
  EXPECT_EQ(w.SurfaceRgb(1099, 699), 0u);
  // This press is left of column 70, so it is dropped. The next one, on the picture's first pixel,
  // must be the only click: one read down at 0,0, one read up, and another that finds nothing
  // queued.
  w.PushMouseAt(SDL_MOUSEBUTTONDOWN, 10, 300);
  w.PushMouseAt(SDL_MOUSEBUTTONDOWN, 70, 50);
  MouseState m = w.Read();
  EXPECT_EQ(m.buttons, 1);
  EXPECT_EQ(m.x, 0);
  EXPECT_EQ(m.y, 0);
  EXPECT_EQ(w.Read().buttons, 0);
  EXPECT_EQ(w.Read().buttons, 0);
}

// Positions are given in mouse units and are not rounded to whole screen pixels, so the odd 301
// comes back as it was. Values outside the screen are held to 0 to 639 across and 0 to 199 down.
TEST(SdlWindowTest, MoveToPutsThePointerOnTheScreen) {
  Window w;
  ASSERT_TRUE(w.plat);
  w.plat->MouseMoveTo(301, 40);
  EXPECT_EQ(w.Read().x, 301);
  w.plat->MouseMoveTo(5000, -3);
  MouseState m = w.Read();
  EXPECT_EQ(m.x, 639);
  EXPECT_EQ(m.y, 0);
}

TEST(SdlWindowTest, WithoutAMouseResetSaysSoAndMouseEventsDoNothing) {
  WindowOptions options;
  options.no_mouse = true;
  Window w(options);
  ASSERT_TRUE(w.plat);
  EXPECT_FALSE(w.plat->MouseReset());
  w.PushMouse(SDL_MOUSEBUTTONDOWN, 40, 40);
  w.PushKey(SDLK_RETURN);
  EXPECT_EQ(w.Read().buttons, 0);
  // Had the press been queued, it would have used up this read and the Enter would still be
  // waiting.
  EXPECT_EQ(w.Keys(), (std::vector<int>{13})) << "the press was not taken as input";

  Window with_mouse;
  ASSERT_TRUE(with_mouse.plat);
  EXPECT_TRUE(with_mouse.plat->MouseReset());
}

TEST(SdlWindowTest, ClosingTheWindowOrCtrlQEndsTheProgramWithStatusZero) {
  // Each way of closing gets a window of its own, since the exception leaves the window in the
  // middle of a read. A Read that returns normally is itself the failure.
  auto expect_exit = [](const std::function<void(Window&)>& push, const char* what) {
    Window w;
    ASSERT_TRUE(w.plat);
    push(w);
    try {
      w.Read();
      ADD_FAILURE() << what << " did not end the program";
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.status, 0) << what;
      EXPECT_TRUE(e.message.empty()) << what;
    }
  };
  expect_exit([](Window& w) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    w.Push(e);
  }, "quit");
  expect_exit([](Window& w) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    // The close event carries the id of the window under test, as a real one would.
    e.window.windowID = w.window_id;
    w.Push(e);
  }, "close");
  expect_exit([](Window& w) { w.PushKey(SDLK_q, KMOD_LCTRL); }, "Ctrl+Q");
  // On a layout without Latin letters the key in the place of Q does it.
  expect_exit([](Window& w) { w.PushKey(0x5E7, KMOD_RCTRL, SDL_SCANCODE_Q); }, "Ctrl+Q by place");

  // A pause notices it too.
  Window w;
  ASSERT_TRUE(w.plat);
  SDL_Event e{};
  e.type = SDL_QUIT;
  w.Push(e);
  EXPECT_THROW(w.plat->PauseMs(50), ProgramExit);
}

TEST(SdlWindowTest, TitleNamesTheLessonAndCtrlMMutesTheSpeaker) {
  Window w;
  ASSERT_TRUE(w.plat);
  w.plat->SetTitle("DEMO");
  EXPECT_STREQ(SDL_GetWindowTitle(w.plat->Window()), "Slate - DEMO");
  EXPECT_FALSE(w.plat->Muted());

  w.plat->ToneOn(1000);
  std::vector<std::int16_t> samples(480);
  // The test asks for the samples itself, so it checks the sound without a device playing it. One
  // sample other than zero is enough to count as a tone.
  w.plat->FillAudio(samples);
  EXPECT_NE(std::count(samples.begin(), samples.end(), 0), 480) << "a tone sounds";

  w.PushKey(SDLK_m, KMOD_LCTRL);
  w.Read();
  EXPECT_TRUE(w.plat->Muted());
  EXPECT_STREQ(SDL_GetWindowTitle(w.plat->Window()), "Slate - DEMO (muted)");
  EXPECT_TRUE(w.Keys().empty()) << "Ctrl+M is no key for the player";
  // The tone switched on above has not been switched off, so the silence here can only come from
  // muting.
  w.plat->FillAudio(samples);
  EXPECT_EQ(std::count(samples.begin(), samples.end(), 0), 480) << "muted";

  w.PushKey(SDLK_m, KMOD_LCTRL);
  w.Read();
  EXPECT_FALSE(w.plat->Muted());
  // Switched off after the sound is unmuted, so that the silence checked next is the work of
  // ToneOff and not of muting.
  w.plat->ToneOff();
  w.plat->FillAudio(samples);
  EXPECT_EQ(std::count(samples.begin(), samples.end(), 0), 480) << "off";

  WindowOptions options;
  options.mute = true;
  Window quiet(options);
  ASSERT_TRUE(quiet.plat);
  EXPECT_TRUE(quiet.plat->Muted());
  quiet.plat->ToneOn(1000);
  quiet.plat->FillAudio(samples);
  EXPECT_EQ(std::count(samples.begin(), samples.end(), 0), 480) << "--mute";
}

TEST(SdlWindowTest, F12SavesTheScreenInTheCurrentDirectory) {
  const auto dir = std::filesystem::temp_directory_path() / ("slate-f12-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto old = std::filesystem::current_path();
  // The pictures go to the current directory, so the test moves into an empty one of its own and
  // counts the files there afterwards.
  std::filesystem::current_path(dir);
  {
    Window w;
    ASSERT_TRUE(w.plat);
    SetPixel(w.plat->DisplayMemory(), 3, 4, 2);
    w.PushKey(SDLK_F12);
    w.PushKey(SDLK_F12);
    // One read handles both presses, unlike keys for the player, which come one to a read. The two
    // pictures are taken almost at once and still need different names.
    w.Read();
    EXPECT_TRUE(w.Keys().empty());
  }
  std::filesystem::current_path(old);
  std::vector<std::filesystem::path> shots;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) shots.push_back(entry.path());
  ASSERT_EQ(shots.size(), 2u) << "two presses, two files";
  for (const auto& shot : shots) {
    EXPECT_EQ(shot.filename().string().rfind("slate-", 0), 0u) << shot;
    EXPECT_EQ(shot.extension(), ".png");
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
    ASSERT_TRUE(ReadPngRgb(shot.string(), &width, &height, &rgb));
    // The picture is saved at one image pixel for each screen pixel, 320 to a line, so this index
    // is the pixel at 3,4 that was set to value 2.
    EXPECT_EQ(rgb[4 * 320 + 3], 0xFF55FFu);
  }
  std::filesystem::remove_all(dir);
}

// Reads the script step by step: the click takes two reads, the arrow one, and the long wait then
// holds back the Enter. The typed q must not turn up in any of them.
TEST(SdlWindowTest, ScriptPlaysFirstThenLiveInputTakesOver) {
  std::string error;
  auto script = ParseScript("click 10 20\nkey UP\nwait 100000\nkey ENTER\n", &error);
  ASSERT_TRUE(script) << error;
  WindowOptions options;
  options.script = *script;
  Window w(options);
  ASSERT_TRUE(w.plat);
  w.PushText("q");  // while the script plays, live input is left out
  MouseState m = w.Read();
  EXPECT_EQ(m.buttons, 1);
  EXPECT_EQ(m.x, 20);
  EXPECT_EQ(m.y, 20);
  EXPECT_EQ(w.Read().buttons, 0);
  w.Read();
  EXPECT_EQ(w.Keys(), (std::vector<int>{0, 0x48}));
  w.Read();
  EXPECT_TRUE(w.Keys().empty()) << "held by the wait, which is real time";

  WindowOptions short_options;
  auto short_script = ParseScript("key H\n", &error);
  short_options.script = *short_script;
  Window s(short_options);
  ASSERT_TRUE(s.plat);
  s.Read();
  EXPECT_EQ(s.Keys(), (std::vector<int>{'H'}));
  // Typed only after the read that used up the one-line script, so it counts as live input and is
  // not left out like the q above.
  s.PushText("Z");
  s.Read();
  EXPECT_EQ(s.Keys(), (std::vector<int>{'Z'})) << "live input after the script";
}

// Hears the end of a replay.
class ReplayEnd : public InputListener {
 public:
  void InputTaken(const ScriptEvent& /*event*/, std::uint64_t /*now_ms*/) override {}
  // Counts instead of setting a flag, so that a test can tell one end from two.
  void ReplayEnded(std::uint64_t /*now_ms*/) override { ++ended; }
  int ended = 0;
};

// The script waits for 120 seconds in all and the loop asks for a pause of 200 ms in each round,
// yet the whole must finish in under 10 seconds of real time.
TEST(SdlWindowTest, AReplayTakesNoRealTimeAndShowsNothingUntilItEnds) {
  std::string error;
  auto replay = ParseScript("wait 60000\nclick 10 20\nwait 60000\nkey H\n", &error);
  ASSERT_TRUE(replay) << error;
  Window w;
  ASSERT_TRUE(w.plat);
  ReplayEnd listener;
  w.plat->ListenToInput(&listener);
  w.Read();  // the window's own events draw it whole once
  const auto presents = w.plat->PresentCount();
  w.plat->Replay(*replay);
  // The learner's key, typed while the replay plays, comes after it.
  w.PushText("q");
  const auto start = std::chrono::steady_clock::now();
  std::vector<int> keys;
  auto shown_during = presents;
  // The limit on the reads makes a replay that does not end fail the checks below instead of
  // hanging the test.
  for (int reads = 0; listener.ended == 0 && reads < 1000000; ++reads) {
    // Taken before the round's read, so the last value is the count just before the read that ends
    // the replay. The one redraw that read makes is therefore not in it and is checked apart.
    shown_during = w.plat->PresentCount();
    // As the player does: it draws, pauses and sounds between its reads.
    SetPixel(w.plat->DisplayMemory(), reads % kScreenWidth, 0, 3);
    w.plat->PauseMs(200);
    w.plat->ToneOn(440);
    w.Read();
    for (const int k : w.Keys()) keys.push_back(k);
  }
  EXPECT_EQ(listener.ended, 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(shown_during, presents) << "a replay shows nothing of itself";
  EXPECT_EQ(w.plat->PresentCount(), presents + 1) << "the read that ends it shows where it came to";
  // The first round set screen pixel 0,0 to white, so the redraw at the end shows what was drawn
  // while nothing was presented.
  EXPECT_EQ(w.SurfaceRgb(0, 0), 0xFFFFFFu);
  // The learner's key may need a read of its own after the one that ended the replay.
  w.Read();
  for (const int k : w.Keys()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<int>{'H', 'q'}));
}

TEST(SdlWindowTest, RecordingWritesClicksKeysAndWhereThePointerRested) {
  WindowOptions options;
  options.record_path = (std::filesystem::temp_directory_path() / ("slate-rec-" + std::to_string(getpid()))).string();
  {
    Window w(options);
    ASSERT_TRUE(w.plat);
    w.PushMouse(SDL_MOUSEBUTTONDOWN, 12, 34);
    w.PushMouse(SDL_MOUSEBUTTONUP, 12, 34);
    w.PushMouse(SDL_MOUSEBUTTONDOWN, 300, 190, SDL_BUTTON_RIGHT);
    w.PushMouse(SDL_MOUSEMOTION, 77, 88);  // taken while the clicks are read, then read itself
    // Two reads for each of the two clicks and a fifth for the pointer's last place.
    for (int i = 0; i < 5; ++i) w.Read();
    w.PushKey(SDLK_DOWN);
    w.PushText("M");
    w.Read();
    w.Read();
    w.PushMouse(SDL_MOUSEMOTION, 5, 6);
    w.Read();
    // No key or click follows this move, so it is recorded only because the pointer stays where it
    // is for a while.
    SDL_Delay(300);  // the pointer comes to rest
    w.Read();
    w.Keys();
  }
  std::ifstream in(options.record_path);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(options.record_path);
  std::string error;
  auto events = ParseScript(text.str(), &error);
  ASSERT_TRUE(events) << error << "\n" << text.str();
  std::vector<std::string> lines;
  for (const ScriptEvent& e : *events) {
    // The waits depend on how fast the test runs, so they are left out and only the order of the
    // events is compared.
    if (e.kind == ScriptEvent::Kind::kWait) continue;
    lines.push_back(FormatScript({e}));
  }
  // The key acts where the pointer was read last: a replay moves its pointer there first.
  const std::vector<std::string> want = {"click 12 34\n", "rclick 300 190\n", "move 77 88\n", "key DOWN\n",
                                         "key M\n", "move 5 6\n"};
  EXPECT_EQ(lines, want) << text.str();
}

TEST(SdlWindowTest, ARecordingThatCannotBeWrittenWholeFailsAndLeavesNoFile) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("slate-rec-full-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  WindowOptions options;
  options.record_path = (dir / "session.script").string();
  WriteResult written;
  {
    Window w(options);
    ASSERT_TRUE(w.plat);
    // Gives the recording something to write, so that the size limit below is really met.
    w.PushMouse(SDL_MOUSEBUTTONDOWN, 12, 34);
    w.PushMouse(SDL_MOUSEBUTTONUP, 12, 34);
    w.Read();
    w.Read();
    // A disk that is full: files may not grow, and the signal for it is ignored.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the size limit raises SIGXFSZ, which would end the test program; when it is
    // ignored, the write fails with an error instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // Only the soft limit is lowered, because a process without privileges could not raise the
    // hard one again.
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limit);
    written = w.plat->FinishRecording();
    // Put back before the checks, as the limit holds for the whole process and would also stop a
    // test log written to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
  }
  EXPECT_EQ(written.failure, WriteFailure::kIoError);
  EXPECT_NE(written.reason.find("cannot write the recording " + options.record_path), std::string::npos)
      << written.reason;
  // Covers the target and any other file in the directory, so a half-written file under another
  // name would fail here too.
  EXPECT_TRUE(std::filesystem::is_empty(dir)) << "a part of the recording was left";
  std::filesystem::remove_all(dir);
}

// The shot is the script's first step, so the first read must throw and not go on to the click.
TEST(SdlWindowTest, AScriptShotThatCannotBeWrittenEndsTheRunWithStatus64) {
  WindowOptions options;
  std::string error;
  auto script = ParseScript("shot nonexistent-dir/x.png\nclick 1 1\n", &error);
  ASSERT_TRUE(script) << error;
  options.script = std::move(*script);
  Window w(options);
  ASSERT_TRUE(w.plat);
  try {
    w.Read();
    ADD_FAILURE() << "the run went on";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 64);
    EXPECT_NE(e.message.find("cannot write the shot nonexistent-dir/x.png"), std::string::npos) << e.message;
  }
}

}  // namespace
}  // namespace slate::platform::sdl

#else

// Keeps the suite's name in the results as a skipped test, so that a build without SDL does not
// pass with these tests silently absent.
TEST(SdlWindowTest, NeedsAPlayerBuiltWithWindowSupport) { GTEST_SKIP() << "built without SDL2"; }

#endif
