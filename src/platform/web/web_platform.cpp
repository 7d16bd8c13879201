// The browser backend over emscripten's html5 events and the page side in backend.js.
#include "platform/web/web_platform.h"

#include <algorithm>
#include <array>
#include <span>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/files/exit.h"
#include "platform/files/png.h"
#include "platform/files/script.h"

// The page side (backend.js): each call is one line into the object that holds the canvas,
// the speaker and the wait.
EM_JS(void, slate_web_present, (const std::uint8_t* rgba, int width, int first_line, int lines),
      { slateBackend.present(rgba, width, first_line, lines); });
EM_ASYNC_JS(int, slate_web_wait, (int ms, int for_input), { return await slateBackend.wait(ms, for_input); });
EM_JS(void, slate_web_wake, (), { slateBackend.wake(); });
EM_JS(void, slate_web_cursor, (int visible), { slateBackend.cursor(visible); });
EM_JS(void, slate_web_title, (const char* title), { slateBackend.title(UTF8ToString(title)); });
EM_JS(void, slate_web_tone, (int first_hz, int last_hz, int duration_ms),
      { slateBackend.tone(first_hz, last_hz, duration_ms); });
EM_JS(void, slate_web_silence, (), { slateBackend.silence(); });
EM_JS(void, slate_web_mute, (), { slateBackend.mute(); });
EM_JS(void, slate_web_linger, (int ms), { slateBackend.linger(ms); });
EM_JS(void, slate_web_ended, (int status), { if (Module.onRunEnd) Module.onRunEnd(status); });
EM_JS(void, slate_web_attach, (void* platform), { slateBackend.attach(platform); });
EM_JS(void, slate_web_dragging, (int dragging), { slateBackend.dragging(dragging); });
// The page's canvas under a name the html5 functions take (canvas_library.js).
extern "C" void slate_web_name_canvas(const char* name);

namespace slate::platform {

// In the browser build the player's window is the page's canvas: the shell opens it through
// the same factory as the window of the desktop build.
std::unique_ptr<Platform> CreateWindowPlatform(const WindowOptions& options, Trace&, std::string*) {
  return std::make_unique<web::WebPlatform>(options);
}

}  // namespace slate::platform

namespace slate::platform::web {

namespace {

// How long a pointer read with no input sleeps before it looks again; input wakes it sooner.
// Nothing in the player moves without input, so this is only a safety net.
constexpr int kIdleWaitMs = 1000;
// What the html5 functions call the page's canvas.
constexpr const char* kCanvas = "!canvas";
// The DOM's numbers of the mouse buttons the player knows.
constexpr unsigned short kLeftButton = 0;
constexpr unsigned short kRightButton = 2;

// The most touches one event carries (emscripten's own limit).
constexpr std::size_t kMaxTouches = 32;

WebPlatform& Self(void* user) { return *static_cast<WebPlatform*>(user); }

TouchPhase TouchPhaseOf(int type) {
  switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART: return TouchPhase::kStart;
    case EMSCRIPTEN_EVENT_TOUCHEND: return TouchPhase::kEnd;
    case EMSCRIPTEN_EVENT_TOUCHCANCEL: return TouchPhase::kCancel;
    default: return TouchPhase::kMove;
  }
}

EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* e, void* user) {
  if (e->button != kLeftButton && e->button != kRightButton) return EM_FALSE;
  return Self(user).Press(static_cast<double>(e->targetX), static_cast<double>(e->targetY), e->button == kRightButton);
}

EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* e, void* user) {
  if (e->button == kLeftButton) Self(user).Release(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
  return EM_FALSE;
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* e, void* user) {
  Self(user).PointerAt(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
  return EM_FALSE;
}

// A tap is a click where the finger lands; a finger moving drags the pointer along, and lifted
// away from where it landed drops what it dragged. Only one finger is the pointer (Finger).
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  std::array<TouchPoint, kMaxTouches> touches{};
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(e->numTouches, 0)), kMaxTouches);
  for (std::size_t i = 0; i < count; ++i) touches[i] = {e->touches[i].identifier, e->touches[i].isChanged != 0};
  const TouchPhase phase = TouchPhaseOf(type);
  const FingerStep step = Self(user).Touch(phase, std::span(touches.data(), count));
  // Handled here either way, so the browser sends no mouse events of its own for the same tap;
  // a cancel cannot be cancelled (the browser complains of the attempt).
  const EM_BOOL handled = phase == TouchPhase::kCancel ? EM_FALSE : EM_TRUE;
  if (step.action == FingerAction::kNone) return handled;
  const EmscriptenTouchPoint& t = e->touches[step.index];
  const double x = static_cast<double>(t.targetX);
  const double y = static_cast<double>(t.targetY);
  switch (step.action) {
    case FingerAction::kPress: Self(user).Press(x, y, false); break;
    case FingerAction::kMove: Self(user).PointerAt(x, y); break;
    case FingerAction::kRelease: Self(user).Release(x, y); break;
    case FingerAction::kLift: Self(user).Lift(); break;
    case FingerAction::kNone: break;
  }
  return handled;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void* user) {
  return Self(user).Key(e->key, e->ctrlKey, e->altKey, e->metaKey);
}

}  // namespace

WebPlatform::WebPlatform(const WindowOptions& options) : WindowKit(options) {
  start_ms_ = emscripten_get_now();
  slate_web_name_canvas(kCanvas);
  if (options.mute) slate_web_mute();
  slate_web_linger(options.audio_linger_ms);
  Listen(true);
  slate_web_attach(this);
  slate_web_cursor(0);
}

WebPlatform::~WebPlatform() {
  slate_web_attach(nullptr);
  Listen(false);
  slate_web_silence();
  slate_web_cursor(1);
}

// Registers the canvas's listeners, or with `on` false removes them (a later run listens anew).
void WebPlatform::Listen(bool on) {
  const char* target = kCanvas;
  void* user = on ? this : nullptr;
  emscripten_set_mousedown_callback(target, user, EM_FALSE, on ? OnMouseDown : nullptr);
  emscripten_set_mouseup_callback(target, user, EM_FALSE, on ? OnMouseUp : nullptr);
  emscripten_set_mousemove_callback(target, user, EM_FALSE, on ? OnMouseMove : nullptr);
  emscripten_set_touchstart_callback(target, user, EM_FALSE, on ? OnTouch : nullptr);
  emscripten_set_touchmove_callback(target, user, EM_FALSE, on ? OnTouch : nullptr);
  emscripten_set_touchend_callback(target, user, EM_FALSE, on ? OnTouch : nullptr);
  emscripten_set_touchcancel_callback(target, user, EM_FALSE, on ? OnTouch : nullptr);
  emscripten_set_keydown_callback(target, user, EM_FALSE, on ? OnKeyDown : nullptr);
}

// The page shows the player's messages in a line of its own beside the canvas, so the canvas
// shows the display memory alone, without the window's notice.
bool WebPlatform::PresentLines(const ChangedLines& lines) {
  frame_.Draw(Screen(), BackgroundColour(), lines);
  slate_web_present(frame_.Rgba().data(), kScreenWidth, lines.first, lines.Count());
  return true;
}

void WebPlatform::SetTitle(std::string_view title) { slate_web_title(std::string(title).c_str()); }

void WebPlatform::ShowSystemPointer(bool visible) { slate_web_cursor(visible ? 1 : 0); }

// Nothing in the player moves without input, so a read with nothing due looks again only after
// a while, as a safety net.
// The page hears whether a picture is dragged before the player rests: its text view says what
// a chosen item waits for.
void WebPlatform::WaitForEvents(std::optional<int> timeout_ms) {
  slate_web_dragging(Input().Dragging() ? 1 : 0);
  Wait(std::min(timeout_ms.value_or(kIdleWaitMs), kIdleWaitMs), true);
}

// A replay sounds nothing: the learner heard it the first time.
void WebPlatform::ToneOn(int freq_hz) {
  CountEffect();
  if (!Replaying()) slate_web_tone(freq_hz, freq_hz, 0);
}

void WebPlatform::ToneOff() { slate_web_silence(); }

void WebPlatform::StartGlide(int first_hz, int last_hz, int duration_ms) {
  if (!Replaying()) slate_web_tone(first_hz, last_hz, duration_ms);
}

std::uint64_t WebPlatform::NowMs() {
  const double elapsed = emscripten_get_now() - start_ms_;
  return elapsed > 0 ? static_cast<std::uint64_t>(elapsed) : 0;
}

std::optional<ScreenPoint> WebPlatform::ToScreen(double css_x, double css_y) const {
  double w = 0;
  double h = 0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  return CanvasToScreen(css_x, css_y, w, h);
}

// A pointer read waiting for input wakes to report the new place, so that a dragged picture
// follows the pointer.
void WebPlatform::PointerAt(double css_x, double css_y) {
  const auto point = ToScreen(css_x, css_y);
  if (point && LearnerPointerAt(*point)) Wake();
}

// A finger has no place before it lands: the press takes the learner's pointer there first.
bool WebPlatform::Press(double css_x, double css_y, bool right_button) {
  const auto point = ToScreen(css_x, css_y);
  if (!point) return false;
  LearnerPointerAt(*point);
  if (LearnerPress(*point, right_button)) Wake();
  return true;
}

void WebPlatform::Release(double css_x, double css_y) {
  if (LearnerRelease(ToScreen(css_x, css_y))) Wake();
}

void WebPlatform::Lift() { LearnerRelease(std::nullopt); }

bool WebPlatform::Key(const char* key, bool ctrl, bool alt, bool meta) {
  const auto event = KeyEvent(key, ctrl, alt, meta);
  if (!event) return false;
  if (LearnerKey(event->Keys())) Wake();
  return true;
}

bool WebPlatform::PageInput(std::string_view line) {
  std::string error;
  const std::optional<Script> script = ParseScript(line, &error);
  if (!script || script->size() != 1) return false;
  const ScriptEvent& event = script->front();
  bool queued = false;
  switch (event.kind) {
    case ScriptEvent::Kind::kClick:
    case ScriptEvent::Kind::kRightClick: {
      // As the mouse's press there and its release at the same place, which drops nothing.
      const ScreenPoint at{event.x, event.y};
      LearnerPointerAt(at);
      queued = LearnerPress(at, event.kind == ScriptEvent::Kind::kRightClick);
      LearnerRelease(at);
      break;
    }
    // A move is an event of the queue, taken by a read of its own, so that a key after it acts
    // from where it put the pointer.
    case ScriptEvent::Kind::kMove: queued = Input().PushLive(event); break;
    case ScriptEvent::Kind::kKey: queued = LearnerKey(event.Keys()); break;
    case ScriptEvent::Kind::kWait:
    case ScriptEvent::Kind::kShot: break;
  }
  if (queued) Wake();
  return queued;
}

void WebPlatform::Wake() { slate_web_wake(); }

void WebPlatform::Wait(int ms, bool for_input) {
  if (slate_web_wait(ms > 0 ? ms : 0, for_input ? 1 : 0) != 0) throw ProgramExit(ExitStatus::kNormal);
}

void TellPageTheRunEnded(int status) { slate_web_ended(status); }

}  // namespace slate::platform::web

// The page's own input (src/platform/web/backend.js gives it the platform it was told of).
extern "C" EMSCRIPTEN_KEEPALIVE int slate_web_page_input(void* platform, const char* line) {
  if (platform == nullptr || line == nullptr) return 0;
  return static_cast<slate::platform::web::WebPlatform*>(platform)->PageInput(line) ? 1 : 0;
}
