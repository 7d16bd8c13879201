// A headless platform wrapped so that a test can look at the screen during a wait and press
// button combinations that input scripts cannot express.
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "defs/loader.h"
#include "platform/headless.h"
#include "core/runtime.h"
#include "support/rig.h"

namespace slate::testing {

class ProbePlatform final : public platform::Platform {
 public:
  explicit ProbePlatform(platform::HeadlessPlatform& inner) : inner_(inner) {}

  // Called at every pointer read, before the event of that read is applied.
  std::function<void()> on_read;
  // Replaces the left-button bit of every read by these bits (0: leave the state alone).
  int left_becomes = 0;
  // While set, every read reports exactly these buttons down, whatever the script says.
  std::optional<int> hold_buttons;

  std::span<std::uint8_t, platform::kDisplayBytes> DisplayMemory() override { return inner_.DisplayMemory(); }
  void SetBackgroundColour(int c) override { inner_.SetBackgroundColour(c); }
  int BackgroundColour() const override { return inner_.BackgroundColour(); }
  void Present() override { inner_.Present(); }
  bool MouseReset() override { return inner_.MouseReset(); }
  void MouseShowPointer() override { inner_.MouseShowPointer(); }
  void MouseHidePointer() override { inner_.MouseHidePointer(); }
  platform::MouseState MouseReadState() override {
    platform::MouseState s = inner_.MouseReadState();
    if (left_becomes != 0 && (s.buttons & 1) != 0) s.buttons = (s.buttons & ~1) | left_becomes;
    if (hold_buttons) s.buttons = *hold_buttons;
    return s;
  }
  void MouseMoveTo(int x_units, int y) override { inner_.MouseMoveTo(x_units, y); }
  void BeginPointerRead() override {
    if (on_read) on_read();
    inner_.BeginPointerRead();
  }
  bool KeyWaiting() override { return inner_.KeyWaiting(); }
  std::uint8_t ReadKey() override { return inner_.ReadKey(); }
  void ToneOn(int f) override { inner_.ToneOn(f); }
  void ToneOff() override { inner_.ToneOff(); }
  void ToneGlide(int a, int b, int ms) override { inner_.ToneGlide(a, b, ms); }
  void PauseMs(int ms) override { inner_.PauseMs(ms); }
  std::uint64_t NowMs() override { return inner_.NowMs(); }

 private:
  platform::HeadlessPlatform& inner_;
};

// A rig whose runtime reads its input through a ProbePlatform.
struct ProbeRig {
  explicit ProbeRig(std::string_view script) : rig(script), probe(rig.plat), rt(probe, rig.dir, rig.trace) {}

  // Loads the two definition texts into this runtime the way Rig::LoadLesson does.
  void LoadLesson(std::string_view shared, std::string_view lesson) {
    auto bytes = [](std::string_view t) {
      return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(t.data()), t.size());
    };
    defs::ReserveStore(rt, defs::Block::kShared, 30000);
    defs::LoadDefinitions(rt, bytes(shared), 0, '#', "QKEXP.DEF");
    rt.defs.FirstLessonWindow = static_cast<std::int16_t>(rt.defs.WindowCount + 1);
    rt.defs.IncludeEnd = rt.defs.FirstLessonWindow;
    defs::ReserveStore(rt, defs::Block::kLesson, 30000);
    defs::LoadDefinitions(rt, bytes(lesson), rt.defs.WindowCount, '#', "LESSON.DEF");
  }

  int Pixel(int x, int y) { return ScreenPixel(rig, x, y); }

  Rig rig;
  ProbePlatform probe;
  Runtime rt;
};

}  // namespace slate::testing
