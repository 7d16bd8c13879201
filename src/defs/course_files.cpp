// The loading sequence of a run: which block each file goes into and where its windows begin.
#include "defs/course_files.h"

#include "core/runtime.h"
#include "defs/loader.h"

namespace slate::defs {

namespace {

// The line stores: the shared file and a lesson hold many windows, an include file a few.
constexpr std::size_t kSharedStoreBytes = 30000;
constexpr std::size_t kIncludeStoreBytes = 400;
constexpr std::size_t kLessonStoreBytes = 30000;

// Loads behind the windows in the table. A file that defines windows leaves the text grid at its
// standard steps, as every WIN line puts it back.
void LoadBehindTable(Runtime& rt, Block block, std::string_view name, std::span<const std::uint8_t> bytes,
                     std::int16_t start) {
  ReserveStore(rt, block, StoreCapacity(block));
  LoadDefinitions(rt, bytes, start, kCommandMarker, name);
  if (rt.defs.loading.window != start) windows::UseStandardTextSteps(rt.win);
}

// Runs the load, then `finish`; `finish` runs too when a fault stops the load, so that the table's
// bookkeeping holds for a checker that goes on past the fault.
template <typename Load, typename Finish>
void LoadThenFinish(Load&& load, Finish&& finish) {
  try {
    load();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

}  // namespace

std::size_t StoreCapacity(Block block) {
  switch (block) {
    case Block::kShared:
      return kSharedStoreBytes;
    case Block::kInclude:
      return kIncludeStoreBytes;
    case Block::kLesson:
      break;
  }
  return kLessonStoreBytes;
}

void LoadSharedFile(Runtime& rt, std::span<const std::uint8_t> bytes) {
  LoadThenFinish([&] { LoadBehindTable(rt, Block::kShared, kSharedFile, bytes, 0); },
                 [&] {
                   rt.defs.FirstLessonWindow = static_cast<std::int16_t>(rt.defs.WindowCount + 1);
                   rt.defs.IncludeEnd = rt.defs.FirstLessonWindow;
                 });
}

void LoadIncludeFile(Runtime& rt, std::string_view name, std::span<const std::uint8_t> bytes) {
  rt.defs.WindowCount = static_cast<std::int16_t>(rt.defs.FirstLessonWindow - 1);
  LoadThenFinish([&] { LoadBehindTable(rt, Block::kInclude, name, bytes, rt.defs.WindowCount); },
                 [&] { rt.defs.IncludeEnd = static_cast<std::int16_t>(rt.defs.WindowCount + 1); });
}

void LoadLessonFile(Runtime& rt, std::string_view name, std::span<const std::uint8_t> bytes) {
  rt.defs.WindowCount = static_cast<std::int16_t>(rt.defs.IncludeEnd - 1);
  LoadBehindTable(rt, Block::kLesson, name, bytes, rt.defs.WindowCount);
}

void DropLesson(Runtime& rt) {
  ReleaseStore(rt, Block::kLesson);
  rt.defs.WindowCount = static_cast<std::int16_t>(rt.defs.IncludeEnd - 1);
}

}  // namespace slate::defs
