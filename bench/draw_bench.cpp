// Speed of the drawing a pick does most: a line of small-font text, and a whole window of text
// with its hot spots.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "core/runtime.h"
#include "defs/course_files.h"
#include "defs/lookup.h"
#include "gfx/font.h"
#include "platform/files/course_dir.h"
#include "platform/files/trace.h"
#include "platform/machine/headless.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace {

using namespace slate;

// A runtime over the headless backend with a font whose every glyph has strokes.
struct Player {
  Player() {
    std::array<std::uint8_t, gfx::kSmallFontBytes> font{};
    for (std::size_t i = 0; i < font.size(); ++i) font[i] = static_cast<std::uint8_t>((i * 73 + 29) & 0xFC);
    gfx::UseSmallFont(rt, font);
  }
  platform::Trace trace;
  platform::CourseDir dir{"."};
  platform::HeadlessPlatform plat{trace};
  Runtime rt{plat, dir, trace};
};

// 45 characters: the width of a line in a full-width window.
constexpr std::string_view kLine = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 1";
static_assert(kLine.size() == 45);

void BM_DrawSmallTextLineOf45Characters(benchmark::State& state) {
  Player p;
  int x = 0;
  for (auto _ : state) {
    gfx::DrawSmallText(p.rt, 10 + x, 100, kLine, 3);
    x = (x + 1) & 7;  // every place in a byte
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kLine.size()));
}
BENCHMARK(BM_DrawSmallTextLineOf45Characters);

// A full-width window of a title bar, 20 lines of text and 13 hot spots.
std::string TwentyLineWindow() {
  std::string defs = "#FRA=1,4,4,315,195,1,3\n#WIN=0,PAGE,1\n(#TEX=3,0,0\n(#BAR=1,3,1,A WINDOW OF TWENTY LINES\n(#TEX=3,0,3\n";
  for (int line = 1; line <= 20; ++line) {
    defs += ")" + std::string(kLine.substr(0, 40)) + (line < 10 ? " 0" : " ") + std::to_string(line) + "\n";
  }
  for (int hs = 1; hs <= 13; ++hs) {
    const int x = 8 + (hs - 1) * 23;
    defs += "#ICO=" + std::to_string(hs) + "," + std::to_string(x) + ",176," + std::to_string(x + 18) + ",186,6,D," +
            std::string(1, static_cast<char>('A' + hs - 1)) + "\n";
  }
  return defs + "#END\n";
}

void BM_RunWindowOfTwentyLinesAndThirteenHotSpots(benchmark::State& state) {
  Player p;
  const std::string defs = TwentyLineWindow();
  defs::LoadSharedFile(p.rt, std::span(reinterpret_cast<const std::uint8_t*>(defs.data()), defs.size()));
  const std::int16_t index = defs::LookupWindow(p.rt, "PAGE", 1);
  if (index == 0) state.SkipWithError("the window did not load");
  for (auto _ : state) {
    windows::ClearSlotOwners(p.rt);  // so that the slot draws the window again
    benchmark::DoNotOptimize(windows::RunWindow(p.rt, index));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RunWindowOfTwentyLinesAndThirteenHotSpots);

}  // namespace
