// The checker's look at one stored line: its text as the interpreter will read it, and the fields
// of its command, read with the player's own parsers.
#include <algorithm>
#include <array>
#include <set>

#include "check/checker.h"
#include "check/columns.h"
#include "check/fields.h"
#include "core/runtime.h"
#include "defs/command_fields.h"
#include "defs/course_files.h"
#include "defs/lines.h"
#include "defs/window_table.h"
#include "gfx/shapes.h"
#include "lang/words.h"
#include "shell/lesson_loop.h"

namespace slate::check {

using lang::Tr;

namespace {

// How many characters of a stored line follow its lead character.
constexpr std::size_t kLeadTextLength = 80;

// The column of field `n` of a stored line's command, as the file holds it.
int FieldAt(const LineAt& at, std::string_view line, int position, int n) {
  return ExpandedColumn(at.raw, static_cast<std::size_t>(NthFieldColumn(line, position, n) - 1));
}

// What else a line that a lower-case or misspelt keyword made text does to its window.
std::string LostCommand(std::string_view word) {
  if (CommandInOtherCase(word) == defs::kEND) {
    return Tr(", so the window does not end here: this line and the ones after it, up to the next #END or #WIN, are "
              "drawn in it as text");
  }
  return Tr(", so the line is drawn as text");
}

// The command a text line looks like when it lacks its marker ("TEX=3,0,0"): the keyword, in
// any letter case, then "=" after blanks; the index of its first letter, or nothing.
std::optional<std::pair<int, std::size_t>> CommandWithoutMarker(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos || text.size() < first + kKeywordLength) return std::nullopt;
  const std::string_view word = text.substr(first, kKeywordLength);
  if (!AllLetters(word)) return std::nullopt;
  const std::size_t after = text.find_first_not_of(' ', first + kKeywordLength);
  if (after == std::string_view::npos || text[after] != '=') return std::nullopt;
  int command = defs::FindKeyword(word);
  if (command == defs::kPlain || defs::Keyword(command) != word) command = CommandInOtherCase(word);
  if (command == defs::kPlain) return std::nullopt;
  return std::make_pair(command, first);
}

}  // namespace

void Checker::CheckStoredLine(int lesson, std::int16_t index, const defs::WindowSource& src, int line_no,
                              const std::string& raw, bool& see_seen) {
  CheckLineText(lesson, src.file, line_no, raw);
  const std::string line = defs::ExpandLead(raw);
  const defs::Classified c = defs::ClassifyLine(line, true);
  if (c.index == defs::kSEE) {
    // Only the first SEE line counts, as for FindSeeTarget.
    if (!see_seen) CheckSee(lesson, index, src, line_no, defs::ReadWindowName(line, c.equals));
    see_seen = true;
    return;
  }
  // The commands whose fields name windows, lessons, files or conditions.
  using LineCheck = void (Checker::*)(const LineAt&, std::string_view, int);
  static constexpr std::array<LineCheck, defs::kCommandCount> kLineChecks = [] {
    std::array<LineCheck, defs::kCommandCount> checks{};
    checks[defs::kBAR] = &Checker::CheckBarLine;
    checks[defs::kSHO] = &Checker::CheckShoLine;
    checks[defs::kIFI] = &Checker::CheckIfiLine;
    checks[defs::kCON] = &Checker::CheckConLine;
    checks[defs::kCHA] = &Checker::CheckChaLine;
    checks[defs::kPIC] = &Checker::CheckPicLine;
    checks[defs::kSPR] = &Checker::CheckSprLine;
    return checks;
  }();
  if (const LineCheck check = kLineChecks[static_cast<std::size_t>(c.index)]) {
    (this->*check)(LineAt{lesson, index, src.file, line_no, raw}, line, c.equals);
  }
}

void Checker::CheckShoLine(const LineAt& at, std::string_view line, int position) {
  WarnTarget(at.lesson, at.file, at.line, Tr("SHO target"), defs::ReadWindowName(line, position), 1,
             FieldAt(at, line, position, 1));
}

// What the lead character, the length and the separators of the line do to it.
void Checker::CheckLineText(int lesson, const std::string& file, int line_no, const std::string& raw) {
  const std::string line = defs::ExpandLead(raw);
  const defs::Classified c = defs::ClassifyLine(line, true);
  if (!raw.empty() && raw[0] == defs::kCommandMarker) {
    const defs::Classified written = defs::ClassifyLine(raw, true);
    if (written.index != defs::kPlain && written.index != c.index) {
      Warn(lesson, file, line_no,
           Tr("the line starts with \"#\", which is taken as its lead character, so its #%s command is lost; begin "
              "the line with \"(\" or a blank",
              defs::Keyword(written.index)),
           1);
    } else if (const auto word = UnknownKeyword(raw); word && c.index == defs::kPlain) {
      // The marker is the line's lead character, so what is drawn is the word without it.
      Warn(lesson, file, line_no, NotACommand(*word) + LostCommand(*word), 1);
    }
  }
  if (raw.size() > kLeadTextLength + 1) {
    Warn(lesson, file, line_no,
         Tr("only 80 characters after the lead character are used; the last %d of this line are lost",
            raw.size() - kLeadTextLength - 1),
         static_cast<int>(kLeadTextLength) + 2);
  }
  for (FieldProblem& problem : FieldProblems(line, c)) {
    const int column = problem.column > 0 ? ExpandedColumn(raw, static_cast<std::size_t>(problem.column - 1)) : 0;
    Warn(lesson, file, line_no, std::move(problem.message), column);
  }
  if (c.index != defs::kPlain) return;
  // A marker followed by three letters that are no command is most likely a misspelt one; the
  // line is drawn as text, marker and all.
  if (const auto word = UnknownKeyword(line)) {
    const int column = ExpandedColumn(raw, line.find(defs::kCommandMarker));
    Warn(lesson, file, line_no, NotACommand(*word) + LostCommand(*word), column);
  } else if (const auto command = CommandWithoutMarker(line);
             command && line.find(defs::kCommandMarker) == std::string::npos && raw[0] != defs::kCommandMarker) {
    Warn(lesson, file, line_no,
         Tr("this line looks like a #%s line without its \"#\", so it is drawn as text", defs::Keyword(command->first)),
         ExpandedColumn(raw, command->second));
  }
}

void Checker::CheckBarLine(const LineAt& at, std::string_view line, int position) {
  const defs::BarFields bar = defs::ReadBarFields(line, position);
  const int cut_at = ExpandedColumn(at.raw, bar.title_begin + bar.title.size());
  if (bar.cut == defs::TitleCut::kAtComma) {
    Warn(at.lesson, at.file, at.line, Tr("the BAR title is cut before its first comma: only %s is drawn", QuoteDrawn(bar.title)),
         cut_at);
  } else if (bar.cut == defs::TitleCut::kAtLength) {
    Warn(at.lesson, at.file, at.line, Tr("the BAR title is cut to 40 characters: only %s is drawn", QuoteDrawn(bar.title)),
         cut_at);
  }
}

// A window-level IFI line (field 1 "0"), read as the interpreter reads it, or a hot spot's, read
// from `position` as a pick reads it; the two differ for a line without "=".
void Checker::CheckIfiLine(const LineAt& at, std::string_view line, int position) {
  const defs::WindowDef& w = *defs::WindowAt(rt_, at.window);
  const defs::ConditionFields as_window = defs::ReadWindowIfiFields(line);
  const bool window_level = as_window.field1 == defs::kWindowLevelIfi;
  const defs::ConditionFields ifi = window_level ? as_window : defs::ReadConditionFields(line, position);
  const std::int32_t hot = defs::IfiHotSpot(ifi.field1);
  if (!window_level && hot == 0) {
    Warn(at.lesson, at.file, at.line,
         Tr("IFI line is never used: its first field %s is neither 0 nor a hot spot number", Quote(ifi.field1)));
    return;
  }
  if (!window_level && hot > w.HotCount) {
    Warn(at.lesson, at.file, at.line, Tr("IFI line is never used: window %s has no hot spot %d", Quote(w.Name), hot));
    return;
  }
  if (window_level || !ifi.target.empty()) {
    WarnTarget(at.lesson, at.file, at.line, Tr("IFI target"), ifi.target, 1, FieldAt(at, line, position, 3));
  }
  const std::string condition =
      window_level ? ifi.condition : CutHotCondition(at.lesson, at.file, at.line, Tr("a hot-spot IFI line"), ifi.condition);
  if (defs::RemoveBlanks(condition).empty()) {
    Warn(at.lesson, at.file, at.line, Tr("IFI line has no condition, so it never acts"));
    return;
  }
  CheckCondition(at.lesson, at.file, at.line, Tr("IFI condition"), condition, FieldAt(at, line, position, 4));
}

// A hot spot's condition as it is evaluated: its first 50 characters, said when there are more.
std::string Checker::CutHotCondition(int lesson, const std::string& file, int line_no, std::string_view kind,
                                     const std::string& condition) {
  if (condition.size() <= defs::kHotConditionLength) return condition;
  const std::string cut = defs::Cut(condition, defs::kHotConditionLength);
  Warn(lesson, file, line_no,
       Tr("the condition of %s is cut to 50 characters: only %s is evaluated", kind, Quote(cut)));
  return cut;
}

void Checker::CheckConLine(const LineAt& at, std::string_view line, int position) {
  const defs::ConditionFields con = defs::ReadConditionFields(line, position);
  if (con.field1.size() != 1 || con.field1[0] < '1' || con.field1[0] > '9') {
    Warn(at.lesson, at.file, at.line, Tr("CON line is never used: its first field %s is not a digit 1 to 9", Quote(con.field1)));
    return;
  }
  if (!con.target.empty()) {
    WarnTarget(at.lesson, at.file, at.line, Tr("CON target"), con.target, defs::SearchStart(rt_, con.target),
               FieldAt(at, line, position, 3));
  }
  const std::string condition = CutHotCondition(at.lesson, at.file, at.line, Tr("a CON line"), con.condition);
  if (defs::RemoveBlanks(condition).empty()) {
    Warn(at.lesson, at.file, at.line, Tr("CON line has no condition, so its hot spots are always refused"));
    return;
  }
  CheckCondition(at.lesson, at.file, at.line, Tr("CON condition"), condition, FieldAt(at, line, position, 4));
}

void Checker::CheckChaLine(const LineAt& at, std::string_view line, int position) {
  const defs::ChaFields cha = defs::ReadChaFields(line, position);
  std::set<std::string> lessons;
  if (const auto marked = defs::ReadChaLessonMark(line)) lessons.insert(*marked);
  if (!cha.target.empty() && cha.target[0] == '@') {
    lessons.insert(cha.target.substr(1));
  } else {
    WarnTarget(at.lesson, at.file, at.line, Tr("CHA target"), cha.target, 1, FieldAt(at, line, position, 2));
  }
  const std::size_t mark = line.find('@');
  const int column = mark == std::string_view::npos ? 0 : ExpandedColumn(at.raw, mark + 1);
  for (const std::string& next : lessons) {
    if (next.empty()) {
      Warn(at.lesson, at.file, at.line, Tr("CHA line names no lesson after \"@\""), column);
    } else if (!LessonFileExists(next)) {
      Warn(at.lesson, at.file, at.line,
           Tr("CHA names the lesson %s, whose file %s is missing: the player ends the lesson loop there", Quote(next),
              Quote(shell::ExistenceCheckName(next))),
           column);
    } else {
      chained_.push_back(next);
    }
  }
}

// The player sounds the bell for a picture it cannot read and shows nothing.
void Checker::CheckPicLine(const LineAt& at, std::string_view line, int position) {
  const std::string name = defs::ReadPicFields(line, position).file;
  if (name.empty()) return;  // an empty name clears the screen
  if (const std::string problem = FileProblem(name); !problem.empty()) {
    Error(at.file, at.line, Tr("picture %s %s: the player sounds the bell instead", Quote(name), problem),
          FieldAt(at, line, position, 3));
  }
}

void Checker::CheckSprLine(const LineAt& at, std::string_view line, int position) {
  const defs::SprFields spr = defs::ReadSprFields(line, position);
  if (spr.library.empty()) {
    Warn(at.lesson, at.file, at.line, Tr("SPR line names no library, so it does nothing"), FieldAt(at, line, position, 5));
    return;
  }
  const bool main = spr.library == defs::kMainLibraryName;
  const std::string library = main ? std::string(gfx::kMainLibraryFile) : spr.library;
  const int count = LibraryCount(library);
  if (count < 0) {
    // The main library's absence is reported once, with the fixed files.
    if (!main) {
      Error(at.file, at.line, Tr("library %s %s: nothing is drawn", Quote(spr.library), FileProblem(library)),
            FieldAt(at, line, position, 5));
    }
    return;
  }
  if (spr.hide == 0 && (spr.image < 1 || spr.image > count)) {
    Warn(at.lesson, at.file, at.line,
         Tr("SPR image %d is not in %s, which holds %d images: nothing is drawn", spr.image, Quote(library), count),
         FieldAt(at, line, position, 6));
  }
}

// How many images the named library holds, as the player would load it; -1 when it is missing.
int Checker::LibraryCount(const std::string& name) {
  const auto it = library_counts_.find(name);
  if (it != library_counts_.end()) return it->second;
  const auto bytes = rt_.dir.Read(name);
  const int count = bytes ? static_cast<int>(gfx::ReadShapeLibrary(*bytes).images.size()) : -1;
  library_counts_[name] = count;
  return count;
}

}  // namespace slate::check
