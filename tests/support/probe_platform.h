// A headless platform wrapped so that a test can look at the screen during a wait and press
// button combinations that input scripts cannot express.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "core/runtime.h"
#include "support/forwarding_platform.h"
#include "support/rig.h"

namespace slate::testing {

class ProbePlatform final : public ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;

  // Called at every pointer read, before the event of that read is applied.
  std::function<void()> on_read;
  // Replaces the left-button bit of every read by these bits (0: leave the state alone).
  int left_becomes = 0;
  // While set, every read reports exactly these buttons down, whatever the script says.
  std::optional<int> hold_buttons;

  platform::MouseState MouseReadState() override {
    platform::MouseState s = inner_.MouseReadState();
    if (left_becomes != 0 && (s.buttons & 1) != 0) s.buttons = (s.buttons & ~1) | left_becomes;
    if (hold_buttons) s.buttons = *hold_buttons;
    return s;
  }
  void BeginPointerRead() override {
    if (on_read) on_read();
    inner_.BeginPointerRead();
  }
};

// A rig whose runtime reads its input through a ProbePlatform.
struct ProbeRig {
  explicit ProbeRig(std::string_view script) : rig(script), probe(rig.plat), rt(probe, rig.dir, rig.trace) {}

  // Loads the two definition texts into this runtime the way Rig::LoadLesson does.
  void LoadLesson(std::string_view shared, std::string_view lesson) { LoadCourse(rt, shared, lesson); }

  int Pixel(int x, int y) { return ScreenPixel(rig, x, y); }

  Rig rig;
  ProbePlatform probe;
  Runtime rt;
};

}  // namespace slate::testing
