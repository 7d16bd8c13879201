// Speed of the window backend: a present of a screen whose every line changed, at scale 3 (a
// 960x600 window), on SDL's dummy video driver so that only the player's own work is timed; and
// how long a tone waits for the speaker's device when it was closed after a silence, on the
// audio driver the machine has (bench/compare.sh runs it beside a sound server).
#include <benchmark/benchmark.h>

#if SLATE_HAVE_SDL

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/files/trace.h"
#include "platform/sdl/sdl_window.h"

namespace {

using namespace slate::platform;

void BM_PresentWholeScreenAtScale3(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Trace trace;
  WindowOptions options;
  options.scale = 3;
  std::string error;
  auto plat = sdl::SdlPlatform::Open(options, trace, &error);
  if (!plat) {
    state.SkipWithError(error.c_str());
    return;
  }
  plat->Present();  // the first whole redraw of a new window
  std::uint8_t value = 0;
  for (auto _ : state) {
    value = static_cast<std::uint8_t>(value + 0x1B);
    auto vram = plat->DisplayMemory();
    for (std::size_t i = 0; i < vram.size(); ++i) vram[i] = static_cast<std::uint8_t>(value ^ i);
    plat->Present();
  }
  state.counters["presents"] = static_cast<double>(plat->PresentCount());
  plat.reset();
  unsetenv("SDL_VIDEODRIVER");
}
BENCHMARK(BM_PresentWholeScreenAtScale3)->Unit(benchmark::kMicrosecond);

// Each iteration: a tone opens the closed device, and the next pointer read closes it again.
void BM_ToneOpeningTheClosedSpeaker(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Trace trace;
  WindowOptions options;
  options.audio_linger_ms = 0;
  options.longest_wait_ms = 0;
  std::string error;
  auto plat = sdl::SdlPlatform::Open(options, trace, &error);
  if (!plat) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    plat->ToneOn(1000);
    state.PauseTiming();
    const bool open = plat->AudioOpen();
    plat->ToneOff();
    plat->BeginPointerRead();
    state.ResumeTiming();
    if (!open) {
      state.SkipWithError("no audio device here");
      break;
    }
  }
  plat.reset();
  unsetenv("SDL_VIDEODRIVER");
}
BENCHMARK(BM_ToneOpeningTheClosedSpeaker)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

#endif
