// The page's input as the player's pointer reads take it: script events first, then the
// learner's presses and keys, one event a read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/script.h"

namespace slate::platform::web {

// Input follows the rules of an input script: a pointer read applies at most one event; a
// button press is a click (the read that takes it reports the button down, the next read
// reports it up); a key enters the keyboard buffer at the read that takes it. So a press and
// release between two reads is never lost, and a session in the page runs as its script runs
// headless.
class InputQueue {
 public:
  // Presses and keys not yet taken beyond this are dropped, as a full keyboard buffer would.
  static constexpr std::size_t kMaxPending = 256;

  // `script` plays before any live input; without a mouse, pointer events are ignored.
  InputQueue(std::vector<ScriptEvent> script, bool no_mouse);

  // Queues a live click, right click or key; false when it was dropped (a script is still
  // playing, the queue is full, or a pointer event without a mouse).
  bool PushLive(const ScriptEvent& event);
  // The learner's pointer is now over screen pixel (x, y); true when that is a new place for
  // the player (not while a script plays, nor without a mouse).
  bool PointerAt(int x, int y);
  // The player moved the driver's pointer (mouse units), as the arrow keys do.
  void MoveTo(int x_units, int y);

  // Applies the next input of one pointer read at time now_ms: the button-up half of a click,
  // the next script event once its wait is over (reaching shot lines on the way, which go to
  // `take_shot`), or the next live event. True when an event was applied.
  bool Apply(std::uint64_t now_ms, const std::function<void(const std::string&)>& take_shot);
  // A read that applied nothing: no button, the pointer where the learner's is.
  void Rest();
  // How long a read that found nothing may wait for input: `idle_ms`, or less when a script
  // wait ends sooner.
  int WaitMs(std::uint64_t now_ms, int idle_ms) const;

  // What the mouse driver reports now: buttons, and the position in mouse units.
  const MouseState& Mouse() const { return mouse_; }
  // True while the keyboard buffer holds a code.
  bool KeyWaiting() const { return !keys_.empty(); }
  // The next code of the keyboard buffer; 0 when it is empty.
  std::uint8_t ReadKey();
  // Live events and script lines not yet taken, and a click's release still to come.
  std::size_t Pending() const;
  // True until the script's last line has been reached.
  bool ScriptPlaying() const { return !script_.empty(); }

 private:
  void ApplyEvent(const ScriptEvent& event, bool live);

  bool no_mouse_;
  MouseState mouse_{};
  int live_x_ = kScreenWidth / 2;  // where the learner's pointer is, in screen pixels
  int live_y_ = kScreenHeight / 2;
  bool release_pending_ = false;
  std::deque<ScriptEvent> script_;
  bool script_waiting_ = false;
  std::uint64_t script_due_ms_ = 0;
  std::deque<ScriptEvent> live_;
  std::deque<std::uint8_t> keys_;
};

}  // namespace slate::platform::web
