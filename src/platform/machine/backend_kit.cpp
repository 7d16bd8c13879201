// The rules every backend's pointer reads, pauses and glides follow, over the input queue.
#include "platform/machine/backend_kit.h"

#include <algorithm>

#include "platform/files/png.h"
#include "platform/files/stop_signal.h"

namespace slate::platform {

// Runs each pointer read as a fixed sequence: stop check, end of a finished replay, one try for
// input, a wait, a second try. Counters of reads and effects, with a copy of the screen, let a
// read tell that nothing has changed since the last one, and a scripted wait can then be skipped
// by moving the player's clock to its end. Backends fill in the steps through virtual calls.
BackendKit::BackendKit(Script script, bool no_mouse) : no_mouse_(no_mouse), input_(std::move(script), no_mouse) {}

void BackendKit::SetBackgroundColour(int cga_colour) { background_ = cga_colour & 15; }

bool BackendKit::MouseReset() {
  if (no_mouse_) return false;
  input_.Reset();
  return true;
}

void BackendKit::MouseMoveTo(int x_units, int y) {
  // A copy, because MoveTo changes the queue's state in place. Comparing afterwards means a move
  // held back at the screen's edge counts as no effect.
  const MouseState before = input_.Mouse();
  const bool moved = input_.MoveTo(x_units, y);
  const MouseState& after = input_.Mouse();
  if (after.x != before.x || after.y != before.y) CountEffect();
  DriverMoved(input_.Pointer(), moved);
}

void BackendKit::SetDragging(bool dragging) {
  if (dragging != dragging_) CountEffect();
  dragging_ = dragging;
  input_.SetDragging(dragging);
}

void BackendKit::SetPointerVisible(bool visible) {
  if (visible == pointer_visible_) return;
  pointer_visible_ = visible;
  CountEffect();
  ShowSystemPointer(visible && !no_mouse_);
}

std::uint8_t BackendKit::ReadKey() {
  // Asking an empty buffer is not an effect, so a loop that polls for keys still counts as still.
  if (!input_.KeyWaiting()) return 0;
  CountEffect();
  return input_.ReadKey();
}

void BackendKit::AdvancePlayerMs(std::uint64_t ms) { player_ms_ = std::max(player_ms_, ms); }

void BackendKit::TookEvent(const ScriptEvent& event) {
  if (listener_ != nullptr) listener_->InputTaken(event, NowMs());
}

void BackendKit::Replay(Script replay) {
  if (replay.empty()) return;
  input_.Replay(std::move(replay));
  replay_unended_ = true;
}

void BackendKit::EndReplay() {
  if (!replay_unended_ || input_.Replaying()) return;
  replay_unended_ = false;
  if (listener_ != nullptr) listener_->ReplayEnded(NowMs());
}

// A shot that cannot be written ends the run before the event after it is applied.
bool BackendKit::TakeInput() {
  const Taken taken = input_.Apply(replay_unended_ ? player_ms_ : NowMs(), [this](const std::string& file) {
    WriteScriptShot(file, vram_, background_);
    TookShot(file);
  });
  if (taken.event) TookEvent(*taken.event);
  return taken.applied;
}

void BackendKit::BeginPointerRead() {
  StopIfAsked();
  // Comes before this read takes anything, so the read that takes the last replayed event still
  // leaves Replaying true while the player acts on it.
  EndReplay();
  ++pointer_reads_;
  StartRead();
  if (!TakeInput()) {
    if (replay_unended_) {
      PassStillWait();
    } else {
      WaitForInput();
    }
    // If the wait moved the clock to 500, where a scripted wait ends, this try can take the next
    // event and the read finishes at 501.
    if (!TakeInput()) {
      if (replay_unended_) {
        NoteStillness();
      } else {
        NothingCame();
      }
      input_.Rest();
    }
  }
  ++player_ms_;
}

void BackendKit::PassStillWait() {
  if (const auto due = input_.ScriptWaitEndsMs(); due && StillSinceLastRead()) AdvancePlayerMs(*due);
}

bool BackendKit::StillSinceLastRead() const {
  // Only the read directly before counts: a note made at read 7 serves read 8, not read 9. The
  // screen is compared last, when the cheaper checks have passed.
  return still_.read != 0 && still_.read + 1 == pointer_reads_ && still_.effects == effects_ &&
         still_.background == background_ && std::equal(vram_.begin(), vram_.end(), still_.screen.begin());
}

void BackendKit::NoteStillness() {
  // Must be worked out before the note is overwritten, since the check relies on the old read
  // number.
  const bool same_screen = StillSinceLastRead();
  still_.read = pointer_reads_;
  still_.effects = effects_;
  still_.background = background_;
  if (!same_screen) std::copy(vram_.begin(), vram_.end(), still_.screen.begin());
}

void BackendKit::PauseMs(int ms) {
  StopIfAsked();
  StartPause();
  // A pause of zero or less still checks for a stop and calls StartPause, but spends no time.
  if (ms <= 0) return;
  player_ms_ += static_cast<std::uint64_t>(ms);
  SpendPause(ms);
}

// The glide sounds while the player waits its length out, as a pause.
void BackendKit::ToneGlide(int first_hz, int last_hz, int duration_ms) {
  CountEffect();
  StartGlide(first_hz, last_hz, duration_ms);
  PauseMs(duration_ms);
}

}  // namespace slate::platform
