// Fuzz target: arbitrary bytes loaded as an include file and a lesson, then every condition and
// IFI/CON reader run over what was loaded.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/runtime.h"
#include "defs/course_files.h"
#include "defs/lines.h"
#include "defs/window_table.h"
#include "platform/files/course_dir.h"
#include "platform/files/exit.h"
#include "platform/files/trace.h"
#include "platform/machine/headless.h"
#include "vars/conditions.h"
#include "vars/iflines.h"

namespace {

using namespace slate;

// Every reader of a window's lines and hot spots, over window `w`.
void ReadWindow(Runtime& rt, std::int16_t w) {
  std::uint8_t key = 0;
  std::string target, condition;
  for (const defs::StoredLine& stored : defs::StoredLines(rt, *defs::WindowAt(rt, w))) {
    const std::string line = defs::ExpandLead(stored.raw);
    bool seen = false;
    vars::EvalCondition(rt, line, seen);
    vars::EvalIfLine(rt, w, 0, line, key, target);
  }
  (void)defs::FindSeeTarget(rt, w);
  rt.input.CurrentWindow = w;
  for (int h = 0; h <= defs::kMaxHotSpots + 1; ++h) {
    const auto hot = static_cast<std::uint8_t>(h);
    vars::EvalIfLine(rt, w, hot, "", key, target);
    vars::MarkLineUsed(rt, w, hot);
    (void)vars::ResolvedMark(rt, w, hot);
    vars::EvalConChain(rt, w, hot, condition, target);
  }
  (void)vars::CountMarked(rt, 'C', 0, 3);
  (void)vars::CountMarked(rt, 'N', 1, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const platform::CourseDir dir("/nonexistent-slate-fuzz");
  platform::Trace trace;
  platform::HeadlessPlatform plat(trace);
  Runtime rt(plat, dir, trace);
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    // A small include block too, so that the store guard is reached often.
    defs::LoadIncludeFile(rt, "INCLUDE.DEF", bytes.subspan(0, size / 2));
    defs::LoadLessonFile(rt, "LESSON.DEF", bytes);
  } catch (const platform::ProgramExit&) {
    // The capacity guards end the run here; what was loaded so far must still read safely.
  }
  for (std::int16_t w = 1; defs::WindowAt(rt, w) != nullptr; ++w) ReadWindow(rt, w);
  return 0;
}
