// What the window backends share over the backend kit: the options of the window, presenting
// only the lines that changed, the learner's own input in screen pixels, sleeping until the next
// thing due, short notices, the screen read aloud, and the recording of a session.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <string_view>

#include "platform/files/output_file.h"
#include "platform/files/script.h"
#include "platform/machine/backend_kit.h"
#include "platform/machine/read_aloud.h"
#include "platform/machine/recorder.h"
#include "platform/machine/shown_screen.h"
#include "platform/machine/window_platform.h"

namespace slate::platform {

// How long a notice stays (where a screen went, why a dropped folder was not opened).
inline constexpr std::uint64_t kNoticeMs = 4000;

// A backend in real time with a learner in front of it. It only presents changed lines, waits
// for its events, sounds its tones and shows its title and notices; the kit decides when.
//
// A pointer read that finds no input sleeps until the learner's input or the next thing due
// (a script's wait, a notice's end, a recorded pointer come to rest, the backend's own), with no
// wake-up of its own, so that a player at rest costs nothing.
class WindowKit : public BackendKit {
 public:
  ~WindowKit() override;
  WindowKit(const WindowKit&) = delete;
  WindowKit& operator=(const WindowKit&) = delete;

  // The Platform interface; platform.h says what each call does.
  void Present() final;
  WriteResult FinishRecording() final;
  void ShowNotice(std::string_view message) final;
  void ReadAloudFrom(SpokenScreen* screen) final;

  // The voice that reads the screen aloud (the backend's, or a test's); without one the window
  // says that it cannot read aloud.
  void UseVoice(std::unique_ptr<Voice> voice) { read_aloud_.UseVoice(std::move(voice)); }

  // The live input noted for --record so far.
  const Script& Recorded() const { return recorder_.Events(); }
  // The notice shown now; empty when there is none.
  const std::string& Notice() const { return notice_; }
  // The frame as the window shows it: the display memory with the notice's picture, while there
  // is one, laid over its foot. The display memory itself is never drawn into.
  std::span<const std::uint8_t, kDisplayBytes> PresentedFrame() const { return presented_; }

 protected:
  // A window run as `options` ask (their script played first).
  explicit WindowKit(WindowOptions options);

  // The options the window was opened with (their script taken out).
  const WindowOptions& Options() const { return options_; }

  // The learner's own input, in screen pixels; each is true when it was queued or is new.
  // The learner's pointer is over `at` (a motion).
  bool LearnerPointerAt(ScreenPoint at);
  // A button went down at `at`: a click, the right one or the left.
  bool LearnerPress(ScreenPoint at, bool right_button);
  // The left button (or a finger) went up at `at`, or off the screen: maybe a drop.
  bool LearnerRelease(std::optional<ScreenPoint> at);
  // A key typed these codes.
  bool LearnerKey(std::span<const std::uint8_t> codes);
  // Forgets what the learner's input left and the notice: another course starts anew.
  void ForgetForAnotherCourse();

  // Says `message` in a notice for a while, and on standard error for good.
  void Notify(const std::string& message);
  // The learner asks to hear the screen read aloud.
  void ReadScreenAloud() { Tell(read_aloud_.ReadWhole()); }
  // The voice has found out, on a thread of its own, that it cannot speak: called on the
  // player's thread when the backend hears of it.
  void VoiceLost() { Tell(read_aloud_.VoiceLost()); }
  // The next present draws every line and what lies around the picture.
  void RedrawWhole() { redraw_whole_ = true; }
  // The backend's WatchCourse, where it can watch: every read from now on looks at `watch`.
  void UseWatch(CourseWatch* watch) { watch_ = watch; }
  // The descriptor a read's sleep wakes on besides the window's events: the course watch's;
  // -1 when there is none (or the watch compares files, and a read looks every kWatchPollMs).
  int WatchDescriptor() const { return watch_ ? watch_->WakeDescriptor() : -1; }
  // Whether the backend records the session now.
  bool Recording() const { return recording_; }

  // What a window backend does.
  // Draws lines `lines` of PresentedFrame() (a backend that shows its notices elsewhere: of
  // Screen()) and shows them; false when nothing could be shown.
  virtual bool PresentLines(const ChangedLines& lines) = 0;
  // A read's sleep: returns once input arrives or `timeout_ms` passes (nothing: no end).
  virtual void WaitForEvents(std::optional<int> timeout_ms) = 0;
  // A pause's sleep: returns after `ms`, or sooner (input waits for the next read).
  virtual void SleepMs(int ms) = 0;
  // The real time at which something of the backend's own is due, if anything is.
  virtual std::optional<std::uint64_t> OwnDueMs() const { return std::nullopt; }
  // Sees to what of the backend's own is due (at every read, and after its sleep).
  virtual void Tend() {}
  // The notice has come or gone.
  virtual void NoticeChanged() {}
  // The player moved its pointer to `at`, a new place: a window puts the system pointer there.
  virtual void WarpPointer(ScreenPoint /*at*/) {}

 private:
  // The backend kit's steps, as every window takes them.
  void StartRead() final;
  void WaitForInput() final;
  void TookShot(const std::string& file) final;
  void TookEvent(const ScriptEvent& event) final;
  void NothingCame() final;
  void StartPause() final { Present(); }
  void SpendPause(int ms) final;
  void DriverMoved(ScreenPoint at, bool moved) final;

  // The earliest real time something is due without input.
  std::optional<std::uint64_t> NextDueMs() const;
  // How long a read may sleep for input: nothing for as long as it takes.
  std::optional<int> ReadTimeoutMs();
  void ExpireNotice();
  // Tells the learner what reading aloud has to say, if anything.
  void Tell(const std::optional<Telling>& telling);
  void RecordPointerAtRest();
  // Whether the session's input is noted: for --record, or for a listener (the learner record).
  bool Noting() const { return recording_ || Listener() != nullptr; }
  // Notes an event that replays the session, taken at real time `real_ms`: into the recording
  // and to the listener.
  void Note(const ScriptEvent& event, std::uint64_t real_ms);

  // Throws CourseChanged when the watch tells of changed files, once an author's saving is
  // over (an editor may write a file in several steps).
  void EndReadIfCourseChanged();

  // Puts the display memory and the notice's picture together into frame_.
  void ComposeFrame();

  WindowOptions options_;
  CourseWatch* watch_ = nullptr;  // the course's files, under --watch
  ShownScreen shown_;
  std::array<std::uint8_t, kDisplayBytes> presented_{};
  NoticePicture notice_picture_;  // drawn by the options' draw_notice; empty without it
  bool redraw_whole_ = true;
  std::string notice_;
  std::uint64_t notice_until_ms_ = 0;
  std::uint64_t last_motion_ms_ = 0;
  ReadAloud read_aloud_;

  InputRecorder recorder_;
  bool recording_ = false;
  ScreenPoint recorded_{kScreenWidth / 2, kScreenHeight / 2};  // where the replay's pointer is
};

}  // namespace slate::platform
