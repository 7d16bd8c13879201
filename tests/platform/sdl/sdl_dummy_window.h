// The window backend on SDL's dummy drivers, for tests: a window surface in memory, a silent
// speaker, and the learner's input pushed into SDL's event queue.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/trace.h"
#include "platform/sdl/sdl_window.h"

namespace slate::platform::sdl {

// How long a read of these tests waits when nothing is pending, instead of until input comes.
constexpr int kTestLongestWaitMs = 10;

// One backend opened on the dummy drivers for as long as the object lives.
struct DummyWindow {
  explicit DummyWindow(WindowOptions options = {}) {
    if (!options.longest_wait_ms) options.longest_wait_ms = kTestLongestWaitMs;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    plat = SdlPlatform::Open(options, trace, &error);
    EXPECT_TRUE(plat) << error;
    if (plat) window_id = SDL_GetWindowID(plat->Window());
  }
  ~DummyWindow() {
    plat.reset();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }

  // One pointer read as the player makes it, and the mouse state it gave.
  MouseState Read() {
    plat->BeginPointerRead();
    return plat->MouseReadState();
  }
  // The keys waiting in the keyboard buffer, taken out of it.
  std::vector<int> Keys() {
    std::vector<int> codes;
    while (plat->KeyWaiting()) codes.push_back(plat->ReadKey());
    return codes;
  }

  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void PushKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window_id;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.keysym.scancode = scancode;
    Push(e);
  }
  void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = window_id;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    Push(e);
  }
  // A motion or button event at the window point showing screen pixel (sx, sy).
  void PushMouse(Uint32 type, int sx, int sy, Uint8 button = SDL_BUTTON_LEFT) {
    int wx = 0;
    int wy = 0;
    ScreenToWindow(plat->Picture(), sx, sy, &wx, &wy);
    PushMouseAt(type, wx, wy, button);
  }
  // A motion or button event at window point (wx, wy).
  void PushMouseAt(Uint32 type, int wx, int wy, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = window_id;
      e.motion.x = wx;
      e.motion.y = wy;
    } else {
      e.button.windowID = window_id;
      e.button.button = button;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = wx;
      e.button.y = wy;
    }
    Push(e);
  }
  // A file or folder dropped on the window.
  void PushDrop(const std::string& path) {
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    e.drop.windowID = window_id;
    e.drop.file = SDL_strdup(path.c_str());
    Push(e);
  }

  // The colour of a window pixel as 0xRRGGBB, read back from the window surface.
  std::uint32_t SurfaceRgb(int wx, int wy) {
    SDL_Surface* s = SDL_GetWindowSurface(plat->Window());
    const int bpp = s->format->BytesPerPixel;
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + wy * s->pitch + wx * bpp;
    Uint32 value = 0;
    std::memcpy(&value, p, static_cast<std::size_t>(bpp));
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
  }
  std::string Title() const { return SDL_GetWindowTitle(plat->Window()); }

  Trace trace;
  std::unique_ptr<SdlPlatform> plat;
  Uint32 window_id = 0;
};

}  // namespace slate::platform::sdl
