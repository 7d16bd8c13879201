// Fuzz target: load arbitrary bytes as a lesson, then run the condition and IFI/CON readers on it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "defs/lines.h"
#include "defs/loader.h"
#include "defs/window_table.h"
#include "platform/course_dir.h"
#include "platform/exit.h"
#include "platform/headless.h"
#include "platform/trace.h"
#include "core/runtime.h"
#include "vars/conditions.h"
#include "vars/iflines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate;
  static platform::CourseDir dir("/nonexistent-slate-fuzz");
  platform::Trace trace;
  platform::HeadlessPlatform plat(trace);
  Runtime rt(plat, dir, trace);
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    // A small include block too, so that the store guard is reached often.
    defs::ReserveStore(rt, defs::Block::kInclude, 400);
    defs::LoadDefinitions(rt, bytes.subspan(0, size / 2), 0, '#', "INCLUDE.DEF");
    defs::ReserveStore(rt, defs::Block::kLesson, 30000);
    defs::LoadDefinitions(rt, bytes, rt.defs.WindowCount, '#', "LESSON.DEF");
  } catch (const platform::ProgramExit&) {
    // The capacity guards end the run here; what was loaded so far must still read safely.
  }
  for (int w = 1; w <= rt.defs.WindowCount; ++w) {
    const defs::WindowDef& win = rt.defs.windows[static_cast<std::size_t>(w)];
    defs::StoreCursor cursor = win.Lines;
    std::uint16_t counter = 0;
    while (counter < win.LineBytes) {
      const std::string line = defs::ReadStoredLine(rt, cursor, counter);
      bool seen = false;
      vars::EvalCondition(rt, line, seen);
      std::uint8_t key = 0;
      std::string target;
      vars::EvalIfLine(rt, static_cast<std::int16_t>(w), 0, line, key, target);
    }
    (void)defs::FindSeeTarget(rt, static_cast<std::int16_t>(w));
    rt.input.CurrentWindow = static_cast<std::int16_t>(w);
    for (int h = 0; h <= defs::kMaxHotSpots + 1; ++h) {
      const auto hot = static_cast<std::uint8_t>(h);
      std::uint8_t key = 0;
      std::string target;
      std::string condition;
      vars::EvalIfLine(rt, static_cast<std::int16_t>(w), hot, "", key, target);
      vars::MarkLineUsed(rt, static_cast<std::int16_t>(w), hot);
      (void)vars::ResolvedMark(rt, static_cast<std::int16_t>(w), hot);
      vars::EvalConChain(rt, static_cast<std::int16_t>(w), hot, condition, target);
    }
    (void)vars::CountMarked(rt, 'C', 0, 3);
    (void)vars::CountMarked(rt, 'N', 1, 1);
  }
  return 0;
}
