// How long one step of dragging a matching item takes: the picture's box is restored, saved
// and put again, and nothing else of the screen is touched.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/runtime.h"
#include "gfx/surface.h"
#include "input/pick.h"
#include "platform/files/course_dir.h"
#include "platform/files/script.h"
#include "platform/files/trace.h"
#include "platform/machine/headless.h"

namespace {

using slate::platform::ScriptEvent;

constexpr int kBoxW = 31;  // a 31 by 16 item, the size of the matching tests' items
constexpr int kBoxH = 16;

struct Player {
  slate::platform::Trace trace;
  slate::platform::CourseDir dir{"."};
  slate::platform::HeadlessPlatform plat{trace};
  slate::Runtime rt{plat, dir, trace};
};

// A source item in slot 2 and a destination item in slot 3, the drag set up from one to the
// other as the matching exercise leaves it.
void SetUpDrag(slate::Runtime& rt) {
  rt.defs.slots[2] = {{10, 40, 150, 150}, 1, 1, 0, 0};
  rt.defs.slots[3] = {{170, 40, 310, 150}, 1, 3, 0, 0};
  auto& source = rt.defs.windows[1];
  source.Name = "SOURCE";
  source.SlotNo = 2;
  source.HotCount = 1;
  source.Hot[1] = {{10, 10, 10 + kBoxW - 1, 10 + kBoxH - 1}, 0, 0, 'D', '1'};
  auto& dest = rt.defs.windows[2];
  dest.Name = "DEST";
  dest.SlotNo = 3;
  dest.HotCount = 1;
  dest.Hot[1] = {{10, 90, 40, 105}, 0, 0, 'D', 'A'};
  rt.defs.WindowCount = 2;
  rt.input.DragWindow = 1;
  rt.input.DragHotSpot = 1;
  rt.input.DragAreaWindow = 2;
  for (int x = 10; x < 150; ++x) slate::gfx::PutPixel(rt, x, 50 + x % 16, 2);
}

// The three surface operations of one step, alternating between two positions.
void BM_DragStepDrawing(benchmark::State& state) {
  Player p;
  SetUpDrag(p.rt);
  const slate::gfx::Image picture = slate::gfx::GetImage(p.rt, 20, 50, 20 + kBoxW, 50 + kBoxH);
  slate::gfx::Image background = picture;
  int last_x = 200;
  int x = 201;
  for (auto _ : state) {
    slate::gfx::PutImage(p.rt, last_x, 60, background, slate::gfx::PutMode::kCopy);
    background = slate::gfx::GetImage(p.rt, x, 60, x + kBoxW, 60 + kBoxH);
    slate::gfx::PutImage(p.rt, x, 60, picture, slate::gfx::PutMode::kInverse);
    std::swap(last_x, x);
    benchmark::DoNotOptimize(background.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DragStepDrawing);

// Whole passes of the pick wait, each moving the dragged picture to a new place in the area.
void BM_DragStepInPickWait(benchmark::State& state) {
  const int moves = static_cast<int>(state.range(0));
  Player p;
  SetUpDrag(p.rt);
  slate::platform::Script script;
  for (int i = 0; i < moves; ++i) {
    ScriptEvent move;
    move.kind = ScriptEvent::Kind::kMove;
    move.x = static_cast<std::int16_t>(180 + i % 60);
    move.y = static_cast<std::int16_t>(60 + i % 40);
    script.Add(move);
  }
  ScriptEvent drop;
  drop.kind = ScriptEvent::Kind::kClick;
  drop.x = 190;
  drop.y = 135;
  script.Add(drop);
  for (auto _ : state) {
    state.PauseTiming();
    p.plat.AppendScript(script);
    state.ResumeTiming();
    const slate::input::PickResult pick = slate::input::WaitForPick(p.rt, 2, slate::input::ButtonSet{});
    benchmark::DoNotOptimize(pick.hot_spot);
  }
  state.SetItemsProcessed(state.iterations() * moves);
}
BENCHMARK(BM_DragStepInPickWait)->Arg(200);

}  // namespace
