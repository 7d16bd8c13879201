// Placeholder bodies until this file is written.
#include "platform/headless.h"

#include "platform/exit.h"

namespace slate::platform {

// Stands in for the real machine with a queue of script events, a second queue of key codes and a
// clock that moves only when called on. A pointer read adds 1 ms and uses up the front script
// event; glides and positive pauses add their length. PushKey fills the key queue and ReadKey
// drains it, oldest first.
HeadlessPlatform::HeadlessPlatform(std::vector<ScriptEvent> script, Trace& trace, Options options)
    : trace_(trace), options_(options), script_(script.begin(), script.end()) {}
HeadlessPlatform::HeadlessPlatform(Trace& trace) : HeadlessPlatform({}, trace, Options{}) {}

std::span<std::uint8_t, kDisplayBytes> HeadlessPlatform::DisplayMemory() { return vram_; }
// Keeps the low four bits, so 17 is stored as 1.
void HeadlessPlatform::SetBackgroundColour(int cga_colour) { background_ = cga_colour & 15; }
int HeadlessPlatform::BackgroundColour() const { return background_; }
void HeadlessPlatform::Present() {}
bool HeadlessPlatform::MouseReset() { return !options_.no_mouse; }
void HeadlessPlatform::MouseShowPointer() { pointer_visible_ = true; }
void HeadlessPlatform::MouseHidePointer() { pointer_visible_ = false; }
MouseState HeadlessPlatform::MouseReadState() { return mouse_; }
void HeadlessPlatform::MouseMoveTo(int x_units, int y) {
  mouse_.x = x_units;
  mouse_.y = y;
}
// The read is counted and timed before the queue is checked: with two events queued, the third
// read throws after adding its own millisecond.
void HeadlessPlatform::BeginPointerRead() {
  ++pointer_reads_;
  ++now_ms_;
  if (script_.empty()) throw ProgramExit{3, "", true};
  ApplyEvent(script_.front());
  script_.pop_front();
}
bool HeadlessPlatform::KeyWaiting() { return !keys_.empty(); }
std::uint8_t HeadlessPlatform::ReadKey() {
  // Taking the front of an empty queue would be undefined, so 0 stands for no key.
  if (keys_.empty()) return 0;
  std::uint8_t k = keys_.front();
  keys_.pop_front();
  return k;
}
void HeadlessPlatform::ToneOn(int) {}
void HeadlessPlatform::ToneOff() {}
void HeadlessPlatform::ToneGlide(int, int, int duration_ms) { now_ms_ += static_cast<std::uint64_t>(duration_ms); }
// A negative length counts as 0; cast to unsigned, it would turn the clock back.
void HeadlessPlatform::PauseMs(int ms) { now_ms_ += static_cast<std::uint64_t>(ms > 0 ? ms : 0); }
std::uint64_t HeadlessPlatform::NowMs() { return now_ms_; }
void HeadlessPlatform::AppendScript(const std::vector<ScriptEvent>& events) {
  script_.insert(script_.end(), events.begin(), events.end());
}
void HeadlessPlatform::PushKey(std::uint8_t code) { keys_.push_back(code); }
void HeadlessPlatform::ApplyEvent(const ScriptEvent&) {}

}  // namespace slate::platform
