// The machine under the player: display memory, mouse driver, keyboard buffer, speaker and clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/files/course_watch.h"
#include "platform/files/display_memory.h"
#include "platform/files/output_file.h"
#include "platform/files/script.h"
#include "platform/machine/voice.h"

namespace slate::platform {

// A button released this many screen pixels or more from its press (in either direction) drops
// a dragged picture there: a hand that did not move means click-then-click instead.
inline constexpr int kDropDistance = 4;
// A window backend drops the learner's presses and keys not yet taken beyond this many, as a
// full keyboard buffer would.
inline constexpr std::size_t kMaxPendingInput = 256;

// A notice as the learner sees it: rows of the screen's width in its colour values 1 to 3,
// laid over the foot of the presented frame, never into the display memory.
struct NoticePicture {
  int height = 0;                    // rows
  std::vector<std::uint8_t> values;  // height * kScreenWidth values, row by row
};

// What the learner changed of a window while it ran; a setting left alone stays empty.
struct WindowChanges {
  std::optional<bool> mute;        // Ctrl+M
  std::optional<bool> fullscreen;  // Alt+Enter
  std::optional<int> scale;        // the window's size, in whole multiples of the screen
};

// What the mouse driver's function 3 reports.
struct MouseState {
  int buttons = 0;  // bit 0 left, bit 1 right
  int x = 0;        // mouse units: twice the screen x, 0..639
  int y = 0;        // 0..199
};

// Told of the input a backend's pointer reads take (the learner record keeps it).
class InputListener {
 public:
  virtual ~InputListener() = default;
  // A pointer read applied `event` (the script's or the learner's) when NowMs() said `now_ms`.
  virtual void InputTaken(const ScriptEvent& event, std::uint64_t now_ms) = 0;
  // The replay the backend was given (Platform::Replay) has been taken whole, when NowMs() said
  // `now_ms`: the input from now on is the script's or the learner's.
  virtual void ReplayEnded(std::uint64_t /*now_ms*/) {}
};

// One backend: headless (virtual time, scripted input) or a real window.
class Platform {
 public:
  virtual ~Platform() = default;

  // The display memory the player draws into; it lives as long as the platform.
  virtual std::span<std::uint8_t, kDisplayBytes> DisplayMemory() = 0;
  // The colour shown for pixel value 0: standard CGA colour 0..15.
  virtual void SetBackgroundColour(int cga_colour) = 0;
  // The colour set last for pixel value 0.
  virtual int BackgroundColour() const = 0;
  // A burst of drawing is complete; a window backend shows it (headless: nothing).
  virtual void Present() = 0;
  // Names the lesson being run (a window backend puts it in the title).
  virtual void SetTitle(std::string_view /*title*/) {}
  // Shows the learner `message` for a few seconds in a notice over the presented frame (a
  // window does; headless, where nobody looks, nothing). The caller says it on standard error.
  virtual void ShowNotice(std::string_view /*message*/) {}
  // What the learner changed of the window so far (none headless).
  virtual WindowChanges LearnerChanges() const { return {}; }
  // Whether F12 saves the screen among the browser's downloads (the page) rather than in the
  // folder of the learner's pictures, as the help screen tells.
  virtual bool SavesShotsAsDownloads() const { return false; }

  // Mouse driver functions 0 to 4.
  // Function 0: resets the driver, the pointer to the middle of the screen; true when a mouse answers.
  virtual bool MouseReset() = 0;
  // Function 1: shows the driver's pointer.
  virtual void MouseShowPointer() = 0;
  // Function 2: hides the driver's pointer.
  virtual void MouseHidePointer() = 0;
  // Function 3: the buttons and the position, as of the last pointer read.
  virtual MouseState MouseReadState() = 0;
  // Function 4: puts the pointer at (x_units, y), kept on the screen.
  virtual void MouseMoveTo(int x_units, int y) = 0;
  // The pick wait is dragging a picture with the pointer (or has stopped): a window backend
  // then lets a button released away from where it was pressed drop the picture there.
  virtual void SetDragging(bool /*dragging*/) {}

  // Called at the start of every pointer read: applies pending input (at most one scripted
  // event) and, when nothing new has arrived, waits so that polling loops never spin: a window
  // sleeps until input comes or something it has is due, headless time moves on 1 ms.
  // Headless, it ends the run (ProgramExit, status 3) once the script is used up.
  virtual void BeginPointerRead() = 0;

  // Keyboard buffer: an extended key arrives as 0, then its scan code.
  // Whether a code is waiting in the buffer.
  virtual bool KeyWaiting() = 0;
  // Takes the oldest code out of the buffer; 0 when the buffer is empty.
  virtual std::uint8_t ReadKey() = 0;

  // Speaker: a square tone at freq_hz until ToneOff.
  virtual void ToneOn(int freq_hz) = 0;
  // Silences the speaker.
  virtual void ToneOff() = 0;
  // A rising glide through the frequencies first_hz..last_hz lasting duration_ms.
  virtual void ToneGlide(int first_hz, int last_hz, int duration_ms) = 0;

  // Clock: waits ms milliseconds (headless: moves the virtual time on).
  virtual void PauseMs(int ms) = 0;
  // Milliseconds since the backend started.
  virtual std::uint64_t NowMs() = 0;

  // From now on tells `listener` (nobody when it is null) of every input event a pointer read
  // applies; a backend that takes no input has nothing to tell.
  virtual void ListenToInput(InputListener* /*listener*/) {}
  // Plays `replay` (a resume point's input) before any other input, in the player's own time: a
  // window shows and sounds none of it and spends no time on it, so that the learner finds the
  // lesson where they left it. The listener is told when it has ended (ReplayEnded).
  virtual void Replay(Script /*replay*/) {}

  // From now on takes the screen's words from `screen` (nowhere when it is null) for a learner who
  // listens; a backend that cannot read aloud has no use for them.
  virtual void ReadAloudFrom(SpokenScreen* /*screen*/) {}

  // From now on ends a pointer read that waits for the learner by throwing CourseChanged when
  // `watch` (nothing when it is null) tells of changed course files; false from a backend that
  // cannot watch an author's files (headless, the browser's page), which ignores it.
  virtual bool WatchCourse(CourseWatch* /*watch*/) { return false; }

  // Writes out what the backend recorded of the session (a window's --record file) and gives
  // the outcome; a backend that records nothing has nothing to fail.
  virtual WriteResult FinishRecording() { return {}; }
};

}  // namespace slate::platform
