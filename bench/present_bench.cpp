// Speed of showing the screen in a window: a present of a screen whose every line changed, at
// scale 3 (a 960x600 window), on SDL's dummy video driver so that only the player's own work
// is timed.
#include <benchmark/benchmark.h>

#if SLATE_HAVE_SDL

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/sdl_window.h"
#include "platform/trace.h"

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

}  // namespace

#endif
