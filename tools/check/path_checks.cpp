// The checker's look at the lesson path: each entry as the path loop takes it, and the windows
// each engine will look for.
#include "check/checker.h"
#include "core/runtime.h"
#include "defs/lines.h"
#include "defs/lookup.h"
#include "defs/window_table.h"
#include "engines/show.h"
#include "shell/lesson_path.h"

namespace slate::check {

namespace {

// The entry kinds as authors write them, for the finding about a kind that is none.
std::string KindList() {
  std::string kinds;
  for (std::size_t k = 1; k < shell::EntryKindTable.size(); ++k) {
    kinds += (kinds.empty() ? "" : " ") + std::string(shell::EntryKindTable[k]);
  }
  return kinds;
}

}  // namespace

void Checker::NeedWindow(int lesson, const std::string& file, int line_no, const std::string& entry,
                         const std::string& name, std::string_view role, std::string_view effect) {
  const std::string problem = LookupProblem(name, 1);
  if (problem.empty()) return;
  Warn(lesson, file, line_no, "path entry " + entry + ": " + std::string(role) + " " + problem + ": " + std::string(effect));
}

// The lesson file loads last, so its PAT line wins over the include file's.
void Checker::CheckPath(int lesson, const LoadedFile& lesson_file, const std::optional<LoadedFile>& include_file) {
  std::string file = lesson_file.file;
  int line_no = lesson_file.scan.pat_line;
  if (line_no == 0 && include_file && include_file->scan.pat_line != 0) {
    file = include_file->file;
    line_no = include_file->scan.pat_line;
  }
  if (line_no == 0) {
    Warn(lesson, lesson_file.file, 0, "the lesson sets no path (no PAT line), so it does nothing");
    return;
  }
  std::string path = rt_.defs.LessonPath;
  do {
    const shell::PathEntry taken = shell::TakePathEntry(path);
    if (taken.kind == shell::kUnknownEntry) {
      Warn(lesson, file, line_no,
           "path entry " + Quote(taken.kind_text) + " is not an entry kind (kinds are upper case, without blanks: " +
               KindList() + "): the lesson ends there");
      break;
    }
    CheckPathEntry(lesson, file, line_no, taken.kind, taken.kind_text + "," + taken.argument, taken.argument);
  } while (!path.empty());
}

void Checker::CheckPathEntry(int lesson, const std::string& file, int line_no, int kind, const std::string& entry,
                             const std::string& argument) {
  const auto name = [&](std::string_view suffix) { return engines::Compose(argument, suffix); };
  switch (kind) {
    case shell::kNumberedEntry:
      NeedWindow(lesson, file, line_no, entry, name("0.3"), "the question window", "the exercise ends at once");
      break;
    case shell::kSummaryEntry:
    case shell::kIntroEntry:
      NeedWindow(lesson, file, line_no, entry, defs::Cut(argument, defs::kNameLength), "the first window",
                 "the presentation ends at once");
      break;
    case shell::kDataEntry: {
      const std::string selection = name("MAINDATA");
      NeedWindow(lesson, file, line_no, entry, selection, "the selection window", "the exercise ends at once");
      const defs::WindowDef* w = defs::WindowAt(rt_, defs::LookupWindow(rt_, selection, 1));
      if (w == nullptr) break;
      for (int k = 1; k <= defs::HotSpotCount(*w); ++k) {
        const std::uint8_t key = w->Hot[static_cast<std::size_t>(k)].Key;
        if (key < '1' || key > '9') continue;
        NeedWindow(lesson, file, line_no, entry, name("FDAT" + std::string(1, static_cast<char>(key))),
                   "the data window of item " + std::string(1, static_cast<char>(key)), "the item closes at once");
      }
      break;
    }
    case shell::kMatchEntry: {
      NeedWindow(lesson, file, line_no, entry, name("SOURCE"), "the source window", "the exercise ends at once");
      NeedWindow(lesson, file, line_no, entry, name("DEST"), "the destination window", "the exercise ends at once");
      bool any_pair = false;
      for (char l = 'A'; l <= 'I'; ++l) {
        for (char d = '1'; d <= '9'; ++d) any_pair = any_pair || defs::SearchWindows(rt_, std::string{'C', l, d}, 1) != 0;
      }
      if (!any_pair) {
        Warn(lesson, file, line_no,
             "path entry " + entry + ": no window CA1 to CI9 makes a pair correct, so the exercise ends after the first pick");
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace slate::check
