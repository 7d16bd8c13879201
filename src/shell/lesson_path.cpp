// The lesson path: entries taken off the front and handed to their engines.
#include "shell/lesson_path.h"

#include "defs/lines.h"
#include "engines/data_exercise.h"
#include "engines/match_exercise.h"
#include "engines/numbered_exercise.h"
#include "engines/presentation.h"
#include "core/runtime.h"
#include "windows/slots.h"

namespace slate::shell {

const std::array<std::string_view, 14> EntryKindTable = {
    "",     "YES-NO", "0.1",    "0.2",  "0.3",  "SUMMERY", "INTRO",
    "WAIT", "EZO3",   "EZO",    "TAFRIT", "TOVO", "DATA",    "MATCH"};

namespace {

// Positions are 1-based as authors count them; a path without a comma is cut at 80.
std::string TakeField(std::string& path) {
  std::size_t comma = path.find(',');
  std::size_t p = comma == std::string::npos ? 80 : comma + 1;
  std::string field = defs::Cut(std::string_view(path).substr(0, std::min(p - 1, path.size())), 10);
  path = p < path.size() ? defs::Cut(std::string_view(path).substr(p), 80) : std::string();
  return field;
}

}  // namespace

int TakePathEntry(std::string& path, std::string& argument) {
  const std::string kind = TakeField(path);
  argument = defs::RemoveBlanks(TakeField(path));
  for (int k = 1; k <= 13; ++k) {
    if (EntryKindTable[static_cast<std::size_t>(k)].find(kind) != std::string_view::npos) return k;
  }
  return 0;
}

void RunLessonPath(Runtime& rt) {
  do {
    std::string argument;
    const int kind = TakePathEntry(rt.defs.LessonPath, argument);
    rt.trace.Line("entry", {std::to_string(kind), argument});
    switch (kind) {
      case 4:
        engines::RunNumberedExercise(rt, argument);
        break;
      case 12:
        engines::RunDataExercise(rt, argument);
        break;
      case 13:
        engines::RunMatchExercise(rt, argument);
        break;
      case 5:
      case 6: {
        rt.input.EngineCode = 10;
        windows::ClearSlotOwners(rt);
        rt.input.InPresentation = false;
        std::uint8_t item = 0;
        engines::RunPresentation(rt, argument, item);
        break;
      }
      case 0:
        rt.defs.LessonPath.clear();
        break;
      default:
        break;
    }
  } while (!rt.defs.LessonPath.empty());
}

std::string ChooseLessonName(std::string_view argument, std::string_view next_name) {
  std::string next = defs::Cut(next_name, 10);
  return next.empty() ? std::string(argument) : next;
}

}  // namespace slate::shell
