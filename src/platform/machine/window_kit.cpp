// The window backends' shared part: presents, sleeps, notices, the learner's input and the
// recording of a session.
#include "platform/machine/window_kit.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "lang/words.h"
#include "platform/files/say.h"

namespace slate::platform {

using lang::Tr;

namespace {

// A pointer that has not moved for this long has come to rest (a `move` line when recording).
constexpr std::uint64_t kRestMs = 250;

ScriptEvent PointEvent(ScriptEvent::Kind kind, ScreenPoint at) {
  ScriptEvent event;
  event.kind = kind;
  event.x = static_cast<std::int16_t>(at.x);
  event.y = static_cast<std::int16_t>(at.y);
  return event;
}

}  // namespace

// The backend keeps the script once, in its input queue.
WindowKit::WindowKit(WindowOptions options)
    : BackendKit(std::exchange(options.script, Script{}), options.no_mouse),
      options_(std::move(options)),
      read_aloud_(options_.speak ? ReadEach::kNewWindow : ReadEach::kWhenAsked) {
  recording_ = !options_.record_path.empty();
}

// A backend dropped without FinishRecording still leaves its recording (tests close so).
WindowKit::~WindowKit() {
  if (const WriteResult written = FinishRecording(); !written.ok()) Say(written.reason);
}

// ---------------------------------------------------------------------------------------------
// Screen

// A replay shows nothing until it ends: the next present after it shows where it has come to.
void WindowKit::Present() {
  if (Replaying()) return;
  ComposeFrame();
  const ChangedLines lines = shown_.Update(presented_, BackgroundColour(), redraw_whole_);
  redraw_whole_ = false;
  if (lines.Empty()) return;
  // What could not be shown is drawn whole at the next present.
  if (!PresentLines(lines)) shown_.Forget();
}

// ---------------------------------------------------------------------------------------------
// Reads and pauses

void WindowKit::StartRead() {
  ExpireNotice();
  Tend();
  Present();
}

// Coming to rest is when a window that reads each new window reads what came: the screen is
// drawn and the player waits for the learner.
void WindowKit::WaitForInput() {
  Tell(read_aloud_.Rested());
  std::optional<int> timeout = ReadTimeoutMs();
  if (watch_ && watch_->WakeDescriptor() < 0) timeout = std::min(timeout.value_or(kWatchPollMs), kWatchPollMs);
  WaitForEvents(timeout);
  EndReadIfCourseChanged();
  ExpireNotice();
  Tend();
}

// The saving is over once no file has changed for a short while (or, for good, after a longer
// one: a program that writes without end must not hold the reload back).
void WindowKit::EndReadIfCourseChanged() {
  if (!watch_) return;
  std::vector<std::string> names = watch_->TakeChanges();
  if (names.empty()) return;
  constexpr int kSettleMs = 150;
  constexpr int kLongestSettleMs = 1500;
  const std::uint64_t give_up = NowMs() + kLongestSettleMs;
  for (;;) {
    SleepMs(kSettleMs);
    const std::vector<std::string> more = watch_->TakeChanges();
    if (more.empty() || NowMs() >= give_up) break;
    names.insert(names.end(), more.begin(), more.end());
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  names = watch_->Settled(std::move(names));
  if (names.empty()) return;
  throw CourseChanged{std::move(names)};
}

void WindowKit::NothingCame() { RecordPointerAtRest(); }

// Events that come meanwhile are taken (input waits for the next pointer read), and a window
// that lost its picture is drawn again at once.
void WindowKit::SpendPause(int ms) {
  if (Replaying()) return;
  const std::uint64_t deadline = NowMs() + static_cast<std::uint64_t>(ms);
  for (std::uint64_t now = NowMs(); now < deadline; now = NowMs()) {
    SleepMs(static_cast<int>(deadline - now));
    if (redraw_whole_) Present();
  }
}

// A script's wait ends, the notice goes, a recorded pointer has come to rest, or the backend's
// own time comes.
std::optional<std::uint64_t> WindowKit::NextDueMs() const {
  std::optional<std::uint64_t> next = OwnDueMs();
  auto consider = [&next](std::uint64_t at) { next = next ? std::min(*next, at) : at; };
  if (const auto due = Input().ScriptWaitEndsMs()) consider(*due);
  if (!notice_.empty()) consider(notice_until_ms_);
  const ScreenPoint at = Input().Pointer();
  if (Noting() && !NoMouse() && !Input().ScriptPlaying() && (at.x != recorded_.x || at.y != recorded_.y))
    consider(last_motion_ms_ + kRestMs);
  return next;
}

// To the next thing due, else until input comes (or the longest wait that tests set).
std::optional<int> WindowKit::ReadTimeoutMs() {
  std::optional<int> timeout;
  if (options_.longest_wait_ms) timeout = std::max(*options_.longest_wait_ms, 0);
  if (const auto due = NextDueMs()) {
    const std::uint64_t now = NowMs();
    const std::uint64_t left = *due > now ? *due - now : 0;
    const int until_due = static_cast<int>(std::min<std::uint64_t>(left, std::numeric_limits<int>::max()));
    timeout = timeout ? std::min(*timeout, until_due) : until_due;
  }
  return timeout;
}

// ---------------------------------------------------------------------------------------------
// The learner's input

bool WindowKit::LearnerPointerAt(ScreenPoint at) {
  if (!Input().PointerAt(at.x, at.y)) return false;
  last_motion_ms_ = NowMs();
  return true;
}

bool WindowKit::LearnerPress(ScreenPoint at, bool right_button) {
  return Input().PushLive(PointEvent(right_button ? ScriptEvent::Kind::kRightClick : ScriptEvent::Kind::kClick, at));
}

bool WindowKit::LearnerRelease(std::optional<ScreenPoint> at) { return Input().Release(at); }

// While the script plays, the learner's input would land between its events: it is dropped.
bool WindowKit::LearnerKey(std::span<const std::uint8_t> codes) {
  ScriptEvent key;
  key.kind = ScriptEvent::Kind::kKey;
  key.SetKeys(codes);
  return Input().PushLive(key);
}

void WindowKit::ForgetForAnotherCourse() {
  Input().ForgetLive();
  notice_.clear();
  notice_picture_ = NoticePicture{};
}

// A replay moves its pointer where the player moves it too.
void WindowKit::DriverMoved(ScreenPoint at, bool moved) {
  recorded_ = at;
  if (moved && !NoMouse()) WarpPointer(at);
}

// ---------------------------------------------------------------------------------------------
// Notices

void WindowKit::Notify(const std::string& message) {
  Say(message);
  ShowNotice(message);
}

void WindowKit::ShowNotice(std::string_view message) {
  notice_ = std::string(message);
  notice_until_ms_ = NowMs() + kNoticeMs;
  notice_picture_ = options_.draw_notice ? options_.draw_notice(message) : NoticePicture{};
  NoticeChanged();
}

void WindowKit::ExpireNotice() {
  if (notice_.empty() || NowMs() < notice_until_ms_) return;
  notice_.clear();
  notice_picture_ = NoticePicture{};
  NoticeChanged();
}

// The notice's rows take the place of the screen's last rows in the frame; a picture of another
// width or taller than the screen is no notice and is left out.
void WindowKit::ComposeFrame() {
  const auto vram = Screen();
  std::copy(vram.begin(), vram.end(), presented_.begin());
  const NoticePicture& n = notice_picture_;
  const std::size_t width = kScreenWidth;
  if (n.height <= 0 || n.height > kScreenHeight || n.values.size() != width * static_cast<std::size_t>(n.height)) return;
  const int top = kScreenHeight - n.height;
  for (int y = top; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::size_t offset = DisplayByteOffset(x, y);
      const int shift = DisplayPixelShift(x);
      const std::uint8_t value = n.values[static_cast<std::size_t>(y - top) * width + static_cast<std::size_t>(x)] & 3;
      presented_[offset] = static_cast<std::uint8_t>((presented_[offset] & ~(3 << shift)) | (value << shift));
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The screen read aloud

void WindowKit::ReadAloudFrom(SpokenScreen* screen) { Tell(read_aloud_.From(screen)); }

void WindowKit::Tell(const std::optional<Telling>& telling) {
  if (!telling) return;
  if (!telling->line.empty()) Say(telling->line);
  ShowNotice(telling->notice);
}

// ---------------------------------------------------------------------------------------------
// Recording

void WindowKit::TookShot(const std::string& file) {
  if (recording_) recorder_.AddShot(file, NowMs(), PlayerMs());
}

void WindowKit::Note(const ScriptEvent& event, std::uint64_t real_ms) {
  if (recording_) recorder_.Add(event, real_ms, PlayerMs());
  if (Listener() != nullptr) Listener()->InputTaken(event, real_ms);
}

// The learner record is told the events a recording notes, so that its input replays the
// session as a recording does.
void WindowKit::TookEvent(const ScriptEvent& event) {
  if (!Noting()) return;
  const std::uint64_t real = NowMs();
  const MouseState& mouse = Input().Mouse();
  const ScreenPoint read_at{mouse.x / 2, mouse.y};
  if (event.kind == ScriptEvent::Kind::kKey && !NoMouse() && (read_at.x != recorded_.x || read_at.y != recorded_.y)) {
    // The arrow keys and Enter act where the pointer was last read: put the replay's there.
    Note(PointEvent(ScriptEvent::Kind::kMove, read_at), real);
  }
  ScriptEvent copy = event;
  copy.line = 0;
  Note(copy, real);
  if (IsPointerEvent(event.kind)) {
    recorded_ = ScreenPoint{std::clamp<int>(event.x, 0, kScreenWidth - 1), std::clamp<int>(event.y, 0, kScreenHeight - 1)};
  } else if (event.kind == ScriptEvent::Kind::kKey && !NoMouse()) {
    recorded_ = read_at;
  }
}

// A pointer that came to rest somewhere new is written as a `move`, so that a replay hovers where
// the learner hovered; the path it took there is left out.
void WindowKit::RecordPointerAtRest() {
  const ScreenPoint at = Input().Pointer();
  if (!Noting() || NoMouse() || Input().ScriptPlaying()) return;
  if (at.x == recorded_.x && at.y == recorded_.y) return;
  if (NowMs() < last_motion_ms_ + kRestMs) return;
  Note(PointEvent(ScriptEvent::Kind::kMove, at), NowMs());
  recorded_ = at;
}

// The recording is written whole or not at all, through a temporary file beside its target.
WriteResult WindowKit::FinishRecording() {
  if (!recording_) return {};
  recording_ = false;
  WriteResult written = WriteOutputFile(options_.record_path, FormatScript(recorder_.Events()));
  if (!written.ok()) written.reason = Tr("cannot write the recording %s", written.reason);
  return written;
}

}  // namespace slate::platform
