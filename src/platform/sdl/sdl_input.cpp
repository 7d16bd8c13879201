// The window backend's input: SDL's events as the learner's presses, drops and keys, and the
// system pointer.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "lang/words.h"
#include "platform/files/course_folder.h"
#include "platform/files/exit.h"
#include "platform/files/keys.h"
#include "platform/sdl/sdl_support.h"
#include "platform/sdl/sdl_window.h"

namespace slate::platform::sdl {

using lang::Tr;

namespace {

// True for Ctrl+letter by the key's meaning, or by its place on the keyboard when the layout's
// key there is not a Latin letter (a Hebrew layout, say).
bool IsLetterKey(const SDL_Keysym& keysym, char letter) {
  const SDL_Keycode sym = keysym.sym;
  if (sym >= SDLK_a && sym <= SDLK_z) return sym == SDLK_a + (letter - 'a');
  return keysym.scancode == SDL_SCANCODE_A + (letter - 'a');
}

}  // namespace

void SdlPlatform::ShowSystemPointer(bool visible) {
  const int want = visible ? SDL_ENABLE : SDL_DISABLE;
  if (SDL_ShowCursor(SDL_QUERY) != want) SDL_ShowCursor(want);
}

// The system pointer follows the player's when the window has the keyboard (the arrow keys
// move it).
void SdlPlatform::WarpPointer(ScreenPoint at) {
  if (!window_ || SDL_GetKeyboardFocus() != window_) return;
  int wx = 0;
  int wy = 0;
  ScreenToWindow(Picture(), at.x, at.y, &wx, &wy);
  SDL_WarpMouseInWindow(window_, wx, wy);
}

// ---------------------------------------------------------------------------------------------
// Events

void SdlPlatform::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void SdlPlatform::WaitForEvents(std::optional<int> timeout_ms) {
  wait_->Wait(timeout_ms, WatchDescriptor());
  PumpEvents();
}

void SdlPlatform::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw ProgramExit{ExitStatus::kNormal};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw ProgramExit{ExitStatus::kNormal};
        case SDL_WINDOWEVENT_RESIZED:
          NoteLearnerSize(event.window.data1, event.window.data2);
          RedrawWhole();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          RedrawWhole();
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
      // The voice found it cannot speak (a service that does not answer): told on this thread.
      if (voice_event_ != 0 && event.type == voice_event_) VoiceLost();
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
    if (IsLetterKey(keysym, 'm') && !key.repeat) {
      ToggleMute();
      changes_.mute = Muted();
    }
    return;
  }
  if (alt && enter) {
    if (!key.repeat) {
      ToggleFullscreen();
      changes_.fullscreen = fullscreen_;
    }
    return;
  }
  if (keysym.sym == SDLK_F12) {
    if (!key.repeat) SaveScreenshot();
    return;
  }
  // F2 is the window's, never the lesson's: it reads the screen aloud.
  if (keysym.sym == SDLK_F2) {
    if (!key.repeat) ReadScreenAloud();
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
    case SDLK_F1: QueueKey({kExtendedKey, kF1Scan}); break;
    case SDLK_BACKSPACE: QueueKey({kBackspaceKey}); break;
    default:
      if (enter) QueueKey({kEnterKey});
      break;
  }
}

// Typed text arrives as UTF-8: printable ASCII characters and the blank are keys with their own
// codes (a typed path takes them); every other character is left out, as the keyboard buffer
// has no code for it.
void SdlPlatform::HandleText(const char* utf8) {
  for (const char* p = utf8; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (IsCharacterKey(c) || c == kSpaceKey) QueueKey({c});
  }
}

void SdlPlatform::HandleMotion(const SDL_MouseMotionEvent& motion) {
  int sx = 0;
  int sy = 0;
  WindowToScreen(Picture(), motion.x, motion.y, &sx, &sy);
  LearnerPointerAt(ScreenPoint{sx, sy});
}

// A press inside the picture is a click waiting for a pointer read; a left one is remembered
// for the release that may make it a drop.
void SdlPlatform::HandleButtonDown(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT && button.button != SDL_BUTTON_RIGHT) return;
  int sx = 0;
  int sy = 0;
  if (!WindowToScreen(Picture(), button.x, button.y, &sx, &sy)) return;
  LearnerPress(ScreenPoint{sx, sy}, button.button == SDL_BUTTON_RIGHT);
}

// A left button let go well away from its press is a drop: it waits in the queue like a press,
// and counts as one only if a picture is being dragged when a pointer read takes it. Taken as
// a plain click, it is recorded as one, so a replay drops the picture where the learner did.
void SdlPlatform::HandleButtonUp(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT) return;
  int sx = 0;
  int sy = 0;
  const bool inside = WindowToScreen(Picture(), button.x, button.y, &sx, &sy);
  LearnerRelease(inside ? std::optional<ScreenPoint>(ScreenPoint{sx, sy}) : std::nullopt);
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
  if (Recording() || Input().ScriptPlaying()) {
    Notify(Tr("cannot open another course while a script plays or the session is recorded"));
    return;
  }
  // The next course starts from a quiet speaker and an empty input queue.
  ToneOff();
  ForgetForAnotherCourse();
  throw OpenCourse{folder};
}


}  // namespace slate::platform::sdl
