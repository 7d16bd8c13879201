// The window backend's input: SDL's events as the input queue's presses, drops and keys (after
// the script), and the recording of the live session.
#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "platform/files/course_folder.h"
#include "lang/words.h"
#include "platform/files/exit.h"
#include "platform/files/keys.h"
#include "platform/sdl/sdl_support.h"
#include "platform/sdl/sdl_window.h"

namespace slate::platform::sdl {

using lang::Tr;

namespace {

// SDL's wait for an event without end.
constexpr int kWaitForever = -1;
// A pointer that has not moved for this long has come to rest (a `move` line when recording).
constexpr std::uint64_t kRestMs = 250;

// True for Ctrl+letter by the key's meaning, or by its place on the keyboard when the layout's
// key there is not a Latin letter (a Hebrew layout, say).
bool IsLetterKey(const SDL_Keysym& keysym, char letter) {
  const SDL_Keycode sym = keysym.sym;
  if (sym >= SDLK_a && sym <= SDLK_z) return sym == SDLK_a + (letter - 'a');
  return keysym.scancode == SDL_SCANCODE_A + (letter - 'a');
}

ScriptEvent KeyEvent(const std::vector<std::uint8_t>& codes) {
  ScriptEvent event;
  event.kind = ScriptEvent::Kind::kKey;
  event.SetKeys(codes);
  return event;
}

}  // namespace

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

// Like a mouse driver, keeps the pointer on the screen; the system pointer follows when the
// window has the keyboard (the arrow keys move it).
void SdlPlatform::MouseMoveTo(int x_units, int y) {
  const bool moved = input_.MoveTo(x_units, y);
  const ScreenPoint at = input_.Pointer();
  // A replay moves its pointer here too.
  recorded_x_ = at.x;
  recorded_y_ = at.y;
  if (!moved) return;
  if (!options_.no_mouse && window_ && SDL_GetKeyboardFocus() == window_) {
    int wx = 0;
    int wy = 0;
    ScreenToWindow(Picture(), at.x, at.y, &wx, &wy);
    SDL_WarpMouseInWindow(window_, wx, wy);
  }
}

// A read with no input taken yet sleeps until the next event or the next deadline the backend
// has, with no wake-up of its own: the player's loops read again, and sleep again, so that a
// player at rest costs nothing. The screen is brought up to date before the sleep.
void SdlPlatform::BeginPointerRead() {
  ExpireNotice();
  CloseAudioWhenSilent();
  PresentIfChanged(false);
  // Input already taken from SDL comes first; only a read that has none looks for more, and
  // that wait returns at once when events are waiting.
  bool applied = ApplyInput();
  if (!applied) {
    WaitForEvent(ReadTimeoutMs());
    ExpireNotice();
    CloseAudioWhenSilent();
    applied = ApplyInput();
  }
  if (!applied) {
    input_.Rest();
    RecordPointerAtRest();
  }
  ++player_ms_;
}

// The earliest moment something is due without input: a script's wait ends, the title's notice
// goes, a recorded pointer has come to rest, the speaker has been silent long enough to close.
std::optional<std::uint64_t> SdlPlatform::NextDeadlineMs() const {
  std::optional<std::uint64_t> next;
  auto consider = [&next](std::uint64_t at) { next = next ? std::min(*next, at) : at; };
  if (const auto due = input_.ScriptWaitEndsMs()) consider(*due);
  if (!notice_.empty()) consider(notice_until_ms_);
  const ScreenPoint at = input_.Pointer();
  if (Noting() && !options_.no_mouse && !input_.ScriptPlaying() && (at.x != recorded_x_ || at.y != recorded_y_))
    consider(last_motion_ms_ + kRestMs);
  if (audio_device_ != 0 && !wave_->Sounding())
    consider(audio_quiet_since_ms_ + static_cast<std::uint64_t>(std::max(options_.audio_linger_ms, 0)));
  return next;
}

// How long a read may sleep: to the next deadline, else until an event (or the longest wait
// that tests set).
int SdlPlatform::ReadTimeoutMs() const {
  int timeout = options_.longest_wait_ms ? std::max(*options_.longest_wait_ms, 0) : kWaitForever;
  if (const auto due = NextDeadlineMs()) {
    const std::uint64_t now = RealMs();
    const std::uint64_t left = *due > now ? *due - now : 0;
    const int until_due = static_cast<int>(std::min<std::uint64_t>(left, std::numeric_limits<int>::max()));
    timeout = timeout == kWaitForever ? until_due : std::min(timeout, until_due);
  }
  return timeout;
}

// Takes the next input of this read (InputQueue::Apply) and records what it applied; the shots
// the script reached on the way are taken and recorded first.
bool SdlPlatform::ApplyInput() {
  const Taken taken = input_.Apply(RealMs());
  for (const std::string& file : taken.shots) {
    TakeShot(file);
    if (recording_) recorder_.AddShot(file, RealMs(), player_ms_);
  }
  if (taken.event) RecordEvent(*taken.event);
  return taken.applied;
}

// ---------------------------------------------------------------------------------------------
// Recording

void SdlPlatform::Note(const ScriptEvent& event, std::uint64_t real_ms) {
  if (recording_) recorder_.Add(event, real_ms, player_ms_);
  if (listener_ != nullptr) listener_->InputTaken(event, real_ms);
}

// The learner record is told the events a recording notes, so that its input replays the
// session as a recording does.
void SdlPlatform::RecordEvent(const ScriptEvent& event) {
  if (!Noting()) return;
  const std::uint64_t real = RealMs();
  const MouseState& mouse = input_.Mouse();
  if (event.kind == ScriptEvent::Kind::kKey && !options_.no_mouse &&
      (mouse.x / 2 != recorded_x_ || mouse.y != recorded_y_)) {
    // The arrow keys and Enter act where the pointer was last read: put the replay's there.
    ScriptEvent move;
    move.kind = ScriptEvent::Kind::kMove;
    move.x = static_cast<std::int16_t>(mouse.x / 2);
    move.y = static_cast<std::int16_t>(mouse.y);
    Note(move, real);
  }
  ScriptEvent copy = event;
  copy.line = 0;
  Note(copy, real);
  if (event.kind == ScriptEvent::Kind::kClick || event.kind == ScriptEvent::Kind::kRightClick ||
      event.kind == ScriptEvent::Kind::kMove) {
    recorded_x_ = std::clamp<int>(event.x, 0, kScreenWidth - 1);
    recorded_y_ = std::clamp<int>(event.y, 0, kScreenHeight - 1);
  } else if (event.kind == ScriptEvent::Kind::kKey && !options_.no_mouse) {
    recorded_x_ = mouse.x / 2;
    recorded_y_ = mouse.y;
  }
}

// A pointer that came to rest somewhere new is written as a `move`, so that a replay hovers where
// the learner hovered; the path it took there is left out.
void SdlPlatform::RecordPointerAtRest() {
  const ScreenPoint at = input_.Pointer();
  if (!Noting() || options_.no_mouse || input_.ScriptPlaying()) return;
  if (at.x == recorded_x_ && at.y == recorded_y_) return;
  if (RealMs() < last_motion_ms_ + kRestMs) return;
  ScriptEvent move;
  move.kind = ScriptEvent::Kind::kMove;
  move.x = static_cast<std::int16_t>(at.x);
  move.y = static_cast<std::int16_t>(at.y);
  Note(move, RealMs());
  recorded_x_ = at.x;
  recorded_y_ = at.y;
}

// The recording is written whole or not at all, through a temporary file beside its target.
WriteResult SdlPlatform::FinishRecording() {
  if (!recording_) return {};
  recording_ = false;
  WriteResult written = WriteOutputFile(options_.record_path, FormatScript(recorder_.Events()));
  if (!written.ok()) written.reason = Tr("cannot write the recording %s", written.reason);
  return written;
}

// ---------------------------------------------------------------------------------------------
// Events

void SdlPlatform::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

// A negative timeout waits for as long as it takes.
void SdlPlatform::WaitForEvent(int timeout_ms) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeout_ms < 0 ? kWaitForever : timeout_ms)) {
    HandleEvent(event);
    PumpEvents();
  }
}

void SdlPlatform::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw ProgramExit{ExitStatus::kNormal};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw ProgramExit{ExitStatus::kNormal};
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
    case SDL_KEYDOWN: HandleKeyDown(event.key); break;
    case SDL_TEXTINPUT: HandleText(event.text.text); break;
    case SDL_MOUSEMOTION: HandleMotion(event.motion); break;
    case SDL_MOUSEBUTTONDOWN: HandleButtonDown(event.button); break;
    case SDL_MOUSEBUTTONUP: HandleButtonUp(event.button); break;
    case SDL_DROPFILE: {
      // SDL hands over the name to be freed; a drop that opens a course leaves by an exception.
      const std::string path = event.drop.file ? event.drop.file : "";
      SDL_free(event.drop.file);
      HandleDrop(path);
      break;
    }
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
    if (IsLetterKey(keysym, 'q')) throw ProgramExit{ExitStatus::kNormal};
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
    case SDLK_UP: QueueKey({kExtendedKey, kUpScan}); break;
    case SDLK_LEFT: QueueKey({kExtendedKey, kLeftScan}); break;
    case SDLK_DOWN: QueueKey({kExtendedKey, kDownScan}); break;
    case SDLK_RIGHT: QueueKey({kExtendedKey, kRightScan}); break;
    case SDLK_KP_8: if (keypad_arrows) QueueKey({kExtendedKey, kUpScan}); break;
    case SDLK_KP_4: if (keypad_arrows) QueueKey({kExtendedKey, kLeftScan}); break;
    case SDLK_KP_2: if (keypad_arrows) QueueKey({kExtendedKey, kDownScan}); break;
    case SDLK_KP_6: if (keypad_arrows) QueueKey({kExtendedKey, kRightScan}); break;
    case SDLK_ESCAPE: QueueKey({kEscKey}); break;
    case SDLK_TAB:
      if ((keysym.mod & KMOD_SHIFT) != 0) QueueKey({kExtendedKey, kBackTabScan});
      else QueueKey({kTabKey});
      break;
    default:
      if (enter) QueueKey({kEnterKey});
      break;
  }
}

// Typed text arrives as UTF-8: printable ASCII characters are keys with their own codes; the
// blank and every other character are left out, as input scripts cannot name them and the
// player acts on none of them.
void SdlPlatform::HandleText(const char* utf8) {
  for (const char* p = utf8; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (IsCharacterKey(c)) QueueKey({c});
  }
}

// While the script plays, the learner's input would land between its events: it is dropped.
void SdlPlatform::QueueKey(std::vector<std::uint8_t> codes) { input_.PushLive(KeyEvent(codes)); }

void SdlPlatform::HandleMotion(const SDL_MouseMotionEvent& motion) {
  int sx = 0;
  int sy = 0;
  WindowToScreen(Picture(), motion.x, motion.y, &sx, &sy);
  if (input_.PointerAt(sx, sy)) last_motion_ms_ = RealMs();
}

// A press inside the picture is a click waiting for a pointer read; a left one is remembered
// for the release that may make it a drop.
void SdlPlatform::HandleButtonDown(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT && button.button != SDL_BUTTON_RIGHT) return;
  int sx = 0;
  int sy = 0;
  if (!WindowToScreen(Picture(), button.x, button.y, &sx, &sy)) return;
  ScriptEvent click;
  click.kind = button.button == SDL_BUTTON_LEFT ? ScriptEvent::Kind::kClick : ScriptEvent::Kind::kRightClick;
  click.x = static_cast<std::int16_t>(sx);
  click.y = static_cast<std::int16_t>(sy);
  input_.PushLive(click);
}

// A left button let go well away from its press is a drop: it waits in the queue like a press,
// and counts as one only if a picture is being dragged when a pointer read takes it. Taken as
// a plain click, it is recorded as one, so a replay drops the picture where the learner did.
void SdlPlatform::HandleButtonUp(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT) return;
  int sx = 0;
  int sy = 0;
  const bool inside = WindowToScreen(Picture(), button.x, button.y, &sx, &sy);
  input_.Release(inside ? std::optional<ScreenPoint>(ScreenPoint{sx, sy}) : std::nullopt);
}

// A course folder or course file dropped on the window (or a file in a course folder) is
// opened in place of the course that runs; anything else is refused with a word in the title.
void SdlPlatform::HandleDrop(const std::string& path) {
  if (path.empty()) return;
  std::filesystem::path folder(path);
  std::error_code ec;
  if (IsCourseFile(folder)) {
    const CourseOpening opened = OpenCourseDir(folder);
    if (!opened.dir) {
      Notify(opened.problem);
      return;
    }
  } else if (!std::filesystem::is_directory(folder, ec)) {
    folder = folder.parent_path();
  }
  if (!IsCourseFolder(folder)) {
    Notify(Tr("not a course folder or course file (no %s): %s", kSharedDefinitions, path));
    return;
  }
  if (recording_ || input_.ScriptPlaying()) {
    Notify(Tr("cannot open another course while a script plays or the session is recorded"));
    return;
  }
  // The next course starts from a quiet speaker and an empty input queue.
  ToneOff();
  input_.ForgetLive();
  notice_.clear();
  throw OpenCourse{folder};
}


}  // namespace slate::platform::sdl
