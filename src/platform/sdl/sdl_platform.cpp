// The window backend: the screen through SDL's window surface, SDL's event queue for the pointer
// and keyboard, an SDL audio callback for the speaker.
#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/course_folder.h"
#include "platform/exit.h"
#include "platform/png.h"
#include "platform/user_dirs.h"

namespace slate::platform {

std::unique_ptr<Platform> CreateSdlPlatform(const WindowOptions& options, Trace& trace,
                                            std::string* error) {
  return sdl::SdlPlatform::Open(options, trace, error);
}

}  // namespace slate::platform

namespace slate::platform::sdl {

namespace {

// How long a pointer read waits for input when none has arrived: long enough that a polling
// loop costs next to nothing, short enough that nobody notices.
constexpr int kIdleWaitMs = 10;
// A pointer that has not moved for this long has come to rest (a `move` line when recording).
constexpr std::uint64_t kRestMs = 250;
// Input not yet taken by the player beyond this is dropped, as a full keyboard buffer would.
constexpr std::size_t kMaxPendingInput = 256;
constexpr int kSampleRate = 48000;
// How long the title tells where a screen went, or why a dropped folder was not opened.
constexpr std::uint64_t kNoticeMs = 4000;
// A button released this many screen pixels or more from its press (in either direction) drops
// a dragged picture there: a hand that did not move means click-then-click instead.
constexpr int kDropDistance = 4;
// Screens saved with F12 can be read by the learner's other programs.
constexpr mode_t kScreenshotMode = 0644;

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

void Say(const std::string& message) { std::fprintf(stderr, "slate: %s\n", message.c_str()); }

// True for Ctrl+letter by the key's meaning, or by its place on the keyboard when the layout's
// key there is not a Latin letter (a Hebrew layout, say).
bool IsLetterKey(const SDL_Keysym& keysym, char letter) {
  const SDL_Keycode sym = keysym.sym;
  if (sym >= SDLK_a && sym <= SDLK_z) return sym == SDLK_a + (letter - 'a');
  return keysym.scancode == SDL_SCANCODE_A + (letter - 'a');
}

ScriptEvent KeyEvent(std::vector<std::uint8_t> codes) {
  ScriptEvent event;
  event.kind = ScriptEvent::Kind::kKey;
  event.key_codes = std::move(codes);
  return event;
}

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
    : options_(options), trace_(trace), wave_(std::make_unique<SquareWave>(kSampleRate)) {
  // Where a mouse driver puts its pointer after a reset: the middle of the screen.
  mouse_.x = kScreenWidth;
  mouse_.y = kScreenHeight / 2;
  live_x_ = recorded_x_ = kScreenWidth / 2;
  live_y_ = recorded_y_ = kScreenHeight / 2;
  script_.assign(options.script.begin(), options.script.end());
  recording_ = !options.record_path.empty();
  muted_ = options.mute;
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
  if (!ChooseVideoDrivers()) {
    *error = "no display to open a window on (DISPLAY is not set); use --headless to run without one";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = "cannot open a window (" + OneLine(SDL_GetError()) + "); use --headless to run without one";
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
      Say("scale " + std::to_string(options_.scale) + " does not fit the desktop (" + std::to_string(usable.w) + "x" +
          std::to_string(usable.h) + "); using scale " + std::to_string(scale));
    }
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, base_h * scale, flags);
  if (!window_) {
    *error = "cannot open a window (" + OneLine(SDL_GetError()) + "); use --headless to run without one";
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth / 2, PictureBaseHeight(options_.aspect) / 2);
  if (options_.fullscreen) ToggleFullscreen();
  start_ticks_ = SDL_GetTicks64();
  if (recording_ && !std::ofstream(options_.record_path, std::ios::binary | std::ios::trunc)) {
    Say("cannot write the recording " + options_.record_path + "; the session is not recorded");
    recording_ = false;
  }
  SDL_StartTextInput();
  UpdateCursor();
  UpdateTitle();
  return true;
}

SdlPlatform::~SdlPlatform() {
  if (recording_) WriteRecording();
  if (audio_device_ != 0) SDL_CloseAudioDevice(audio_device_);
  if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (window_) SDL_DestroyWindow(window_);
  // Counted by SDL: another backend in the same process (tests) keeps its window.
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint64_t SdlPlatform::RealMs() const { return SDL_GetTicks64() - start_ticks_; }

std::uint64_t SdlPlatform::NowMs() { return RealMs(); }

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
// PNG is written to a fresh file beside it and renamed only once it is whole, so that no file
// of the learner's is ever written through or left half written.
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
  std::string temp = (dir / ".slate-screen-XXXXXX").string();
  const int fd = mkstemp(temp.data());
  std::string why = fd < 0 ? std::strerror(errno) : "";
  if (fd >= 0) {
    fchmod(fd, kScreenshotMode);
    close(fd);
    if (!WriteScreenPng(temp, vram_, background_, &why)) {
      std::filesystem::remove(temp, ec);
    } else if (std::filesystem::rename(temp, path, ec); ec) {
      why = ec.message();
      std::filesystem::remove(temp, ec);
    }
  }
  Notify(why.empty() ? "screen saved to " + path.string() : "cannot save the screen in " + dir.string() + ": " + why);
}

void SdlPlatform::TakeShot(const std::string& file) {
  std::string why;
  if (!WriteScreenPng(file, vram_, background_, &why)) Say("cannot write " + file + ": " + why);
}

// ---------------------------------------------------------------------------------------------
// Pointer

bool SdlPlatform::MouseReset() { return !options_.no_mouse; }

void SdlPlatform::MouseShowPointer() {
  pointer_visible_ = true;
  UpdateCursor();
}

void SdlPlatform::MouseHidePointer() {
  pointer_visible_ = false;
  UpdateCursor();
}

void SdlPlatform::UpdateCursor() {
  const int want = pointer_visible_ && !options_.no_mouse ? SDL_ENABLE : SDL_DISABLE;
  if (SDL_ShowCursor(SDL_QUERY) != want) SDL_ShowCursor(want);
}

MouseState SdlPlatform::MouseReadState() { return mouse_; }

// Like a mouse driver, keeps the pointer on the screen; the system pointer follows when the
// window has the keyboard (the arrow keys move it).
void SdlPlatform::MouseMoveTo(int x_units, int y) {
  mouse_.x = std::clamp(x_units, 0, 2 * kScreenWidth - 1);
  mouse_.y = std::clamp(y, 0, kScreenHeight - 1);
  const int sx = mouse_.x / 2;
  const int sy = mouse_.y;
  // A replay moves its pointer here too.
  recorded_x_ = sx;
  recorded_y_ = sy;
  if (sx == live_x_ && sy == live_y_) return;
  live_x_ = sx;
  live_y_ = sy;
  if (!options_.no_mouse && window_ && SDL_GetKeyboardFocus() == window_) {
    int wx = 0;
    int wy = 0;
    ScreenToWindow(Picture(), sx, sy, &wx, &wy);
    SDL_WarpMouseInWindow(window_, wx, wy);
  }
}

void SdlPlatform::BeginPointerRead() {
  ExpireNotice();
  PresentIfChanged(false);
  if (!audio_tried_) OpenAudio();
  // Input already taken from SDL comes first; only a read that has none looks for more, and
  // that wait returns at once when events are waiting.
  bool applied = ApplyInput();
  if (!applied) {
    int timeout = kIdleWaitMs;
    if (script_waiting_) {
      const std::uint64_t now = RealMs();
      timeout = now >= script_due_ms_ ? 0 : static_cast<int>(std::min<std::uint64_t>(script_due_ms_ - now, kIdleWaitMs));
    }
    WaitForEvent(timeout);
    applied = ApplyInput();
  }
  if (!applied) {
    mouse_.buttons = 0;
    if (!options_.no_mouse) {
      mouse_.x = 2 * live_x_;
      mouse_.y = live_y_;
    }
    RecordPointerAtRest();
  }
  ++player_ms_;
}

// Takes the next input of this read: the button-up half of a click, the next script event once
// its wait is over, or the next live press or key.
bool SdlPlatform::ApplyInput() {
  if (release_pending_) {
    mouse_.buttons = 0;
    release_pending_ = false;
    return true;
  }
  while (!script_.empty()) {
    const ScriptEvent event = script_.front();
    if (event.kind == ScriptEvent::Kind::kWait) {
      if (!script_waiting_) {
        script_waiting_ = true;
        script_due_ms_ = RealMs() + static_cast<std::uint64_t>(std::max(event.wait_ms, 0));
      }
      if (RealMs() < script_due_ms_) return false;
      script_waiting_ = false;
      script_.pop_front();
      continue;
    }
    script_.pop_front();
    if (event.kind == ScriptEvent::Kind::kShot) {
      TakeShot(event.file);
      RecordEvent(event);
      continue;
    }
    ApplyEvent(event, false);
    return true;
  }
  while (!live_.empty()) {
    const LiveInput input = live_.front();
    live_.pop_front();
    if (input.drop && !dragging_) continue;
    ApplyEvent(input.event, true);
    return true;
  }
  return false;
}

void SdlPlatform::ApplyEvent(const ScriptEvent& event, bool live) {
  switch (event.kind) {
    case ScriptEvent::Kind::kClick:
    case ScriptEvent::Kind::kRightClick:
    case ScriptEvent::Kind::kMove: {
      if (options_.no_mouse) return;
      const int sx = std::clamp(event.x, 0, kScreenWidth - 1);
      const int sy = std::clamp(event.y, 0, kScreenHeight - 1);
      mouse_.x = 2 * sx;
      mouse_.y = sy;
      if (!live) {
        // A script moves the pointer; a live press leaves it where the mouse has gone since.
        live_x_ = sx;
        live_y_ = sy;
      }
      if (event.kind == ScriptEvent::Kind::kMove) {
        mouse_.buttons = 0;
      } else {
        mouse_.buttons = event.kind == ScriptEvent::Kind::kClick ? 1 : 2;
        release_pending_ = true;
      }
      break;
    }
    case ScriptEvent::Kind::kKey:
      keys_.insert(keys_.end(), event.key_codes.begin(), event.key_codes.end());
      break;
    case ScriptEvent::Kind::kWait:
    case ScriptEvent::Kind::kShot:
      return;
  }
  RecordEvent(event);
}

std::uint8_t SdlPlatform::ReadKey() {
  if (keys_.empty()) return 0;
  const std::uint8_t code = keys_.front();
  keys_.pop_front();
  return code;
}

// ---------------------------------------------------------------------------------------------
// Recording

void SdlPlatform::RecordEvent(const ScriptEvent& event) {
  if (!recording_) return;
  const std::uint64_t real = RealMs();
  if (event.kind == ScriptEvent::Kind::kKey && !options_.no_mouse &&
      (mouse_.x / 2 != recorded_x_ || mouse_.y != recorded_y_)) {
    // The arrow keys and Enter act where the pointer was last read: put the replay's there.
    ScriptEvent move;
    move.kind = ScriptEvent::Kind::kMove;
    move.x = mouse_.x / 2;
    move.y = mouse_.y;
    recorder_.Add(move, real, player_ms_);
  }
  ScriptEvent copy = event;
  copy.line = 0;
  recorder_.Add(copy, real, player_ms_);
  if (event.kind == ScriptEvent::Kind::kClick || event.kind == ScriptEvent::Kind::kRightClick ||
      event.kind == ScriptEvent::Kind::kMove) {
    recorded_x_ = std::clamp(event.x, 0, kScreenWidth - 1);
    recorded_y_ = std::clamp(event.y, 0, kScreenHeight - 1);
  } else if (event.kind == ScriptEvent::Kind::kKey && !options_.no_mouse) {
    recorded_x_ = mouse_.x / 2;
    recorded_y_ = mouse_.y;
  }
}

// A pointer that came to rest somewhere new is written as a `move`, so that a replay hovers where
// the learner hovered; the path it took there is left out.
void SdlPlatform::RecordPointerAtRest() {
  if (!recording_ || options_.no_mouse || !script_.empty()) return;
  if (live_x_ == recorded_x_ && live_y_ == recorded_y_) return;
  if (RealMs() < last_motion_ms_ + kRestMs) return;
  ScriptEvent move;
  move.kind = ScriptEvent::Kind::kMove;
  move.x = live_x_;
  move.y = live_y_;
  recorder_.Add(move, RealMs(), player_ms_);
  recorded_x_ = live_x_;
  recorded_y_ = live_y_;
}

void SdlPlatform::WriteRecording() {
  std::ofstream out(options_.record_path, std::ios::binary | std::ios::trunc);
  const std::string text = FormatScript(recorder_.Events());
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) Say("cannot write the recording " + options_.record_path);
}

// ---------------------------------------------------------------------------------------------
// Events

void SdlPlatform::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void SdlPlatform::WaitForEvent(int timeout_ms) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, std::max(timeout_ms, 0))) {
    HandleEvent(event);
    PumpEvents();
  }
}

void SdlPlatform::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw ProgramExit{0, ""};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw ProgramExit{0, ""};
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          window_dirty_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      HandleText(event.text.text);
      break;
    case SDL_MOUSEMOTION: {
      if (options_.no_mouse || !script_.empty()) break;
      int sx = 0;
      int sy = 0;
      WindowToScreen(Picture(), event.motion.x, event.motion.y, &sx, &sy);
      if (sx != live_x_ || sy != live_y_) {
        live_x_ = sx;
        live_y_ = sy;
        last_motion_ms_ = RealMs();
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN: {
      if (options_.no_mouse || !script_.empty()) break;
      if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) break;
      int sx = 0;
      int sy = 0;
      if (!WindowToScreen(Picture(), event.button.x, event.button.y, &sx, &sy)) break;
      if (live_.size() >= kMaxPendingInput) break;
      ScriptEvent click;
      click.kind = event.button.button == SDL_BUTTON_LEFT ? ScriptEvent::Kind::kClick
                                                          : ScriptEvent::Kind::kRightClick;
      click.x = sx;
      click.y = sy;
      live_.push_back(LiveInput{click, false});
      if (event.button.button == SDL_BUTTON_LEFT) {
        left_held_ = true;
        press_x_ = sx;
        press_y_ = sy;
      }
      break;
    }
    case SDL_MOUSEBUTTONUP:
      HandleButtonUp(event.button);
      break;
    case SDL_DROPFILE:
      HandleDrop(event.drop.file);
      SDL_free(event.drop.file);
      break;
    default:
      break;
  }
}

void SdlPlatform::HandleKeyDown(const SDL_KeyboardEvent& key) {
  const SDL_Keysym& keysym = key.keysym;
  const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
  const bool alt = (keysym.mod & KMOD_ALT) != 0;
  const bool enter = keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER || keysym.sym == SDLK_RETURN2;
  if (ctrl && !alt) {
    if (IsLetterKey(keysym, 'q')) throw ProgramExit{0, ""};
    if (IsLetterKey(keysym, 'm') && !key.repeat) ToggleMute();
    return;
  }
  if (alt && enter) {
    if (!key.repeat) ToggleFullscreen();
    return;
  }
  if (keysym.sym == SDLK_F12) {
    if (!key.repeat) SaveScreenshot();
    return;
  }
  if (alt) return;
  const bool keypad_arrows = (keysym.mod & KMOD_NUM) == 0;
  switch (keysym.sym) {
    case SDLK_UP: QueueKey({0, 0x48}); break;
    case SDLK_LEFT: QueueKey({0, 0x4B}); break;
    case SDLK_DOWN: QueueKey({0, 0x50}); break;
    case SDLK_RIGHT: QueueKey({0, 0x4D}); break;
    case SDLK_KP_8: if (keypad_arrows) QueueKey({0, 0x48}); break;
    case SDLK_KP_4: if (keypad_arrows) QueueKey({0, 0x4B}); break;
    case SDLK_KP_2: if (keypad_arrows) QueueKey({0, 0x50}); break;
    case SDLK_KP_6: if (keypad_arrows) QueueKey({0, 0x4D}); break;
    case SDLK_ESCAPE: QueueKey({27}); break;
    default:
      if (enter) QueueKey({13});
      break;
  }
}

// Typed text arrives as UTF-8: printable ASCII characters are keys with their own codes; the
// blank and every other character are left out, as input scripts cannot name them and the
// player acts on none of them.
void SdlPlatform::HandleText(const char* utf8) {
  for (const char* p = utf8; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c > 32 && c < 127) QueueKey({c});
  }
}

void SdlPlatform::QueueKey(std::vector<std::uint8_t> codes) {
  // While the script plays, the learner's input would land between its events: it is dropped.
  if (!script_.empty() || live_.size() >= kMaxPendingInput) return;
  live_.push_back(LiveInput{KeyEvent(std::move(codes)), false});
}

// A left button let go well away from its press is a drop: it waits in the queue like a press,
// and counts as one only if a picture is being dragged when a pointer read takes it. Taken as
// a plain click, it is recorded as one, so a replay drops the picture where the learner did.
void SdlPlatform::HandleButtonUp(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT || !left_held_) return;
  left_held_ = false;
  if (options_.no_mouse || !script_.empty() || live_.size() >= kMaxPendingInput) return;
  int sx = 0;
  int sy = 0;
  if (!WindowToScreen(Picture(), button.x, button.y, &sx, &sy)) return;
  if (std::abs(sx - press_x_) < kDropDistance && std::abs(sy - press_y_) < kDropDistance) return;
  ScriptEvent click;
  click.kind = ScriptEvent::Kind::kClick;
  click.x = sx;
  click.y = sy;
  live_.push_back(LiveInput{click, true});
}

// A course folder dropped on the window (or a file in one) is opened in place of the course
// that runs; anything else is refused with a word in the title.
void SdlPlatform::HandleDrop(const char* path) {
  if (!path) return;
  std::filesystem::path folder(path);
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) folder = folder.parent_path();
  if (!IsCourseFolder(folder)) {
    Notify("not a course folder (no " + std::string(kSharedDefinitions) + "): " + std::string(path));
    return;
  }
  if (recording_ || !script_.empty()) {
    Notify("cannot open another course while a script plays or the session is recorded");
    return;
  }
  // The next course starts from a quiet speaker and an empty input queue.
  ToneOff();
  live_.clear();
  keys_.clear();
  release_pending_ = false;
  dragging_ = false;
  left_held_ = false;
  notice_.clear();
  throw OpenCourse{folder};
}

// ---------------------------------------------------------------------------------------------
// Speaker and clock

void SdlPlatform::OpenAudio() {
  if (audio_tried_) return;
  audio_tried_ = true;
  ChooseAudioDrivers();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Say("no audio device (" + OneLine(SDL_GetError()) + "): tones are not played");
    return;
  }
  audio_started_ = true;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // about 10 ms: a 100 ms tone starts and stops on time
  want.callback = AudioCallback;
  want.userdata = this;
  SDL_AudioSpec have{};
  audio_device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio_device_ == 0) {
    Say("no audio device (" + OneLine(SDL_GetError()) + "): tones are not played");
    return;
  }
  auto wave = std::make_unique<SquareWave>(have.freq);
  wave->SetMuted(muted_);
  wave_ = std::move(wave);
  SDL_PauseAudioDevice(audio_device_, 0);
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

// Leaves out the drivers that cannot work here, so that a machine without sound says so in one
// line of its own instead of the sound library's complaints. SDL_AUDIODRIVER still decides.
void SdlPlatform::ChooseAudioDrivers() {
  std::error_code ec;
  const bool sound_cards = std::filesystem::exists("/dev/snd", ec);
  const bool oss = std::filesystem::exists("/dev/dsp", ec);
  std::string drivers;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string name = SDL_GetAudioDriver(i);
    if (name == "disk" || name == "dummy") continue;
    if ((name == "alsa" || name == "sndio") && !sound_cards) continue;
    if (name == "dsp" && !oss) continue;
    drivers += (drivers.empty() ? "" : ",") + name;
  }
  if (drivers.empty()) drivers = "none";
  SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
}

// Runs on SDL's audio thread, which holds the device lock around it.
void SdlPlatform::AudioCallback(void* userdata, Uint8* stream, int len) {
  auto* self = static_cast<SdlPlatform*>(userdata);
  self->wave_->Fill({reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(len) / 2});
}

void SdlPlatform::FillAudio(std::span<std::int16_t> out) {
  if (audio_device_) SDL_LockAudioDevice(audio_device_);
  wave_->Fill(out);
  if (audio_device_) SDL_UnlockAudioDevice(audio_device_);
}

void SdlPlatform::ToneOn(int freq_hz) {
  OpenAudio();
  if (audio_device_) SDL_LockAudioDevice(audio_device_);
  wave_->Start(freq_hz);
  if (audio_device_) SDL_UnlockAudioDevice(audio_device_);
}

void SdlPlatform::ToneOff() {
  if (audio_device_) SDL_LockAudioDevice(audio_device_);
  wave_->Stop();
  if (audio_device_) SDL_UnlockAudioDevice(audio_device_);
}

void SdlPlatform::ToneGlide(int first_hz, int last_hz, int duration_ms) {
  OpenAudio();
  if (audio_device_) SDL_LockAudioDevice(audio_device_);
  wave_->Glide(first_hz, last_hz, duration_ms);
  if (audio_device_) SDL_UnlockAudioDevice(audio_device_);
  PauseMs(duration_ms);
}

void SdlPlatform::ToggleMute() {
  muted_ = !muted_;
  if (audio_device_) SDL_LockAudioDevice(audio_device_);
  wave_->SetMuted(muted_);
  if (audio_device_) SDL_UnlockAudioDevice(audio_device_);
  UpdateTitle();
}

// Waits in real time, keeping the window alive: events are taken (input waits for the next
// pointer read) and what was drawn before the pause is shown at once.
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
