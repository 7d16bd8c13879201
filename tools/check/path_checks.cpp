// The checker's look at the lesson path: each entry as the path loop takes it, and the windows
// each engine will look for: those it needs to run at all, and those it shows for the answers,
// items and pairs the lesson gives it.
#include "check/checker.h"
#include "check/engine_names.h"
#include "core/runtime.h"
#include "defs/lines.h"
#include "defs/lookup.h"
#include "defs/window_table.h"
#include "lang/words.h"
#include "shell/lesson_path.h"
#include "vars/iflines.h"

namespace slate::check {

using lang::Tr;

namespace {

// The entry kinds as authors write them, for the finding about a kind that is none.
std::string KindList() {
  std::string kinds;
  // Index 0 is left out, so the list starts with the table's second element.
  for (std::size_t k = 1; k < shell::EntryKindTable.size(); ++k) {
    kinds += (kinds.empty() ? "" : " ") + std::string(shell::EntryKindTable[k]);
  }
  return kinds;
}

// The feedback suffix of an answer of the numbered exercise: "F3.1" to "F3.3" for right answers
// with the keys 1 to 3, "F3.7" to "F3.12" for wrong ones with the keys 1 to 6; empty for others.
std::string CommentSuffix(std::uint8_t mark, std::uint8_t key) {
  constexpr int kFirstWrongComment = 7;
  if (mark == 'C' && key >= '1' && key <= '3') return "F3." + std::string(1, static_cast<char>(key));
  if ((mark == 'N' || mark == 'S') && key >= '1' && key <= '6') {
    return "F3." + std::to_string(key - '1' + kFirstWrongComment);
  }
  return {};
}

std::string Char(std::uint8_t c) { return std::string(1, static_cast<char>(c)); }

}  // namespace

void Checker::NeedWindow(int lesson, const PathUse& use, const std::string& entry, const std::string& name,
                         std::string_view role, std::string_view effect) {
  const std::string problem = LookupProblem(name, 1, Nearest::kUnreached);
  if (problem.empty()) return;
  expected_missing_.insert(defs::Cut(name, defs::kNameLength));
  Warn(lesson, use.file, use.line,
       Tr("path entry %s: %s %s: %s", entry, role, problem, effect), use.column);
}

// The lesson file loads last, so its PAT line wins over the include file's.
void Checker::CheckPath(int lesson, const LoadedFile& lesson_file, const std::optional<LoadedFile>& include_file) {
  expected_missing_.clear();
  reach_known_ = false;
  const FileScan* scan = &lesson_file.scan;
  std::string file = lesson_file.file;
  if (scan->pat_line == 0 && include_file && include_file->scan.pat_line != 0) {
    file = include_file->file;
    scan = &include_file->scan;
  }
  std::vector<std::string> entries;
  if (scan->pat_line == 0) {
    Warn(lesson, lesson_file.file, 0, Tr("the lesson sets no path (no PAT line), so it does nothing"));
  } else {
    entries = PathUses(lesson, file, *scan);
  }
  // What the engines look for tells the windows nothing reaches, and the likely typos; a lesson
  // without a path reaches nothing, which says nothing of its windows.
  wanted_ = WantedNames();
  reach_known_ = scan->pat_line != 0;
  for (std::size_t i = 0; i < entries.size(); ++i) CheckPathEntry(lesson, path_uses_[i], entries[i]);
}

std::vector<std::string> Checker::PathUses(int lesson, const std::string& file, const FileScan& scan) {
  std::vector<std::string> entries;
  const std::string whole = rt_.defs.LessonPath;
  std::string path = whole;
  do {
    const int column = scan.pat_column + static_cast<int>(whole.size() - path.size());
    const shell::PathEntry taken = shell::TakePathEntry(path);
    if (taken.kind == shell::kUnknownEntry) {
      Warn(lesson, file, scan.pat_line,
           Tr("path entry %s is not an entry kind (kinds are upper case, without blanks: %s): the lesson ends there",
              Quote(taken.kind_text), KindList()),
           column);
      break;
    }
    path_uses_.push_back(PathUse{taken.kind, taken.argument, file, scan.pat_line, column});
    entries.push_back(taken.kind_text + "," + taken.argument);
  } while (!path.empty());
  return entries;
}

void Checker::CheckPathEntry(int lesson, const PathUse& use, const std::string& entry) {
  const auto name = [&](std::string_view suffix) { return ComposedName(use.argument, suffix); };
  switch (use.kind) {
    case shell::kNumberedEntry:
      NeedWindow(lesson, use, entry, name("0.3"), Tr("the question window"), Tr("the exercise ends at once"));
      CheckNumberedAnswers(lesson, use, entry);
      break;
    case shell::kSummaryEntry:
    case shell::kIntroEntry:
      NeedWindow(lesson, use, entry, defs::Cut(use.argument, defs::kNameLength), Tr("the first window"),
                 Tr("the presentation ends at once"));
      break;
    case shell::kDataEntry: {
      const std::string selection = name("MAINDATA");
      NeedWindow(lesson, use, entry, selection, Tr("the selection window"), Tr("the exercise ends at once"));
      const defs::WindowDef* w = defs::WindowAt(rt_, defs::LookupWindow(rt_, selection, 1));
      if (w == nullptr) break;
      for (int k = 1; k <= defs::HotSpotCount(*w); ++k) {
        const std::uint8_t key = w->Hot[static_cast<std::size_t>(k)].Key;
        if (key < '1' || key > '9') continue;
        NeedWindow(lesson, use, entry, name("FDAT" + Char(key)), Tr("the data window of item %s", Char(key)),
                   Tr("the item closes at once"));
      }
      CheckDataFinish(lesson, use, entry);
      break;
    }
    case shell::kMatchEntry: {
      NeedWindow(lesson, use, entry, name("SOURCE"), Tr("the source window"), Tr("the exercise ends at once"));
      NeedWindow(lesson, use, entry, name("DEST"), Tr("the destination window"), Tr("the exercise ends at once"));
      bool any_pair = false;
      for (char l = 'A'; l <= 'I'; ++l) {
        for (char d = '1'; d <= '9'; ++d)
          any_pair = any_pair || defs::SearchWindows(rt_, std::string{'C', l, d}, 1) != 0;
      }
      if (!any_pair) {
        Warn(lesson, use.file, use.line,
             Tr("path entry %s: no window CA1 to CI9 makes a pair correct, so the exercise ends after the first pick",
                entry),
             use.column);
      }
      CheckMatchResults(lesson, use, entry);
      break;
    }
    default:
      break;
  }
}

// Each answer's comment, the window of a right "none of these" and the closing window, as the
// question's hot spots (their keys and resolved marks) call for them.
void Checker::CheckNumberedAnswers(int lesson, const PathUse& use, const std::string& entry) {
  const std::string question_name = ComposedName(use.argument, "0.3");
  const std::int16_t question = defs::LookupWindow(rt_, question_name, 1);
  const defs::WindowDef* q = defs::WindowAt(rt_, question);
  if (q == nullptr) return;
  int right = 0;
  for (int k = 1; k <= defs::HotSpotCount(*q); ++k) {
    const std::uint8_t key = q->Hot[static_cast<std::size_t>(k)].Key;
    const std::uint8_t mark = vars::ResolvedMark(rt_, question, static_cast<std::uint8_t>(k));
    if (mark == 'C') ++right;
    const std::string answer =
        Tr("answer %s (hot spot %d of %s)", Char(key), k, Quote(question_name));
    if (mark == 'C' && key == 'N') {
      NeedWindow(lesson, use, entry, ComposedName(use.argument, "F3.46"),
                 Tr("the window of the right answer \"none of these\""),
                 Tr("picking %s ends the exercise at once", answer));
      continue;
    }
    const std::string suffix = CommentSuffix(mark, key);
    if (suffix.empty()) continue;
    NeedWindow(lesson, use, entry, ComposedName(use.argument, suffix),
               mark == 'C' ? Tr("the comment on the right answer with the key %s", Char(key))
                           : Tr("the comment on the wrong answer with the key %s", Char(key)),
               Tr("picking %s shows no comment", answer));
  }
  if (right >= 2) {
    NeedWindow(lesson, use, entry, ComposedName(use.argument, "F3.4"), Tr("the closing window"),
               Tr("once every answer is picked the exercise ends without it"));
  }
}

// The finish window, which a hot spot with the key H in the selection window asks for.
void Checker::CheckDataFinish(int lesson, const PathUse& use, const std::string& entry) {
  const defs::WindowDef* w = defs::WindowAt(rt_, defs::LookupWindow(rt_, ComposedName(use.argument, "MAINDATA"), 1));
  for (int k = 1; w != nullptr && k <= defs::HotSpotCount(*w); ++k) {
    if (w->Hot[static_cast<std::size_t>(k)].Key != 'H') continue;
    NeedWindow(lesson, use, entry, ComposedName(use.argument, "FY"), Tr("the finish window"),
               Tr("a pick of H (hot spot %d) ends the exercise at once", k));
    return;
  }
}

// The result window of each right pair that the source and destination windows offer.
void Checker::CheckMatchResults(int lesson, const PathUse& use, const std::string& entry) {
  const defs::WindowDef* source = defs::WindowAt(rt_, defs::LookupWindow(rt_, ComposedName(use.argument, "SOURCE"), 1));
  const defs::WindowDef* dest = defs::WindowAt(rt_, defs::LookupWindow(rt_, ComposedName(use.argument, "DEST"), 1));
  if (source == nullptr || dest == nullptr) return;
  std::set<std::string> pairs;
  for (int a = 1; a <= defs::HotSpotCount(*dest); ++a) {
    const std::uint8_t l = dest->Hot[static_cast<std::size_t>(a)].Key;
    if (l < 'A' || l > 'I') continue;
    for (int b = 1; b <= defs::HotSpotCount(*source); ++b) {
      const std::uint8_t d = source->Hot[static_cast<std::size_t>(b)].Key;
      const std::string pair = Char(l) + Char(d);
      if (d < '1' || d > '9' || defs::SearchWindows(rt_, "C" + pair, 1) == 0 || !pairs.insert(pair).second) continue;
      NeedWindow(lesson, use, entry, ComposedName(use.argument, pair), Tr("the result of the right pair %s", pair),
                 Tr("making the pair shows nothing"));
    }
  }
}

}  // namespace slate::check
