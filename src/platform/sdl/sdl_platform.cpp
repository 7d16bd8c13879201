// The window backend: opening the window, the screen through SDL's window surface, the title,
// fullscreen and screenshots, and the real clock. Input is in sdl_input.cpp, the speaker in
// sdl_audio.cpp.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fcntl.h>

#include "platform/files/png.h"
#include "lang/words.h"
#include "platform/files/user_dirs.h"
#include "platform/sdl/sdl_support.h"
#include "platform/sdl/sdl_window.h"

namespace slate::platform::sdl {

using lang::Tr;

namespace {

// How long the title tells where a screen went, or why a dropped folder was not opened.
constexpr std::uint64_t kNoticeMs = 4000;
// Screens saved with F12 can be read by the learner's other programs.

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Open(const WindowOptions& options, Trace& trace,
                                               std::string* error) {
  std::unique_ptr<SdlPlatform> platform(new SdlPlatform(options, trace));
  std::string why;
  if (!platform->Init(&why)) {
    if (error) *error = why;
    return nullptr;
  }
  return platform;
}

SdlPlatform::SdlPlatform(const WindowOptions& options, Trace& trace)
    : options_(options),
      trace_(trace),
      // The backend keeps the script once, in its input queue.
      input_(std::move(options_.script), options_.no_mouse),
      wave_(std::make_unique<SquareWave>(kSampleRate)) {
  options_.script = Script{};
  recording_ = !options_.record_path.empty();
  muted_ = options_.mute;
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
  const int base_h = PictureBaseHeight(options_.aspect);
  int scale = std::clamp(options_.scale, 1, 16);
  // A window larger than the desktop would hide part of the lesson: the scale comes down until
  // it fits (the window can still be enlarged or made full-screen).
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    while (scale > 1 && (kScreenWidth * scale > usable.w || base_h * scale > usable.h)) --scale;
    if (scale < options_.scale) {
      Say(Tr("scale %d does not fit the desktop (%dx%d); using scale %d", options_.scale, usable.w, usable.h, scale));
    }
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, base_h * scale, flags);
  if (!window_) {
    *error = Tr("cannot open a window (%s); use --headless to run without one", OneLine(SDL_GetError()));
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth / 2, PictureBaseHeight(options_.aspect) / 2);
  if (options_.fullscreen) ToggleFullscreen();
  start_ticks_ = SDL_GetTicks64();
  SDL_StartTextInput();
  UpdateCursor();
  UpdateTitle();
  return true;
}

SdlPlatform::~SdlPlatform() {
  // A backend dropped without FinishRecording still leaves its recording (tests close so).
  if (const WriteResult written = FinishRecording(); !written.ok()) Say(written.reason);
  CloseAudio();
  if (window_) SDL_DestroyWindow(window_);
  // Counted by SDL: another backend in the same process (tests) keeps its window.
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint64_t SdlPlatform::RealMs() const { return SDL_GetTicks64() - start_ticks_; }

PictureRect SdlPlatform::Picture() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return PlaceIn(w, h);
}

PictureRect SdlPlatform::PlaceIn(int window_w, int window_h) const {
  return options_.fit ? FillPicture(window_w, window_h, options_.aspect) : FitPicture(window_w, window_h, options_.aspect);
}

// ---------------------------------------------------------------------------------------------
// Screen

void SdlPlatform::Present() { PresentIfChanged(false); }

// Redraws what changed since the last present: the lines of display memory that differ, or the
// whole window after a resize, an exposure or a new background colour.
void SdlPlatform::PresentIfChanged(bool force) {
  if (!window_) return;
  const bool whole = force || window_dirty_ || shown_background_ != background_;
  int first = kScreenHeight;
  int last = -1;
  if (!whole) {
    for (int line = 0; line < kScreenHeight; ++line) {
      const std::size_t offset = DisplayRowOffset(line);
      if (std::memcmp(vram_.data() + offset, shown_.data() + offset, kDisplayRowBytes) != 0) {
        first = std::min(first, line);
        last = line;
      }
    }
    if (last < 0) return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  std::array<std::uint32_t, 4> colours{};
  for (int v = 0; v < 4; ++v) {
    const std::uint32_t rgb = PixelRgb(v, background_);
    colours[static_cast<std::size_t>(v)] =
        SDL_MapRGB(surface->format, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
  }
  const PixelTarget target{static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                           surface->format->BytesPerPixel, surface->w, surface->h};
  const PictureRect picture = PlaceIn(surface->w, surface->h);
  SDL_Rect rect{0, 0, surface->w, surface->h};
  if (whole) {
    FillTarget(target, SDL_MapRGB(surface->format, 0, 0, 0));
    DrawLines(vram_, colours, picture, target, 0, kScreenHeight - 1);
  } else {
    DrawLines(vram_, colours, picture, target, first, last);
    int row_begin = 0;
    int row_end = 0;
    int unused = 0;
    LineRows(picture, first, &row_begin, &unused);
    LineRows(picture, last, &unused, &row_end);
    row_begin = std::clamp(row_begin, 0, surface->h);
    row_end = std::clamp(row_end, row_begin, surface->h);
    rect = SDL_Rect{0, row_begin, surface->w, row_end - row_begin};
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (rect.h > 0) {
    if (whole) {
      SDL_UpdateWindowSurface(window_);
    } else {
      SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
    }
  }
  shown_ = vram_;
  shown_background_ = background_;
  window_dirty_ = false;
  ++present_count_;
}

void SdlPlatform::SetTitle(std::string_view title) {
  lesson_title_ = std::string(title);
  UpdateTitle();
}

void SdlPlatform::UpdateTitle() {
  if (!window_) return;
  std::string title = options_.title;
  const std::string& shown = notice_.empty() ? lesson_title_ : notice_;
  if (!shown.empty()) title += " - " + shown;
  if (muted_) title += " (muted)";
  SDL_SetWindowTitle(window_, title.c_str());
}

// Says something in the title for a moment, and on standard error for good.
void SdlPlatform::Notify(const std::string& message) {
  Say(message);
  notice_ = message;
  notice_until_ms_ = RealMs() + kNoticeMs;
  UpdateTitle();
}

void SdlPlatform::ExpireNotice() {
  if (notice_.empty() || RealMs() < notice_until_ms_) return;
  notice_.clear();
  UpdateTitle();
}

void SdlPlatform::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_dirty_ = true;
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
  std::error_code ec;
  const std::filesystem::path dir = PicturesDir().value_or(std::filesystem::current_path(ec));
  std::filesystem::path path = dir / ("slate-" + std::string(stamp) + ".png");
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(path, ec)) && n < 100; ++n) {
    path = dir / ("slate-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
  }
  std::string why;
  WriteScreenPng(path.string(), vram_, background_, &why);
  Notify(why.empty() ? Tr("screen saved to %s", path.string()) : Tr("cannot save the screen in %s: %s", dir.string(), why));
}

// A shot line that cannot be written ends the run, as it does headless.
void SdlPlatform::TakeShot(const std::string& file) {
  WriteScriptShot(file, vram_, background_);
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


// Waits in real time, keeping the window alive: events are taken (input waits for the next
// pointer read) and what was drawn before the pause is shown at once. The pause's end is the
// only wake-up it asks for.
void SdlPlatform::PauseMs(int ms) {
  PresentIfChanged(false);
  if (ms <= 0) return;
  player_ms_ += static_cast<std::uint64_t>(ms);
  const std::uint64_t deadline = RealMs() + static_cast<std::uint64_t>(ms);
  for (std::uint64_t now = RealMs(); now < deadline; now = RealMs()) {
    WaitForEvent(static_cast<int>(deadline - now));
    if (window_dirty_) PresentIfChanged(false);
  }
}


}  // namespace slate::platform::sdl
