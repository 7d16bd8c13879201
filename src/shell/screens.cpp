// The fixed pictures around the lessons and the closing window.
#include "shell/screens.h"

#include "core/runtime.h"
#include "defs/lookup.h"
#include "gfx/packed.h"
#include "gfx/pointer.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::shell {

namespace {

constexpr int kCreditPollMs = 200;

// Polls the pointer until a button is down or a key is still waiting, then drops the key.
void WaitForLearner(Runtime& rt, int pause_ms) {
  for (;;) {
    if (pause_ms > 0) rt.plat.PauseMs(pause_ms);
    const gfx::PointerRead read = gfx::MouseRead(rt);
    if (rt.plat.KeyWaiting() || (read.buttons & 3) != 0) break;
  }
  if (rt.plat.KeyWaiting()) {
    // An extended key is one key: its scan code goes with it.
    if (rt.plat.ReadKey() == 0 && rt.plat.KeyWaiting()) rt.plat.ReadKey();
  }
}

}  // namespace

void ShowOpeningScreen(Runtime& rt) {
  gfx::ShowScreenImage(rt, gfx::ScreenFile(gfx::FixedScreen::kOpening));
  WaitForLearner(rt, 0);
}

void ShowCreditScreen(Runtime& rt) {
  gfx::ShowScreenImage(rt, gfx::ScreenFile(gfx::FixedScreen::kCredit));
  WaitForLearner(rt, kCreditPollMs);
}

void RunClosingWindow(Runtime& rt) {
  windows::RunWindow(rt, defs::LookupWindow(rt, "CLOSE", 1));
}

}  // namespace slate::shell
