// The window backend: opening the window, the screen through SDL's window surface, the title,
// fullscreen and screenshots, and the real clock. Input is in sdl_input.cpp, the speaker in
// sdl_audio.cpp.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fcntl.h>

#include "lang/words.h"
#include "platform/files/png.h"
#include "platform/files/user_dirs.h"
#include "platform/sdl/sdl_support.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/speech_dispatcher.h"

namespace slate::platform::sdl {

using lang::Tr;

// The trace is the player's: nothing of the window goes into it.
std::unique_ptr<SdlPlatform> SdlPlatform::Open(const WindowOptions& options, Trace&, std::string* error) {
  std::unique_ptr<SdlPlatform> platform(new SdlPlatform(options));
  std::string why;
  if (!platform->Init(&why)) {
    if (error) *error = why;
    return nullptr;
  }
  return platform;
}

SdlPlatform::SdlPlatform(const WindowOptions& options)
    : WindowKit(options), muted_(options.mute), wave_(std::make_unique<SquareWave>(kSampleRate)) {
  wave_->SetMuted(muted_);
}

bool SdlPlatform::Init(std::string* error) {
  // The window surface in software: the GL path would load a whole GPU stack for 64,000 pixels.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A lesson is no film: the screen saver may come as with any other program.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The click that brings the window to the front is a click in the lesson too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // An ordinary window on the desktop: the compositor keeps drawing it as it does the others.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The desktop finds the program's entry and icon by the window's class (X11) or app id
  // (Wayland); SDL would name both after the executable. A class the user set is kept.
  setenv("SDL_VIDEO_X11_WMCLASS", SLATE_APP_ID, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", SLATE_APP_ID, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "Slate");
  if (!ChooseVideoDrivers()) {
    *error = Tr("no display to open a window on (DISPLAY is not set); use --headless to run without one");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = Tr("cannot open a window (%s); use --headless to run without one", OneLine(SDL_GetError()));
    return false;
  }
  video_started_ = true;
  const int base_h = PictureBaseHeight(Options().aspect);
  const int wanted = std::clamp(Options().scale, kMinScale, kMaxScale);
  // A window larger than the desktop would hide part of the lesson: the scale comes down until
  // it fits (the window can still be enlarged or made full-screen). The first guess is the
  // usable part of the first display; the window's own display and borders settle it below.
  SDL_Rect usable{};
  int scale = wanted;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) scale = ScaleThatFits(wanted, usable.w, usable.h, Options().aspect);
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(Options().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, base_h * scale, flags);
  if (!window_) {
    *error = Tr("cannot open a window (%s); use --headless to run without one", OneLine(SDL_GetError()));
    return false;
  }
  // The window manager tells the borders it gave the window by an event that follows the
  // window's mapping: SDL learns them as it takes the events (they stay queued for the kit).
  SDL_PumpEvents();
  const Room room = RoomOnDisplay();
  if (room.known) {
    const int fitted = ScaleThatFits(wanted, room.w, room.h, Options().aspect);
    if (fitted != scale) {
      scale = fitted;
      SDL_SetWindowSize(window_, kScreenWidth * scale, base_h * scale);
      SDL_SetWindowPosition(window_, room.x + (room.w - kScreenWidth * scale) / 2, room.y + (room.h - base_h * scale) / 2);
    }
  }
  std::string reduced;
  if (scale < wanted) {
    reduced = Tr("scale %d does not fit the desktop (%dx%d); using scale %d", wanted, room.known ? room.w : usable.w,
                 room.known ? room.h : usable.h, scale);
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth / 2, PictureBaseHeight(Options().aspect) / 2);
  // Said once the window is there, so that the learner sees it too.
  if (!reduced.empty()) Notify(reduced);
  if (Options().fullscreen) ToggleFullscreen();
  start_ticks_ = SDL_GetTicks64();
  wait_ = std::make_unique<EventWait>(window_);
  SDL_StartTextInput();
  ShowSystemPointer(false);
  UpdateTitle();
  StartVoice();
  return true;
}

// The window's borders, known once the window manager has framed it, are left out: what counts
// is the inside of the window, the lesson's picture.
SdlPlatform::Room SdlPlatform::RoomOnDisplay() const {
  const int display = SDL_GetWindowDisplayIndex(window_);
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) return {};
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  const Room room{true, usable.x + left, usable.y + top, usable.w - left - right, usable.h - top - bottom};
  if (room.w <= 0 || room.h <= 0) return {};
  return room;
}

// Nothing of the voice is loaded or started here: the library only when speech is first asked
// for, so that a learner who never asks spends nothing on it.
void SdlPlatform::StartVoice() {
  const Uint32 event = SDL_RegisterEvents(1);
  voice_event_ = event == static_cast<Uint32>(-1) ? 0 : event;
  // The event alone would not end the backend's own wait on X11: the wait is woken too. The
  // voice goes before the wait does (the destructor), so the pointer outlives every call.
  auto lost = [event = voice_event_, wait = wait_.get()] {
    if (event == 0) return;
    SDL_Event e{};
    e.type = event;
    SDL_PushEvent(&e);
    wait->Wake();
  };
  UseVoice(std::make_unique<SpeechDispatcher>([] { return LoadSpeechLibrary(kSpeechLibraryFile); }, lost));
}

SdlPlatform::~SdlPlatform() {
  // The voice's thread is done with the window's events before the window goes.
  UseVoice(nullptr);
  CloseAudio();
  if (window_) {
    SDL_StopTextInput();
    SDL_DestroyWindow(window_);
  }
  // Counted by SDL: another backend in the same process (tests) keeps its window.
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint64_t SdlPlatform::NowMs() { return SDL_GetTicks64() - start_ticks_; }

PictureRect SdlPlatform::Picture() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return PlaceIn(w, h);
}

PictureRect SdlPlatform::PlaceIn(int window_w, int window_h) const {
  return Options().fit ? FillPicture(window_w, window_h, Options().aspect) : FitPicture(window_w, window_h, Options().aspect);
}

// ---------------------------------------------------------------------------------------------
// Screen

// Draws the lines into the window surface: the whole window, borders and all, when every line
// is asked for (a new window, a resize, an exposure, a new background colour).
bool SdlPlatform::PresentLines(const ChangedLines& lines) {
  if (!window_) return false;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  std::array<std::uint32_t, 4> colours{};
  for (int v = 0; v < 4; ++v) {
    const std::uint32_t rgb = PixelRgb(v, BackgroundColour());
    colours[static_cast<std::size_t>(v)] =
        SDL_MapRGB(surface->format, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
  }
  const PixelTarget target{static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                           surface->format->BytesPerPixel, surface->w, surface->h};
  const PictureRect picture = PlaceIn(surface->w, surface->h);
  if (lines.whole) FillTarget(target, SDL_MapRGB(surface->format, 0, 0, 0));
  DrawLines(PresentedFrame(), colours, picture, target, lines.first, lines.last);
  int row_begin = 0;
  int row_end = 0;
  int unused = 0;
  LineRows(picture, lines.first, &row_begin, &unused);
  LineRows(picture, lines.last, &unused, &row_end);
  row_begin = std::clamp(row_begin, 0, surface->h);
  row_end = std::clamp(row_end, row_begin, surface->h);
  const SDL_Rect rect{0, row_begin, surface->w, row_end - row_begin};
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (lines.whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (rect.h > 0) {
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
  ++present_count_;
  return true;
}

void SdlPlatform::SetTitle(std::string_view title) {
  lesson_title_ = std::string(title);
  UpdateTitle();
}

void SdlPlatform::UpdateTitle() {
  if (!window_) return;
  std::string title = Options().title;
  const std::string& shown = Notice().empty() ? lesson_title_ : Notice();
  if (!shown.empty()) title += " - " + shown;
  if (muted_) title += " (muted)";
  SDL_SetWindowTitle(window_, title.c_str());
}

void SdlPlatform::NoteLearnerSize(int w, int h) {
  if (fullscreen_ || w <= 0 || h <= 0) return;
  const int scale = std::min(w / kScreenWidth, h / PictureBaseHeight(Options().aspect));
  changes_.scale = std::clamp(scale, kMinScale, kMaxScale);
}

void SdlPlatform::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  RedrawWhole();
}

// Saves into the pictures folder (the current one when there is none) under a new name: the
// PNG goes through the output-file unit, so that no file of the learner's is ever written
// through or left half written.
void SdlPlatform::SaveScreenshot() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::filesystem::path dir = ScreenshotFolder();
  std::error_code ec;
  std::filesystem::path path = dir / ("slate-" + std::string(stamp) + ".png");
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(path, ec)) && n < 100; ++n) {
    path = dir / ("slate-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
  }
  std::string why;
  WriteScreenPng(path.string(), Screen(), BackgroundColour(), &why);
  Notify(why.empty() ? Tr("screen saved to %s", path.string()) : Tr("cannot save the screen in %s: %s", dir.string(), why));
}

// Names the video drivers that can show a window here: X11 with DISPLAY set, Wayland with
// WAYLAND_DISPLAY set, the console's KMS with a graphics device. SDL would otherwise fall back
// to a window in memory that nobody sees, and a player waiting in it for a click would never
// end. SDL_VIDEODRIVER still decides (the tests pick the dummy driver). False when none can.
bool SdlPlatform::ChooseVideoDrivers() {
  if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && *asked) return true;
  auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
  std::error_code ec;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    const bool usable = (name == "x11" && set("DISPLAY")) || (name == "wayland" && set("WAYLAND_DISPLAY")) ||
                        (name == "KMSDRM" && std::filesystem::exists("/dev/dri", ec));
    if (usable) drivers += (drivers.empty() ? "" : ",") + name;
  }
  if (drivers.empty()) return false;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  return true;
}

}  // namespace slate::platform::sdl
