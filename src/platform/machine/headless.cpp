// The headless backend: scripted input applied at pointer reads, time that only moves when the
// player reads the pointer, pauses or sounds.
#include "platform/machine/headless.h"

#include <algorithm>

#include "platform/files/exit.h"
#include "platform/files/png.h"
#include "platform/files/stop_signal.h"

namespace slate::platform {

HeadlessPlatform::HeadlessPlatform(Script script, Trace& trace, Options options)
    : trace_(trace), options_(options), script_(std::move(script)) {
  // Where a mouse driver puts its pointer after a reset: the middle of the screen.
  mouse_ = MouseState{0, kScreenWidth, kScreenHeight / 2};
}

HeadlessPlatform::HeadlessPlatform(Trace& trace) : HeadlessPlatform({}, trace, Options{}) {}

std::span<std::uint8_t, kDisplayBytes> HeadlessPlatform::DisplayMemory() { return vram_; }

void HeadlessPlatform::SetBackgroundColour(int cga_colour) { background_ = cga_colour & 15; }

int HeadlessPlatform::BackgroundColour() const { return background_; }

void HeadlessPlatform::Present() {}

// Like a mouse driver's reset: the pointer goes to the middle of the screen, buttons up.
bool HeadlessPlatform::MouseReset() {
  if (options_.no_mouse) return false;
  mouse_ = MouseState{0, kScreenWidth, kScreenHeight / 2};
  return true;
}

void HeadlessPlatform::MouseShowPointer() { pointer_visible_ = true; }

void HeadlessPlatform::MouseHidePointer() { pointer_visible_ = false; }

MouseState HeadlessPlatform::MouseReadState() { return mouse_; }

// Like a mouse driver, keeps the pointer on the screen.
void HeadlessPlatform::MouseMoveTo(int x_units, int y) {
  mouse_.x = std::clamp(x_units, 0, 2 * kScreenWidth - 1);
  mouse_.y = std::clamp(y, 0, kScreenHeight - 1);
}

// Applies at most one input event, after reaching any wait and shot lines before it; ends the
// run when nothing is left to give. The read itself takes 1 ms.
void HeadlessPlatform::BeginPointerRead() {
  StopIfAsked();
  ++pointer_reads_;
  const bool key_activity = key_activity_;
  key_activity_ = false;
  if (release_pending_) {
    // The second read of a click: the button is let go where it was pressed.
    mouse_.buttons = 0;
    release_pending_ = false;
    ++now_ms_;
    return;
  }
  while (const auto event = script_.Next(now_ms_)) {
    if (event->kind == ScriptEvent::Kind::kShot) {
      TakeShot(script_.ShotFile(*event));
      continue;
    }
    ApplyEvent(*event);
    if (listener_ != nullptr) listener_->InputTaken(*event, now_ms_);
    ++now_ms_;
    return;
  }
  if (!script_.Done()) {  // a wait line is being waited out
    ++now_ms_;
    return;
  }
  // Keys still in the buffer are input the player has not taken yet; it gets them as long as it
  // keeps reading them.
  if (!keys_.empty() && key_activity) {
    ++now_ms_;
    return;
  }
  trace_.Line("script-end");
  throw ProgramExit{ExitStatus::kScriptUsedUp, "", true};
}

bool HeadlessPlatform::KeyWaiting() { return !keys_.empty(); }

std::uint8_t HeadlessPlatform::ReadKey() {
  if (keys_.empty()) return 0;
  std::uint8_t code = keys_.front();
  keys_.pop_front();
  key_activity_ = true;
  return code;
}

void HeadlessPlatform::ToneOn(int freq_hz) { tone_hz_ = freq_hz > 0 ? freq_hz : 0; }

void HeadlessPlatform::ToneOff() { tone_hz_ = 0; }

void HeadlessPlatform::ToneGlide(int, int, int duration_ms) {
  if (duration_ms > 0) now_ms_ += static_cast<std::uint64_t>(duration_ms);
}

void HeadlessPlatform::PauseMs(int ms) {
  StopIfAsked();
  if (ms > 0) now_ms_ += static_cast<std::uint64_t>(ms);
}

std::uint64_t HeadlessPlatform::NowMs() { return now_ms_; }

void HeadlessPlatform::AppendScript(Script more) { script_.Append(std::move(more)); }

void HeadlessPlatform::PushKey(std::uint8_t code) {
  keys_.push_back(code);
  key_activity_ = true;
}

void HeadlessPlatform::ApplyEvent(const ScriptEvent& event) {
  switch (event.kind) {
    case ScriptEvent::Kind::kClick:
    case ScriptEvent::Kind::kRightClick:
      MouseMoveTo(2 * event.x, event.y);
      mouse_.buttons = event.kind == ScriptEvent::Kind::kClick ? 1 : 2;
      release_pending_ = true;
      break;
    case ScriptEvent::Kind::kMove:
      MouseMoveTo(2 * event.x, event.y);
      mouse_.buttons = 0;
      break;
    case ScriptEvent::Kind::kKey:
      for (std::uint8_t code : event.Keys()) keys_.push_back(code);
      key_activity_ = true;
      break;
    case ScriptEvent::Kind::kWait:
    case ScriptEvent::Kind::kShot:
      break;  // reached in BeginPointerRead, never applied as input
  }
}

// A shot that cannot be written ends the run: whoever asked for it would otherwise compare
// screens that were never taken.
void HeadlessPlatform::TakeShot(const std::string& file) {
  WriteScriptShot(file, vram_, background_);
}

}  // namespace slate::platform
