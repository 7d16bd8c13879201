// The headless backend: virtual time, input from a script, nothing shown or heard.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/files/script.h"
#include "platform/files/trace.h"
#include "platform/machine/platform.h"
#include "platform/machine/script_player.h"

namespace slate::platform {

// Script events apply one per pointer read once their time has come (a click is a button-down
// read, then a button-up read); every read takes 1 ms, pauses and glides their length. A read
// after the script is used up writes "script-end" and throws ProgramExit with status 3; a shot
// line that cannot be written throws it with status 64; a stop signal (stop_signal.h) ends the
// run at the next read or pause.
class HeadlessPlatform final : public Platform {
 public:
  struct Options {
    bool no_mouse = false;
  };
  // A backend that plays `script`, tracing its end to `trace`.
  HeadlessPlatform(Script script, Trace& trace, Options options);
  // A backend without a script, with a mouse.
  explicit HeadlessPlatform(Trace& trace);

  // The Platform interface; platform.h says what each call does.
  std::span<std::uint8_t, kDisplayBytes> DisplayMemory() override;
  void SetBackgroundColour(int cga_colour) override;
  int BackgroundColour() const override;
  void Present() override;
  bool MouseReset() override;
  void MouseShowPointer() override;
  void MouseHidePointer() override;
  MouseState MouseReadState() override;
  void MouseMoveTo(int x_units, int y) override;
  void BeginPointerRead() override;
  bool KeyWaiting() override;
  std::uint8_t ReadKey() override;
  void ToneOn(int freq_hz) override;
  void ToneOff() override;
  void ToneGlide(int first_hz, int last_hz, int duration_ms) override;
  void PauseMs(int ms) override;
  std::uint64_t NowMs() override;
  void ListenToInput(InputListener* listener) override { listener_ = listener; }

  // For tests: queues more events after the script's.
  void AppendScript(Script more);
  // For tests: types a code straight into the keyboard buffer.
  void PushKey(std::uint8_t code);
  // Whether the driver's pointer is shown.
  bool PointerVisible() const { return pointer_visible_; }
  // How many pointer reads the player has made.
  std::uint64_t PointerReads() const { return pointer_reads_; }
  // What the next MouseReadState reports.
  const MouseState& Mouse() const { return mouse_; }
  // Script lines not yet reached or applied (a wait line being waited out counts).
  std::size_t EventsLeft() const { return script_.Left(); }
  // Codes in the keyboard buffer, oldest first.
  std::vector<std::uint8_t> KeyBuffer() const { return {keys_.begin(), keys_.end()}; }
  // Whether a tone is on.
  bool ToneSounding() const { return tone_hz_ != 0; }

 private:
  void ApplyEvent(const ScriptEvent& event);
  void TakeShot(const std::string& file);

  Trace& trace_;
  Options options_;
  std::array<std::uint8_t, kDisplayBytes> vram_{};
  int background_ = 0;
  ScriptPlayer script_;
  std::deque<std::uint8_t> keys_;
  MouseState mouse_{};
  bool release_pending_ = false;  // a click's button-up read is still to come
  bool pointer_visible_ = false;
  std::uint64_t now_ms_ = 0;
  bool key_activity_ = false;        // a key entered or left the buffer since the last read
  int tone_hz_ = 0;
  std::uint64_t pointer_reads_ = 0;
  InputListener* listener_ = nullptr;
};

}  // namespace slate::platform
