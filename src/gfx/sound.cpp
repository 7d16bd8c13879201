// The speaker's tones, each written to the trace as it sounds.
#include "gfx/sound.h"

#include <string>

#include "core/runtime.h"

namespace slate::gfx {

namespace {

constexpr int kToneMs = 100;

void Tone(Runtime& rt, int freq_hz, int duration_ms) {
  const std::string hz = std::to_string(freq_hz);
  const std::string ms = std::to_string(duration_ms);
  rt.trace.Line("tone", {hz, ms});
  rt.plat.ToneOn(freq_hz);
  rt.plat.PauseMs(duration_ms);
  rt.plat.ToneOff();
}

}  // namespace

void ToneClick(Runtime& rt) { Tone(rt, 1000, kToneMs); }

void ToneBeep(Runtime& rt) {
  if (rt.gfx.SoundMuted) return;
  Tone(rt, 250, kToneMs);
}

// The steps carry no timing of their own; the glide takes a tenth of a millisecond a step,
// about what setting a frequency cost on the machines the lessons were made for.
void ToneSweep(Runtime& rt, std::uint16_t count, std::int16_t base) {
  if (rt.gfx.SoundMuted) return;
  rt.trace.Line("sweep", {std::to_string(count), std::to_string(base)});
  if (count > 1) {
    const int first = base + 1;
    const int last = base + count - 1;
    rt.plat.ToneGlide(first, last, (count - 1) / 10);
  }
  rt.plat.ToneOff();
  rt.plat.PauseMs(kToneMs);
  rt.plat.ToneOff();
}

}  // namespace slate::gfx
