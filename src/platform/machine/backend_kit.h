// What every backend is built on: the display memory and its background colour, the input that
// pointer reads take (the script first, then the learner's), the player's own clock, and the one
// set of rules by which a pointer read, a pause and a glide go. A backend adds its clock, its
// waits and its speaker.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/files/script.h"
#include "platform/machine/input_queue.h"
#include "platform/machine/platform.h"

namespace slate::platform {

// A pointer read takes at most one event (InputQueue); one that finds none waits as the backend
// waits (a window sleeps, a headless run may move its clock on), then tries once more; a read
// that took nothing then leaves the driver's pointer at rest (or, headless, may end the run). Every read and every pause first
// ends the run if a stop signal has come (stop_signal.h).
class BackendKit : public Platform {
 public:
  // The Platform interface; platform.h says what each call does.
  std::span<std::uint8_t, kDisplayBytes> DisplayMemory() final { return vram_; }
  void SetBackgroundColour(int cga_colour) final;
  int BackgroundColour() const final { return background_; }
  bool MouseReset() final;
  void MouseShowPointer() final { SetPointerVisible(true); }
  void MouseHidePointer() final { SetPointerVisible(false); }
  MouseState MouseReadState() final { return input_.Mouse(); }
  void MouseMoveTo(int x_units, int y) final;
  void SetDragging(bool dragging) final;
  void BeginPointerRead() final;
  bool KeyWaiting() final { return input_.KeyWaiting(); }
  std::uint8_t ReadKey() final;
  void ToneGlide(int first_hz, int last_hz, int duration_ms) final;
  void PauseMs(int ms) final;
  void ListenToInput(InputListener* listener) final { listener_ = listener; }
  void Replay(Script replay) final;

  // Whether the driver's pointer is shown.
  bool PointerVisible() const { return pointer_visible_; }

 protected:
  // A backend that plays `script` before any live input; without a mouse, pointer input is
  // ignored and MouseReset says no mouse answers.
  BackendKit(Script script, bool no_mouse);

  // The display memory as the player has drawn it.
  std::span<const std::uint8_t, kDisplayBytes> Screen() const { return vram_; }
  InputQueue& Input() { return input_; }
  const InputQueue& Input() const { return input_; }
  bool NoMouse() const { return no_mouse_; }
  // The player's own time: 1 ms a pointer read and every pause and glide its length. It is a
  // headless run's clock, and what a recording measures the player's progress by.
  std::uint64_t PlayerMs() const { return player_ms_; }
  // Moves the player's own time on to `ms` (never back).
  void AdvancePlayerMs(std::uint64_t ms);
  // How often the player has changed what the backend shows, sounds or holds other than by
  // drawing: pointer moves and visibility, keys taken, the dragging state, tones.
  std::uint64_t Effects() const { return effects_; }
  // Counts one such change (a backend's tone).
  void CountEffect() { ++effects_; }
  // Who is told of the input the reads take (the learner record); nobody when null.
  InputListener* Listener() const { return listener_; }
  // Whether a replay plays: from Replay until the read after the one that took its last event,
  // so that what that event set going is the replay's too. A window shows and sounds nothing of
  // it and spends no time on it.
  bool Replaying() const { return replay_unended_; }
  // How many pointer reads the player has made.
  std::uint64_t PointerReads() const { return pointer_reads_; }

  // A wait of the replay or the script is passed at once when the reads until its end could
  // change nothing: the read before took nothing either, and the player has shown, sounded and
  // typed nothing since. The player's waits are loops whose every effect passes through the
  // platform or the display memory, so the reads passed over would have been the same again and
  // again: what a run traces, shows and ends with is as it is at 1 ms a read.
  void PassStillWait();
  // Notes what the player has shown and done by this read, which took nothing, for the next read
  // to compare.
  void NoteStillness();

  // What a backend does at each step; the kit calls them.
  // A pointer read begins (a window brings its screen up to date and sees to what is due).
  virtual void StartRead() {}
  // The read found no input: waits for some as the backend does, or ends the run.
  virtual void WaitForInput() = 0;
  // The read reached a shot line of the script and wrote the screen into `file`.
  virtual void TookShot(const std::string& /*file*/) {}
  // The read applied `event`, the script's or the learner's: the listener is told it (a window
  // tells it the events its recording notes instead).
  virtual void TookEvent(const ScriptEvent& event);
  // The read took nothing, before its wait or after it; the driver's pointer comes to rest next.
  virtual void NothingCame() {}
  // A pause begins (a window shows what was drawn before it).
  virtual void StartPause() {}
  // Spends a pause of `ms` > 0 as the backend spends time (a window in real time).
  virtual void SpendPause(int /*ms*/) {}
  // A rising glide from first_hz to last_hz over duration_ms begins to sound.
  virtual void StartGlide(int /*first_hz*/, int /*last_hz*/, int /*duration_ms*/) {}
  // The driver's pointer is to be shown or hidden (`visible` is false without a mouse).
  virtual void ShowSystemPointer(bool /*visible*/) {}
  // The player moved the driver's pointer to screen pixel `at`; `moved` when that is a new
  // place for the learner's pointer.
  virtual void DriverMoved(ScreenPoint /*at*/, bool /*moved*/) {}

 private:
  // What the player had shown and done at a read that took nothing during a wait.
  struct Stillness {
    std::uint64_t read = 0;  // the read's number; 0 before any such read
    std::uint64_t effects = 0;
    int background = 0;
    std::array<std::uint8_t, kDisplayBytes> screen{};
  };

  // Takes the input of one read: the shots the script reaches on the way written, then at most
  // one event; true when input was applied. A replay's waits are measured on the player's own
  // clock.
  bool TakeInput();
  void SetPointerVisible(bool visible);
  // Whether nothing has happened since the read before this one, which took nothing either.
  bool StillSinceLastRead() const;
  // Tells the listener that the replay has ended, once it has been taken whole.
  void EndReplay();

  std::array<std::uint8_t, kDisplayBytes> vram_{};
  int background_ = 0;
  bool no_mouse_;
  InputQueue input_;
  bool pointer_visible_ = false;
  bool dragging_ = false;
  std::uint64_t player_ms_ = 0;
  std::uint64_t effects_ = 0;
  std::uint64_t pointer_reads_ = 0;
  InputListener* listener_ = nullptr;
  bool replay_unended_ = false;
  Stillness still_;
};

}  // namespace slate::platform
