// The lesson path: entries taken off the front and handed to their engines.
#include "shell/lesson_path.h"

#include <algorithm>
#include <string>

#include "core/runtime.h"
#include "defs/lines.h"
#include "defs/loader.h"
#include "defs/window_table.h"
#include "engines/data_exercise.h"
#include "engines/match_exercise.h"
#include "engines/numbered_exercise.h"
#include "engines/presentation.h"
#include "record/hooks.h"
#include "windows/slots.h"

namespace slate::shell {

const std::array<std::string_view, 14> EntryKindTable = {
    "",     "YES-NO", "0.1",    "0.2",  "0.3",  "SUMMERY", "INTRO",
    "WAIT", "EZO3",   "EZO",    "TAFRIT", "TOVO", "DATA",    "MATCH"};

namespace {

// A path without a comma ends its field at the most a PAT line gives it; the rest is kept to
// that length. Positions are 1-based as authors count them.
constexpr std::size_t kPathLength = defs::kPathLength;

std::string TakeField(std::string& path) {
  std::size_t comma = path.find(',');
  std::size_t p = comma == std::string::npos ? kPathLength : comma + 1;
  std::string field = defs::Cut(std::string_view(path).substr(0, std::min(p - 1, path.size())), defs::kNameLength);
  path = p < path.size() ? defs::Cut(std::string_view(path).substr(p), kPathLength) : std::string();
  return field;
}

int FindEntryKind(std::string_view kind) {
  for (int k = 1; k < static_cast<int>(EntryKindTable.size()); ++k) {
    if (EntryKindTable[static_cast<std::size_t>(k)].find(kind) != std::string_view::npos) return k;
  }
  return kUnknownEntry;
}

// A presentation of the path owns the whole screen, starts with no slot owners and is free.
void RunPathPresentation(Runtime& rt, std::string_view first) {
  rt.input.EngineCode = input::kPathPresentation;
  windows::ClearSlotOwners(rt);
  rt.input.InPresentation = false;
  std::uint8_t item = 0;
  engines::RunPresentation(rt, first, item);
}

// The exercise an entry kind runs, as the learner record names it; none for the kinds that
// are skipped.
record::Exercise ExerciseOf(int kind) {
  switch (kind) {
    case kNumberedEntry: return record::Exercise::kNumbered;
    case kDataEntry: return record::Exercise::kData;
    case kMatchEntry: return record::Exercise::kMatching;
    case kSummaryEntry:
    case kIntroEntry: return record::Exercise::kPresentation;
    default: return record::Exercise::kNone;
  }
}

// Runs the engine of an entry that has one.
void RunEngine(Runtime& rt, const PathEntry& entry) {
  switch (entry.kind) {
    case kNumberedEntry:
      engines::RunNumberedExercise(rt, entry.argument);
      break;
    case kDataEntry:
      engines::RunDataExercise(rt, entry.argument);
      break;
    case kMatchEntry:
      engines::RunMatchExercise(rt, entry.argument);
      break;
    case kSummaryEntry:
    case kIntroEntry:
      RunPathPresentation(rt, entry.argument);
      break;
    default:
      break;
  }
}

}  // namespace

PathEntry TakePathEntry(std::string& path) {
  PathEntry entry;
  entry.kind_text = TakeField(path);
  entry.argument = defs::RemoveBlanks(TakeField(path));
  entry.kind = FindEntryKind(entry.kind_text);
  return entry;
}

void RunLessonPath(Runtime& rt) {
  int number = 0;
  do {
    const PathEntry entry = TakePathEntry(rt.defs.LessonPath);
    rt.trace.Line("entry", {std::to_string(entry.kind), entry.argument});
    ++number;
    const record::Exercise exercise = ExerciseOf(entry.kind);
    if (exercise != record::Exercise::kNone) {
      record::EntryStarted(rt, number, exercise, EntryKindTable[static_cast<std::size_t>(entry.kind)], entry.argument);
      rt.shell.running_entry = entry.kind_text;
      RunEngine(rt, entry);
      rt.shell.running_entry.clear();
      record::EntryEnded(rt);
    } else if (entry.kind == kUnknownEntry) {
      rt.defs.LessonPath.clear();
    }
  } while (!rt.defs.LessonPath.empty());
}

std::string ChooseLessonName(std::string_view argument, std::string_view next_name) {
  std::string next = defs::Cut(next_name, defs::kNameLength);
  return next.empty() ? std::string(argument) : next;
}

}  // namespace slate::shell
