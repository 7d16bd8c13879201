// The headless backend: virtual time, input from a script, nothing shown or heard.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/files/script.h"
#include "platform/files/trace.h"
#include "platform/machine/backend_kit.h"

namespace slate::platform {

// Script events apply one per pointer read once their time has come, by the backend kit's rules
// (a click is a button-down read, then a button-up read); every read takes 1 ms of the virtual
// clock, pauses and glides their length. A read after the script is used up writes "script-end"
// and throws ProgramExit with status 3; a shot line that cannot be written throws it with status
// 64; a stop signal (stop_signal.h) ends the run at the next read or pause.
//
// While a script's wait runs, reads that can change nothing take no time of their own
// (BackendKit::PassStillWait).
class HeadlessPlatform final : public BackendKit {
 public:
  struct Options {
    bool no_mouse = false;
  };
  // A backend that plays `script`, tracing its end to `trace`.
  HeadlessPlatform(Script script, Trace& trace, Options options);
  // A backend without a script, with a mouse.
  explicit HeadlessPlatform(Trace& trace);

  // The Platform interface; platform.h says what each call does.
  void Present() override {}
  void ToneOn(int freq_hz) override;
  void ToneOff() override;
  std::uint64_t NowMs() override { return PlayerMs(); }

  // For tests: queues more events after the script's.
  void AppendScript(Script more) { Input().AppendScript(std::move(more)); }
  // For tests: types a code straight into the keyboard buffer.
  void PushKey(std::uint8_t code) { Input().TypeKeys(std::span(&code, 1)); }
  // How many pointer reads the player has made.
  using BackendKit::PointerReads;
  // What the next MouseReadState reports.
  const MouseState& Mouse() const { return Input().Mouse(); }
  // Script lines not yet reached or applied (a wait line being waited out counts).
  std::size_t EventsLeft() const { return Input().ScriptLeft(); }
  // Codes in the keyboard buffer, oldest first.
  std::vector<std::uint8_t> KeyBuffer() const { return Input().KeyBuffer(); }
  // Whether a tone is on.
  bool ToneSounding() const { return tone_hz_ != 0; }

 private:
  // The backend kit's steps: a read notes whether the keys moved; one that finds nothing during
  // a wait may move the clock on; one that finds nothing after the script ends the run, unless
  // the player is still taking keys that the script left in the buffer.
  void StartRead() override;
  void WaitForInput() override;
  void NothingCame() override;

  Trace& trace_;
  int tone_hz_ = 0;
  bool key_activity_ = false;  // a key entered or left the buffer since the read before
};

}  // namespace slate::platform
