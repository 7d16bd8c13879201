// A backend's input as the player's pointer reads take it: a replay first (a resume point's input,
// by which a lesson is continued), then the input script (each played by ScriptPlayer), then the
// learner's own presses, drops and keys, one event a read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/script.h"
#include "platform/machine/platform.h"
#include "platform/machine/script_player.h"

namespace slate::platform {

// What one pointer read took.
struct Taken {
  bool applied = false;              // the read took input (a click's release half counts)
  std::optional<ScriptEvent> event;  // the script's or the learner's event it applied
};

// Takes the screen a script's shot line asks for, into the file it names.
using ShotTaker = std::function<void(const std::string& file)>;

// Input follows the rules of an input script: a pointer read applies at most one event; a
// button press is a click (the read that takes it reports the button down, the next read
// reports it up); a key enters the keyboard buffer at the read that takes it. So a press and
// release between two reads is never lost, a button held down does not pick twice, and a
// session in a window runs as its script runs headless.
class InputQueue {
 public:
  // `script` plays before any live input (the queue keeps its only copy); without a mouse,
  // pointer events are ignored.
  InputQueue(Script script, bool no_mouse);

  // Queues a live click, right click or key; false when it was dropped (a script is still
  // playing, kMaxPendingInput are waiting, or a pointer event without a mouse).
  bool PushLive(const ScriptEvent& event);
  // The left button (or the finger) went up at screen pixel `at`, or off the screen: after a
  // left press at least kDropDistance away, a click there is queued that a read takes only
  // while a picture is dragged; true when it was queued.
  bool Release(std::optional<ScreenPoint> at);
  // The pick wait is dragging a picture (or has stopped).
  void SetDragging(bool dragging) { dragging_ = dragging; }
  // Whether it is.
  bool Dragging() const { return dragging_; }
  // The learner's pointer is now over screen pixel (x, y); true when that is a new place for
  // the player (not while a script plays, nor without a mouse).
  bool PointerAt(int x, int y);
  // The player moved the driver's pointer (mouse units), as the arrow keys do; the learner's
  // pointer is taken to be there too. True when that is a new place for the learner's pointer.
  bool MoveTo(int x_units, int y);
  // Forgets the learner's input not yet taken, the keyboard buffer, a click's release still
  // to come and a press that could become a drop: another course starts from none of them.
  void ForgetLive();
  // The mouse driver's reset: its pointer (and the learner's, as the player knows it) in the
  // middle of the screen, no button down.
  void Reset();
  // Queues more script lines after the ones left (tests).
  void AppendScript(Script more) { script_.Append(std::move(more)); }
  // Plays `replay` before the script's lines left and any live input; its waits are measured on
  // the clock a read gives while it plays.
  void Replay(Script replay) { replay_.Append(std::move(replay)); }
  // True until the replay's last line has been reached.
  bool Replaying() const { return !replay_.Done(); }
  // Types codes straight into the keyboard buffer, as if a read had taken them (tests).
  void TypeKeys(std::span<const std::uint8_t> codes);

  // Applies the next input of one pointer read at time now_ms: the button-up half of a click,
  // the next replayed or script event once its wait is over, or the next live event. The shot lines the
  // script reaches on the way are given to `take_shot` as they are reached, before the event.
  Taken Apply(std::uint64_t now_ms, const ShotTaker& take_shot);
  // A read that applied nothing: no button, and the driver's pointer where the learner's is
  // (kept to the unit when the learner's is on the pixel it names, so that a pointer the arrow
  // keys moved by five units stays where they put it).
  void Rest();
  // How long a read that found nothing may wait for input: `idle_ms`, or less when a script
  // wait ends sooner.
  int WaitMs(std::uint64_t now_ms, int idle_ms) const;
  // When the replay's or the script's wait in progress ends, if one is in progress.
  std::optional<std::uint64_t> ScriptWaitEndsMs() const {
    return Replaying() ? replay_.WaitEndsMs() : script_.WaitEndsMs();
  }

  // What the mouse driver reports now: buttons, and the position in mouse units.
  const MouseState& Mouse() const { return mouse_; }
  // Where the learner's pointer is, in screen pixels.
  ScreenPoint Pointer() const { return pointer_; }
  // True while the keyboard buffer holds a code.
  bool KeyWaiting() const { return !keys_.empty(); }
  // The codes in the keyboard buffer, oldest first.
  std::vector<std::uint8_t> KeyBuffer() const { return {keys_.begin(), keys_.end()}; }
  // Whether a code entered or left the keyboard buffer since the last call.
  bool TakeKeyActivity() { return std::exchange(key_activity_, false); }
  // The next code of the keyboard buffer; 0 when it is empty.
  std::uint8_t ReadKey();
  // Live events and script lines not yet taken, and a click's release still to come.
  std::size_t Pending() const;
  // True until the replay's and the script's last lines have been reached.
  bool ScriptPlaying() const { return Replaying() || !script_.Done(); }
  // Replay and script lines not yet reached or applied (a wait being waited out counts).
  std::size_t ScriptLeft() const { return replay_.Left() + script_.Left(); }

 private:
  // A live event, and whether it is the drop of a dragged picture.
  struct LiveInput {
    ScriptEvent event;
    bool drop = false;
  };

  bool TakesLive(const ScriptEvent& event) const;
  void ApplyEvent(const ScriptEvent& event, bool live);

  bool no_mouse_;
  MouseState mouse_{};
  ScreenPoint pointer_{kScreenWidth / 2, kScreenHeight / 2};  // where the learner's pointer is
  bool release_pending_ = false;
  ScriptPlayer replay_;
  ScriptPlayer script_;
  std::deque<LiveInput> live_;
  std::deque<std::uint8_t> keys_;
  bool dragging_ = false;
  std::optional<ScreenPoint> left_press_;  // a live left press whose release may drop a picture
  bool key_activity_ = false;              // a code entered or left the buffer since asked
};

}  // namespace slate::platform
