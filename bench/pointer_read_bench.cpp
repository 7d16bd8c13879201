// Processor time of one headless pointer read, as the player's polling loops make it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/files/exit.h"
#include "platform/files/script.h"
#include "platform/machine/headless.h"

namespace {

// A long script of waits and moves: most reads wait, some apply a move.
slate::platform::Script LongScript() {
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    text += "wait " + std::to_string(i % 7) + "\n";
    text += "move " + std::to_string(i % 320) + " " + std::to_string(i % 200) + "\n";
  }
  return *slate::platform::ParseScript(text, nullptr);
}

void BM_HeadlessPointerRead(benchmark::State& state) {
  const auto script = LongScript();
  slate::platform::Trace trace;
  auto plat = std::make_unique<slate::platform::HeadlessPlatform>(script, trace,
                                                                  slate::platform::HeadlessPlatform::Options{});
  for (auto _ : state) {
    try {
      plat->BeginPointerRead();
    } catch (const slate::platform::ProgramExit&) {
      state.PauseTiming();
      plat = std::make_unique<slate::platform::HeadlessPlatform>(script, trace,
                                                                 slate::platform::HeadlessPlatform::Options{});
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(plat->MouseReadState());
  }
}
BENCHMARK(BM_HeadlessPointerRead);

}  // namespace
