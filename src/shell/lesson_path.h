// The lesson path and its dispatch to the engines.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/runtime_fwd.h"

namespace slate::shell {

// Entry kinds: positions in the entry-kind table; only four of them start an engine.
enum EntryKind : int {
  kUnknownEntry = 0,  // no kind contains the field: the path ends
  kYesNoEntry = 1,
  kEntry01 = 2,
  kEntry02 = 3,
  kNumberedEntry = 4,  // "0.3": the numbered exercise
  kSummaryEntry = 5,   // "SUMMERY": a presentation
  kIntroEntry = 6,     // "INTRO": a presentation
  kWaitEntry = 7,
  kEzo3Entry = 8,
  kEzoEntry = 9,
  kTafritEntry = 10,
  kTovoEntry = 11,
  kDataEntry = 12,     // the data exercise
  kMatchEntry = 13,    // the matching exercise
};

extern const std::array<std::string_view, 14> EntryKindTable;  // 1..13; index 0 unused

// One entry taken off the front of a path.
struct PathEntry {
  int kind = kUnknownEntry;  // an EntryKind: the first kind that contains the kind field
  std::string kind_text;     // the kind field as written (at most 10 characters)
  std::string argument;      // the argument field without its blanks (at most 10 characters)
};

// Takes the next kind and argument fields off `path` (fields end at a comma; a path without one
// is cut at 80) and looks the kind up.
PathEntry TakePathEntry(std::string& path);
// Runs the lesson path until it is empty, each entry by its engine; a kind that is none ends it.
void RunLessonPath(Runtime& rt);
// The lesson to run: the one a CHA line named (cut to 10 characters), else the argument.
std::string ChooseLessonName(std::string_view argument, std::string_view next_name);

}  // namespace slate::shell
