// Processor time of the pick wait per pointer read, over a long headless script.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/runtime.h"
#include "defs/course_files.h"
#include "defs/window_table.h"
#include "input/pick.h"
#include "platform/files/course_dir.h"
#include "platform/files/exit.h"
#include "platform/files/script.h"
#include "platform/files/trace.h"
#include "platform/machine/headless.h"

namespace {

using namespace slate;

// One window with two hot spots, a second slot's window with one, so that a miss tests the
// waited-on window, every other slot and the toolbar.
constexpr std::string_view kDefs =
    "#FRA=1,0,40,159,119,1,3\n"
    "#FRA=2,160,40,319,119,2,3\n"
    "#WIN=0,MAIN,1\n"
    "#ICO=1,10,10,40,30,100,D,A\n"
    "#ICO=2,50,10,80,30,100,D,B\n"
    "#END\n"
    "#WIN=0,OTHER,2\n"
    "#ICO=1,10,10,40,30,100,D,P\n"
    "#END\n";

// Moves everywhere, a miss now and then, and at the end a pick of MAIN's first hot spot.
platform::Script LongScript(int moves) {
  std::string text;
  for (int i = 0; i < moves; ++i) {
    text += "move " + std::to_string((i * 7) % 320) + " " + std::to_string((i * 3) % 200) + "\n";
    if (i % 50 == 0) text += "click 300 190\n";
  }
  text += "click 15 55\n";
  return *platform::ParseScript(text, nullptr);
}

struct Player {
  explicit Player(const platform::Script& script)
      : plat(script, trace, platform::HeadlessPlatform::Options{}), rt(plat, dir, trace) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(kDefs.data()),
                                              kDefs.size());
    defs::LoadSharedFile(rt, bytes);
    defs::SlotAt(rt, 2)->ShownWindow = 2;
  }
  platform::Trace trace;
  platform::CourseDir dir{"."};
  platform::HeadlessPlatform plat;
  Runtime rt;
};

void BM_WaitForPickPerPointerRead(benchmark::State& state) {
  const auto script = LongScript(static_cast<int>(state.range(0)));
  std::uint64_t reads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto player = std::make_unique<Player>(script);
    state.ResumeTiming();
    try {
      benchmark::DoNotOptimize(input::WaitForPick(player->rt, 1, input::ButtonSet{}));
    } catch (const platform::ProgramExit&) {
      state.SkipWithError("the script ran out before the final pick");
      break;
    }
    state.PauseTiming();
    reads += player->plat.PointerReads();
    player.reset();
    state.ResumeTiming();
  }
  // Processor time divided by the reads made: the cost of one pass of the wait.
  state.counters["per_read"] =
      benchmark::Counter(static_cast<double>(reads), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["reads"] = benchmark::Counter(static_cast<double>(reads), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WaitForPickPerPointerRead)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
