// A platform that hands every call on to a headless one, for tests that watch or bend some of
// the calls: a subclass overrides only those.
#pragma once

#include "platform/machine/headless.h"

namespace slate::testing {

// Passes each call to a HeadlessPlatform it does not own and returns the answer unchanged. It
// keeps no state but that reference, so a test may go on using the inner platform directly, as a
// rig does, and see the same screen and input.
class ForwardingPlatform : public platform::Platform {
 public:
  // Only a reference is kept, so the inner platform must outlive this object.
  explicit ForwardingPlatform(platform::HeadlessPlatform& inner) : inner_(inner) {}

  std::span<std::uint8_t, platform::kDisplayBytes> DisplayMemory() override { return inner_.DisplayMemory(); }
  void SetBackgroundColour(int c) override { inner_.SetBackgroundColour(c); }
  int BackgroundColour() const override { return inner_.BackgroundColour(); }
  void Present() override { inner_.Present(); }
  void SetTitle(std::string_view title) override { inner_.SetTitle(title); }
  bool MouseReset() override { return inner_.MouseReset(); }
  void MouseShowPointer() override { inner_.MouseShowPointer(); }
  void MouseHidePointer() override { inner_.MouseHidePointer(); }
  platform::MouseState MouseReadState() override { return inner_.MouseReadState(); }
  void MouseMoveTo(int x_units, int y) override { inner_.MouseMoveTo(x_units, y); }
  void BeginPointerRead() override { inner_.BeginPointerRead(); }
  bool KeyWaiting() override { return inner_.KeyWaiting(); }
  std::uint8_t ReadKey() override { return inner_.ReadKey(); }
  void ToneOn(int freq_hz) override { inner_.ToneOn(freq_hz); }
  void ToneOff() override { inner_.ToneOff(); }
  void ToneGlide(int first_hz, int last_hz, int duration_ms) override {
    inner_.ToneGlide(first_hz, last_hz, duration_ms);
  }
  void PauseMs(int ms) override { inner_.PauseMs(ms); }
  std::uint64_t NowMs() override { return inner_.NowMs(); }

 protected:
  // Overrides call through this to get the real result. Calls the inner platform makes on itself
  // do not come back through the subclass's overrides.
  platform::HeadlessPlatform& inner_;
};

}  // namespace slate::testing
