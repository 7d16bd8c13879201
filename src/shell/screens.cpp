// The fixed pictures around the lessons, the closing window and the three speaker tones.
#include "shell/screens.h"

#include <string>

#include "gfx/font.h"
#include "gfx/packed.h"
#include "gfx/pointer.h"
#include "core/runtime.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::shell {

const std::array<std::string_view, 8> ScreenNameTable = {
    "", "QKOPEN", "QKCREDIT", "QKCLOSE", "QKCLOSE1", "ZRMOUSE3", "ZRMOUSE4", "QKMAIN"};

namespace {

std::string ScreenFile(int number) { return std::string(ScreenNameTable[static_cast<std::size_t>(number)]) + ".SCR"; }

// Polls the pointer until a button is down or a key is still waiting, then drops the key.
void WaitForLearner(Runtime& rt, int pause_ms) {
  for (;;) {
    if (pause_ms > 0) rt.plat.PauseMs(pause_ms);
    std::int16_t buttons = 0, x = 0, y = 0;
    gfx::MouseRead(rt, buttons, x, y);
    if (rt.plat.KeyWaiting() || (buttons & 3) != 0) break;
  }
  if (rt.plat.KeyWaiting()) {
    // An extended key is one key: its scan code goes with it.
    if (rt.plat.ReadKey() == 0 && rt.plat.KeyWaiting()) rt.plat.ReadKey();
  }
}

void Tone(Runtime& rt, int freq_hz, int duration_ms) {
  const std::string hz = std::to_string(freq_hz);
  const std::string ms = std::to_string(duration_ms);
  rt.trace.Line("tone", {hz, ms});
  rt.plat.ToneOn(freq_hz);
  rt.plat.PauseMs(duration_ms);
  rt.plat.ToneOff();
}

}  // namespace

void ShowOpeningScreen(Runtime& rt) {
  gfx::ShowScreenImage(rt, ScreenFile(1));
  WaitForLearner(rt, 0);
}

void ShowCreditScreen(Runtime& rt) {
  gfx::ShowScreenImage(rt, ScreenFile(2));
  WaitForLearner(rt, 200);
}

void ShowMainScreen(Runtime& rt) {
  gfx::MouseHide(rt);
  const std::string name = ScreenFile(7);
  gfx::ShowScreenImage(rt, name);
  gfx::MouseShow(rt);
  rt.win.ScreenImageName = name;
  if (rt.shell.AuthoringMode) gfx::DrawSmallText(rt, 20, 25, rt.shell.current_lesson, 0);
}

void RunClosingWindow(Runtime& rt) {
  std::int16_t index = windows::LookupWindow(rt, "CLOSE", 1);
  windows::RunWindow(rt, index);
}

void ClearSlotOwners(Runtime& rt) {
  for (int s = 1; s <= defs::kSlotCount; ++s) rt.defs.slots[static_cast<std::size_t>(s)].ShownWindow = 0;
}

void ToneClick(Runtime& rt) { Tone(rt, 1000, 100); }

void ToneBeep(Runtime& rt) {
  if (rt.shell.SoundMuted) return;
  Tone(rt, 250, 100);
}

// The steps carry no timing of their own; the glide takes a tenth of a millisecond a step,
// about what setting a frequency cost on the machines the lessons were made for.
void ToneSweep(Runtime& rt, std::uint16_t count, std::int16_t base) {
  if (rt.shell.SoundMuted) return;
  rt.trace.Line("sweep", {std::to_string(count), std::to_string(base)});
  if (count > 1) {
    const int first = base + 1;
    const int last = base + count - 1;
    rt.plat.ToneGlide(first, last, (count - 1) / 10);
  }
  rt.plat.ToneOff();
  rt.plat.PauseMs(100);
  rt.plat.ToneOff();
}

}  // namespace slate::shell
