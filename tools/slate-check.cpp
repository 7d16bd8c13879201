// slate-check: reads a course's definitions files the way the player loads them and reports
// what will stop the player (errors) and what will silently do nothing or misbehave (warnings).
//
// The player's own readers do the reading (the line reader, the loader, window look-up, the
// path reader), so a finding means what the player will do. A side scan of each file, made
// with the same readers, remembers on which line each window, stored line and hot spot stood.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "defs/lookup.h"
#include "defs/lines.h"
#include "defs/loader.h"
#include "defs/window_table.h"
#include "gfx/shapes.h"
#include "platform/course_dir.h"
#include "platform/exit.h"
#include "platform/headless.h"
#include "platform/trace.h"
#include "shell/lesson_path.h"
#include "core/runtime.h"
#include "vars/conditions.h"
#include "windows/slots.h"

namespace {

using namespace slate;
namespace fs = std::filesystem;

using defs::kIncludeStoreBytes;
using defs::kLessonStoreBytes;
using defs::kSharedStoreBytes;
constexpr std::size_t kNameMax = 10;
constexpr std::size_t kFileNameMax = 30;
constexpr std::size_t kHotConditionMax = 50;
constexpr std::size_t kLeadTextMax = 80;
constexpr std::size_t kConditionPartMax = 10;
constexpr std::size_t kTitleMax = 40;
using vars::kVariableCount;
constexpr int kExitBadCommandLine = 64;

// Files the player reads by fixed name, and what their absence does.
struct FixedFile {
  const char* name;
  const char* effect;
};
constexpr std::array<FixedFile, 5> kFixedFiles{{
    {"QKOPEN.SCR", "the opening picture is not shown"},
    {"QKCREDIT.SCR", "the credit picture is not shown"},
    {"QKMAIN.SCR", "the exercises' main background is not shown"},
    {"QKSHAPE.LIB", "hot-spot images and SPR images of MAIN are not drawn"},
    {"5x5.fon", "the player creates it empty and no text is drawn"},
}};

enum class Severity { kError, kWarning };

struct Finding {
  std::string file;
  int line = 0;  // 0: the file as a whole
  Severity severity = Severity::kWarning;
  std::string message;

  auto Key() const { return std::tie(file, line, severity, message); }
  bool operator<(const Finding& o) const { return Key() < o.Key(); }
};

// Collects findings. A warning about a file that several lessons load is kept only when it
// holds for every one of them (a shared window may rightly need a lesson's window); errors
// and findings about the file's text itself are always kept.
class Report {
 public:
  void Always(Finding f) { Add(std::move(f), kAlways); }
  void InLesson(int lesson, Finding f) { Add(std::move(f), lesson); }
  void FileLoaded(const std::string& file, int lesson) { loaded_[file].insert(lesson); }
  // Registers the file so that findings come out in the order the player reads files.
  void NoteFile(const std::string& file) {
    if (!order_.count(file)) order_[file] = static_cast<int>(order_.size());
  }
  std::size_t FileCount() const { return read_.size(); }
  void FileRead(const std::string& file) { read_.insert(file); }

  std::vector<Finding> Final() const {
    std::vector<Finding> out;
    for (const auto& [finding, lessons] : seen_) {
      const bool keep = lessons.count(kAlways) || finding.severity == Severity::kError || Covers(lessons, finding.file);
      if (keep) out.push_back(finding);
    }
    std::stable_sort(out.begin(), out.end(), [&](const Finding& a, const Finding& b) {
      const int fa = Order(a.file), fb = Order(b.file);
      if (fa != fb) return fa < fb;
      if (a.line != b.line) return a.line < b.line;
      return a.severity < b.severity;
    });
    return out;
  }

 private:
  static constexpr int kAlways = -1;

  void Add(Finding f, int lesson) {
    NoteFile(f.file);
    seen_[std::move(f)].insert(lesson);
  }
  bool Covers(const std::set<int>& lessons, const std::string& file) const {
    const auto it = loaded_.find(file);
    if (it == loaded_.end()) return true;
    return std::includes(lessons.begin(), lessons.end(), it->second.begin(), it->second.end());
  }
  int Order(const std::string& file) const {
    const auto it = order_.find(file);
    return it == order_.end() ? static_cast<int>(order_.size()) : it->second;
  }

  std::map<Finding, std::set<int>> seen_;
  std::map<std::string, std::set<int>> loaded_;
  std::map<std::string, int> order_;
  std::set<std::string> read_;
};

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Where a window came from: its file, its WIN line, the line of each stored line (in store
// order) and of each ICO line.
struct WindowSource {
  std::string file;
  int win_line = 0;
  std::vector<int> stored_lines;
  std::vector<std::pair<int, int>> icos;  // (hot spot number, line) in file order
  std::array<int, defs::kMaxHotSpots + 1> ico_line{};
};

// What the side scan of one file leaves for the checks that follow the load.
struct ScanResult {
  int pat_line = 0;  // the last PAT line, 0 when none
};

struct SlotSource {
  bool declared = false;
  std::string file;
  int line = 0;  // the last FRA line for the slot
};

// How many positional fields each command reads; the rest of the line, if any, is free text.
int FieldCount(int command) {
  switch (command) {
    case defs::kFRA:
    case defs::kGIC:
    case defs::kSPR:
      return 7;
    case defs::kICO:
      return 8;
    case defs::kWIN:
    case defs::kPIC:
      return 4;
    case defs::kPAI:
      return 5;
    case defs::kIFI:
    case defs::kCON:
    case defs::kTEX:
    case defs::kBAR:
      return 3;
    case defs::kASS:
    case defs::kPAL:
    case defs::kCHA:
      return 2;
    case defs::kCLE:
    case defs::kSHO:
    case defs::kSEE:
      return 1;
    default:
      return 0;
  }
}

// Separators in a row count as one, so an empty field written as ",," moves every later field
// up by one place; true when a field follows such a run within the command's fields.
bool FieldsMoveUp(std::string_view line, int equals, int command) {
  const int wanted = FieldCount(command);
  if (equals <= 0 || wanted == 0) return false;
  int fields = 0;
  bool after_separator = true;  // just after the "="
  bool doubled = false;
  for (std::size_t i = static_cast<std::size_t>(equals); i < line.size(); ++i) {
    if (line[i] == ',' || line[i] == '=') {
      if (after_separator) {
        doubled = true;
      } else if (++fields == wanted) {
        return false;
      }
      after_separator = true;
    } else {
      if (doubled) return true;
      after_separator = false;
    }
  }
  return false;
}

std::string FieldShiftMessage(int command) {
  return "#" + std::string(defs::Keyword(command)) +
         " line has separators in a row, which count as one: the fields after them move up a place "
         "(write a blank between two commas for an empty field)";
}

struct Options {
  std::string dir = ".";
  bool dir_given = false;
  std::vector<std::string> lessons;
};

class Checker {
 public:
  Checker(const Options& o, Runtime& rt, Report& report) : o_(o), rt_(rt), report_(report) {}

  // Runs the whole check; false when QKEXP.DEF is missing (nothing else can be checked).
  bool Run();

 private:
  // --- names and files ---
  std::string Display(std::string_view name) const;
  bool Exists(std::string_view name) const { return rt_.dir.Exists(name); }

  // --- loading ---
  ScanResult Scan(std::span<const std::uint8_t> bytes, std::int16_t start, std::size_t capacity,
                  const std::string& file, bool shared);
  // Loads a file as the player does, with the side scan; true when the loader got to its end.
  bool Load(const std::string& name, std::span<const std::uint8_t> bytes, defs::Block block, ScanResult* scan);
  void CheckLesson(const std::string& argument, int lesson);
  // Checks the lesson, then each lesson its CHA lines chain to that has not been checked yet,
  // in the order the player would come to them.
  void CheckLessonAndChain(const std::string& argument, bool from_command_line);

  // --- checks over the loaded table ---
  void CheckTable(int lesson);
  void CheckWindow(int lesson, std::int16_t index);
  void CheckStoredLine(int lesson, std::int16_t index, const WindowSource& src, int line_no, const std::string& raw,
                       bool& see_seen);
  void CheckUnknownKeyword(int lesson, const std::string& file, int line_no, std::string_view line);
  void CheckHotSpots(int lesson, std::int16_t index, const WindowSource& src);
  void CheckMarkChains(int lesson, std::int16_t index, const WindowSource& src);
  void CheckSee(int lesson, std::int16_t index, const WindowSource& src, int line_no, const std::string& target);
  void CheckCondition(int lesson, const std::string& file, int line_no, std::string_view what,
                      const std::string& condition);
  void CheckTerm(int lesson, const std::string& file, int line_no, std::string_view what, std::string_view part);
  void CheckPath(int lesson, const std::string& lesson_file, const ScanResult& lesson_scan,
                 const std::optional<std::pair<std::string, ScanResult>>& include_scan);
  void NeedWindow(int lesson, const std::string& file, int line_no, const std::string& entry, const std::string& name,
                  std::string_view role, std::string_view effect);

  // --- look-up helpers ---
  std::int16_t Search(const std::string& wanted, int start) const;
  // Why a look-up of the name fails, or empty when it finds a window.
  std::string LookupProblem(std::string_view name, std::uint8_t start);
  void WarnTarget(int lesson, const std::string& file, int line_no, std::string_view what, std::string_view name,
                  std::uint8_t start);
  bool LessonFileExists(const std::string& name) const;
  int LibraryCount(const std::string& name);

  void Warn(int lesson, const std::string& file, int line, std::string message) {
    report_.InLesson(lesson, Finding{file, line, Severity::kWarning, std::move(message)});
  }
  void TextWarn(const std::string& file, int line, std::string message) {
    report_.Always(Finding{file, line, Severity::kWarning, std::move(message)});
  }
  void Error(const std::string& file, int line, std::string message) {
    report_.Always(Finding{file, line, Severity::kError, std::move(message)});
  }

  const Options& o_;
  Runtime& rt_;
  Report& report_;
  std::array<WindowSource, defs::kMaxWindows + 1> sources_{};
  std::array<SlotSource, defs::kSlotCount + 1> slots_{};
  std::map<std::string, int> library_counts_;
  std::string loaded_include_;
  std::vector<std::string> chained_;  // lessons named by CHA lines of the lesson being checked
  std::set<std::string> checked_;     // lesson files checked so far, by their place on disk
  int next_lesson_ = 1;
};

std::string Checker::Display(std::string_view name) const {
  std::string shown(name);
  if (const auto path = rt_.dir.Resolve(name)) shown = path->lexically_relative(rt_.dir.Root()).generic_string();
  if (!o_.dir_given) return shown;
  return (fs::path(o_.dir) / shown).generic_string();
}

// The same pass as the loader's, with the same readers: it finds the lines the loader acts on
// and notes where each window, stored line and hot spot came from, and what cannot fit.
ScanResult Checker::Scan(std::span<const std::uint8_t> bytes, std::int16_t start, std::size_t capacity,
                         const std::string& file, bool shared) {
  ScanResult result;
  defs::LineReader reader(bytes);
  int window = start;
  bool in_window = false;
  WindowSource* current = nullptr;
  std::size_t used = 0;
  bool store_full = false;
  bool too_many = false;
  int ico_count = 0;
  bool too_many_icos = false;
  std::map<std::string, int> names;
  std::string current_name;
  while (!reader.AtEnd()) {
    const int line_no = reader.LineNumber() + 1;
    const std::string line = reader.ReadJoinedLine();
    const defs::Classified c = defs::ClassifyLine(line, in_window, '#');
    int position = c.equals;
    const bool load_time = c.index == defs::kWIN || c.index == defs::kFRA || c.index == defs::kICO ||
                           c.index == defs::kGIC || (c.index == defs::kASS && !in_window);
    if (load_time && FieldsMoveUp(line, c.equals, c.index)) TextWarn(file, line_no, FieldShiftMessage(c.index));
    switch (c.index) {
      case defs::kWIN: {
        ++window;
        in_window = true;
        ico_count = 0;
        too_many_icos = false;
        if (window > defs::kMaxWindows) {
          if (!too_many) Error(file, line_no, "too many windows (limit 245): the player stops here");
          too_many = true;
          current = nullptr;
          break;
        }
        (void)defs::NextNumber(line, position, 0);
        current_name = defs::Cut(defs::RemoveBlanks(defs::NextField(line, position)), kNameMax);
        sources_[static_cast<std::size_t>(window)] = WindowSource{file, line_no, {}, {}, {}};
        current = &sources_[static_cast<std::size_t>(window)];
        const auto [it, fresh] = names.emplace(current_name, line_no);
        if (!fresh) {
          TextWarn(file, line_no,
                   "window " + Quote(current_name) + " is defined again (first at line " + std::to_string(it->second) +
                       "); a look-up finds only one of them");
        }
        break;
      }
      case defs::kEND:
        in_window = false;
        break;
      case defs::kFRA: {
        const int n = defs::NextNumber(line, position, 1);
        if (n < 1 || n > defs::kSlotCount) {
          TextWarn(file, line_no, "FRA line for slot " + std::to_string(n) + " does nothing: slots are 1 to 15");
        } else {
          slots_[static_cast<std::size_t>(n)] = SlotSource{true, file, line_no};
        }
        break;
      }
      case defs::kICO: {
        if (current == nullptr) break;
        if (ico_count >= defs::kMaxHotSpots) {
          if (!too_many_icos) {
            Error(file, line_no, "too many hot spots in window " + current_name + " (limit 13): the player stops here");
          }
          too_many_icos = true;
          break;
        }
        ++ico_count;
        const int n = defs::NextNumber(line, position, static_cast<std::int16_t>(ico_count));
        if (n < 1 || n > defs::kMaxHotSpots) {
          Error(file, line_no,
                "hot spot number " + std::to_string(n) + " outside 1 to 13 (limit 13): the player stops here");
          break;
        }
        current->icos.emplace_back(n, line_no);
        current->ico_line[static_cast<std::size_t>(n)] = line_no;
        break;
      }
      case defs::kGIC:
        break;
      case defs::kPAT:
        result.pat_line = line_no;
        // Every lesson starts with an empty path, after the shared file has been read.
        if (shared)
          TextWarn(file, line_no,
                   "PAT line in the shared definitions file has no effect: each lesson starts with an empty path");
        break;
      default: {
        if (!in_window) {
          const defs::Classified inside = defs::ClassifyLine(line, true, '#');
          // ASS lines outside windows are carried out while the file loads.
          if (inside.index != defs::kPlain && inside.index != defs::kEND && inside.index != defs::kASS) {
            TextWarn(file, line_no,
                     "#" + std::string(defs::Keyword(inside.index)) +
                         " line outside a window is ignored");
          }
          break;
        }
        const std::size_t need = defs::Cut(line, defs::kMaxLine).size() + 1;
        if (store_full) break;
        if (used + need > capacity) {
          Error(file, line_no, "line store full (limit " + std::to_string(capacity) + "): the player stops here");
          store_full = true;
          break;
        }
        used += need;
        if (current != nullptr) current->stored_lines.push_back(line_no);
        break;
      }
    }
  }
  return result;
}

bool Checker::Load(const std::string& name, std::span<const std::uint8_t> bytes, defs::Block block, ScanResult* scan) {
  const std::size_t capacity = block == defs::Block::kShared    ? kSharedStoreBytes
                               : block == defs::Block::kInclude ? kIncludeStoreBytes
                                                                : kLessonStoreBytes;
  const std::string file = Display(name);
  report_.NoteFile(file);
  report_.FileRead(file);
  const ScanResult s = Scan(bytes, rt_.defs.WindowCount, capacity, file, block == defs::Block::kShared);
  if (scan != nullptr) *scan = s;
  try {
    defs::LoadDefinitions(rt_, bytes, rt_.defs.WindowCount, '#', name);
  } catch (const platform::ProgramExit& e) {
    // The scan above finds the same limits; the loader's own word is kept should they differ.
    std::string what = e.message;
    const std::string prefix = std::string(name) + ": line " + std::to_string(rt_.defs.loading.line) + ": ";
    if (what.rfind(prefix, 0) == 0) what = what.substr(prefix.size());
    Error(file, rt_.defs.loading.line, what + ": the player stops here");
    return false;
  }
  return true;
}

std::int16_t Checker::Search(const std::string& wanted, int start) const {
  const int count = std::min<int>(rt_.defs.WindowCount, defs::kMaxWindows);
  for (int i = start + 1; i <= count; ++i) {
    if (rt_.defs.windows[static_cast<std::size_t>(i)].Name == wanted) return static_cast<std::int16_t>(i);
  }
  for (int i = 1; i <= start && i <= count; ++i) {
    if (rt_.defs.windows[static_cast<std::size_t>(i)].Name == wanted) return static_cast<std::int16_t>(i);
  }
  return 0;
}

// The player's look-up decides; the walk below only says why it failed.
std::string Checker::LookupProblem(std::string_view name, std::uint8_t start) {
  if (defs::LookupWindow(rt_, name, start) != 0) return {};
  const std::string wanted = defs::Cut(name, kNameMax);
  std::string cut_note;
  if (name.size() > kNameMax) cut_note = " (" + Quote(name) + " cut to 10 characters)";
  std::string current = wanted;
  std::set<std::int16_t> visited;
  for (;;) {
    const std::int16_t found = Search(current, start);
    if (found == 0) {
      if (current == wanted) return Quote(wanted) + cut_note + " names no window";
      return Quote(wanted) + cut_note + " leads by SEE lines to " + Quote(current) + ", which names no window";
    }
    if (!visited.insert(found).second) return Quote(wanted) + cut_note + " leads round a cycle of SEE lines";
    const std::string target = defs::Cut(defs::FindSeeTarget(rt_, found), kNameMax);
    const defs::WindowDef& w = rt_.defs.windows[static_cast<std::size_t>(found)];
    if (w.SlotNo != 0 || target.empty()) return Quote(wanted) + cut_note + " cannot be found";
    current = target;
  }
}

void Checker::WarnTarget(int lesson, const std::string& file, int line_no, std::string_view what, std::string_view name,
                         std::uint8_t start) {
  if (name.empty()) {
    Warn(lesson, file, line_no, std::string(what) + " names no window: the field is empty");
    return;
  }
  const std::string problem = LookupProblem(name, start);
  if (!problem.empty()) Warn(lesson, file, line_no, std::string(what) + " " + problem);
}

// The player checks that NAME.def opens before it loads the lesson.
bool Checker::LessonFileExists(const std::string& name) const {
  return Exists(defs::Cut(defs::Cut(name, kFileNameMax) + ".def", kFileNameMax));
}

int Checker::LibraryCount(const std::string& name) {
  const auto it = library_counts_.find(name);
  if (it != library_counts_.end()) return it->second;
  int count = -1;
  if (const auto bytes = rt_.dir.Read(name)) {
    gfx::ClearShapeList(rt_, 1);
    gfx::LoadShapeLibraryBytes(rt_, *bytes, 1);
    count = gfx::ShapeListCount(rt_, 1);
    gfx::FreeShapeList(rt_, 1);
  }
  library_counts_[name] = count;
  return count;
}

void Checker::CheckTerm(int lesson, const std::string& file, int line_no, std::string_view what,
                        std::string_view part) {
  const std::string t = defs::RemoveBlanks(part);
  if (t.empty()) {
    Warn(lesson, file, line_no,
         std::string(what) + " has an empty term (at an AND or OR), which counts as a missing window and always holds");
    return;
  }
  if (t[0] == '[') {
    const std::string u = vars::TextBefore(std::string_view(t).substr(1), "]");
    std::array<std::string, 4> parts;
    int state = 1;
    for (char ch : defs::Cut(u, 255)) {
      if (ch == '<' || ch == '=' || ch == '>') {
        state = 2;
      } else if (state >= 2) {
        state = 3;
      }
      if (parts[static_cast<std::size_t>(state)].size() < kConditionPartMax) {
        parts[static_cast<std::size_t>(state)].push_back(ch);
      }
    }
    bool known = false;
    for (std::size_t op = 1; op < vars::OperatorTable.size(); ++op)
      known = known || vars::OperatorTable[op] == parts[2];
    if (!known) {
      Warn(lesson, file, line_no,
           std::string(what) + " compares with " + Quote(parts[2]) + " in " + Quote("[" + u + "]") +
               ", which is not one of = > < <> >= <=: the comparison never holds");
    }
    std::int32_t n = 0;
    const bool number = defs::ParseNumber(parts[1], n);
    const std::int16_t variable =
        static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(n) & 0xFFFFu));
    if (!number || variable < 1 || variable > kVariableCount) {
      Warn(lesson, file, line_no,
           std::string(what) + " compares variable " + Quote(parts[1]) + " in " + Quote("[" + u + "]") +
               ", which is not a variable number from 1 to 50: the comparison never holds");
    }
    return;
  }
  const std::size_t at = t.find('@');
  if (at != std::string::npos) {
    const std::string name = defs::Cut(std::string_view(t).substr(0, at), kNameMax);
    const std::int16_t w = defs::LookupWindow(rt_, name, 1);
    if (w == 0) {
      Warn(lesson, file, line_no,
           std::string(what) + " asks for a mark of " + Quote(name) + ", which names no window: the term never holds");
      return;
    }
    std::int32_t k = 0;
    const defs::WindowDef& win = rt_.defs.windows[static_cast<std::size_t>(w)];
    const int count = std::min<int>(win.HotCount, defs::kMaxHotSpots);
    if (!defs::ParseNumber(defs::Cut(std::string_view(t).substr(at + 1), kHotConditionMax), k) || k < 1 || k > count) {
      Warn(lesson, file, line_no,
           std::string(what) + " asks for hot spot " + Quote(std::string_view(t).substr(at + 1)) + " of " +
               Quote(name) + ", which has " + std::to_string(count) + " hot spots: the term never holds");
    }
    return;
  }
  if (defs::LookupWindow(rt_, defs::Cut(t, kNameMax), 1) == 0) {
    Warn(lesson, file, line_no,
         std::string(what) + " names " + Quote(defs::Cut(t, kNameMax)) +
             ", which is no window: a missing window counts as shown, so the term always holds");
  }
}

// Walks the condition as the evaluator does, but looks at every term.
void Checker::CheckCondition(int lesson, const std::string& file, int line_no, std::string_view what,
                             const std::string& condition) {
  std::string rest = defs::Cut(condition, 255);
  do {
    std::string list = vars::TextBefore(rest, "OR");
    do {
      CheckTerm(lesson, file, line_no, what, vars::TextBefore(list, "AND"));
      list = vars::TextAfter(list, "AND");
    } while (!list.empty());
    rest = vars::TextAfter(rest, "OR");
  } while (!rest.empty());
  // A window whose name holds OR or AND is split there and can never be named.
  const std::string flat = defs::RemoveBlanks(condition);
  std::set<std::string> named;
  for (int i = 1; i <= rt_.defs.WindowCount && i <= defs::kMaxWindows; ++i) {
    const std::string& name = rt_.defs.windows[static_cast<std::size_t>(i)].Name;
    const bool splits = name.find("OR") != std::string::npos || name.find("AND") != std::string::npos;
    if (splits && name != "OR" && name != "AND" && flat.find(name) != std::string::npos && named.insert(name).second) {
      Warn(lesson, file, line_no,
           std::string(what) + " seems to name the window " + Quote(name) +
               ", but a condition is split at every OR and AND, so that name cannot be used");
    }
  }
}

void Checker::CheckSee(int lesson, std::int16_t index, const WindowSource& src, int line_no,
                       const std::string& target) {
  const defs::WindowDef& w = rt_.defs.windows[static_cast<std::size_t>(index)];
  if (w.SlotNo != 0) {
    Warn(lesson, src.file, line_no,
         "SEE line of window " + Quote(w.Name) + " is never followed: only windows with slot 0 redirect");
    return;
  }
  if (target.empty()) {
    Warn(lesson, src.file, line_no, "SEE line names no window: the field is empty");
    return;
  }
  std::vector<std::string> chain{w.Name};
  std::set<std::int16_t> visited{index};
  std::string current = target;
  for (;;) {
    chain.push_back(current);
    const std::int16_t found = Search(current, 1);
    if (found == 0) {
      Warn(lesson, src.file, line_no, "SEE target " + Quote(current) + " names no window");
      return;
    }
    const defs::WindowDef& next = rt_.defs.windows[static_cast<std::size_t>(found)];
    if (!visited.insert(found).second) {
      std::string text;
      for (const std::string& n : chain) text += (text.empty() ? "" : " -> ") + n;
      Warn(lesson, src.file, line_no, "SEE lines go round in a cycle: " + text);
      return;
    }
    if (next.SlotNo != 0) return;
    current = defs::Cut(defs::FindSeeTarget(rt_, found), kNameMax);
    if (current.empty()) return;
  }
}

// A marker followed by three letters that are no command is most likely a misspelt one; the
// line is drawn as text, marker and all.
void Checker::CheckUnknownKeyword(int lesson, const std::string& file, int line_no, std::string_view line) {
  const std::size_t p = line.find('#');
  if (p == std::string_view::npos || line.size() < p + 4) return;
  const std::string_view word = line.substr(p + 1, 3);
  const bool letters = std::all_of(word.begin(), word.end(),
                                   [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); });
  if (!letters || word == "INC") return;
  Warn(lesson, file, line_no,
       "#" + std::string(word) + " is not a command (commands are upper case), so the line is drawn as text");
}

void Checker::CheckStoredLine(int lesson, std::int16_t index, const WindowSource& src, int line_no,
                              const std::string& raw, bool& see_seen) {
  const defs::WindowDef& w = rt_.defs.windows[static_cast<std::size_t>(index)];
  const std::string& file = src.file;
  const std::string line = defs::ExpandLead(raw);
  const defs::Classified c = defs::ClassifyLine(line, true, '#');
  if (!raw.empty() && raw[0] == '#') {
    const defs::Classified written = defs::ClassifyLine(raw, true, '#');
    if (written.index != defs::kPlain && written.index != c.index) {
      const std::string keyword(defs::Keyword(written.index));
      Warn(lesson, file, line_no,
           "the line starts with \"#\", which is taken as its lead character, so its #" + keyword +
               " command is lost; begin the line with \"(\" or a blank");
    }
  }
  if (raw.size() > kLeadTextMax + 1) {
    Warn(lesson, file, line_no,
         "only 80 characters after the lead character are used; the last " +
             std::to_string(raw.size() - kLeadTextMax - 1) + " of this line are lost");
  }
  if (FieldsMoveUp(line, c.equals, c.index)) Warn(lesson, file, line_no, FieldShiftMessage(c.index));
  if (c.index == defs::kPlain) CheckUnknownKeyword(lesson, file, line_no, line);
  int position = c.equals;
  switch (c.index) {
    case defs::kBAR: {
      for (int i = 0; i < 3; ++i) (void)defs::NextNumber(line, position, 0);
      const std::size_t from = static_cast<std::size_t>(std::max(position, 0));
      const std::string rest = from < line.size() ? line.substr(from) : std::string();
      const std::string title = defs::Cut(rest, kTitleMax);
      if (const std::size_t comma = title.find(','); comma != std::string::npos) {
        Warn(lesson, file, line_no,
             "the BAR title is cut before its first comma: only " + Quote(title.substr(0, comma)) + " is drawn");
      } else if (rest.size() > kTitleMax) {
        Warn(lesson, file, line_no, "the BAR title is cut to 40 characters: only " + Quote(title) + " is drawn");
      }
      break;
    }
    case defs::kSHO:
      WarnTarget(lesson, file, line_no, "SHO target", defs::Cut(defs::NextField(line, position), kNameMax), 1);
      break;
    case defs::kIFI: {
      const std::size_t eq = line.find('=');
      position = eq == std::string::npos ? static_cast<int>(line.size()) : static_cast<int>(eq) + 1;
      const std::string field1 = defs::NextField(line, position);
      std::int32_t hot = 0;
      const bool window_level = field1 == "0";
      if (!window_level && !(defs::ParseNumber(field1, hot) && hot >= 1)) {
        Warn(lesson, file, line_no,
             "IFI line is never used: its first field " + Quote(field1) + " is neither 0 nor a hot spot number");
        break;
      }
      if (!window_level && hot > w.HotCount) {
        Warn(lesson, file, line_no,
             "IFI line is never used: window " + Quote(w.Name) + " has no hot spot " + std::to_string(hot));
        break;
      }
      (void)defs::NextField(line, position);
      const std::string target = defs::Cut(defs::NextField(line, position), kNameMax);
      const std::size_t from = static_cast<std::size_t>(std::max(position, 0));
      std::string condition = from < line.size() ? line.substr(from) : std::string();
      if (window_level) {
        WarnTarget(lesson, file, line_no, "IFI target", target, 1);
      } else {
        if (!target.empty()) WarnTarget(lesson, file, line_no, "IFI target", target, 1);
        if (condition.size() > kHotConditionMax) {
          condition = defs::Cut(condition, kHotConditionMax);
          Warn(lesson, file, line_no,
               "the condition of a hot-spot IFI line is cut to 50 characters: only " + Quote(condition) +
                   " is evaluated");
        }
      }
      if (defs::RemoveBlanks(condition).empty()) {
        Warn(lesson, file, line_no, "IFI line has no condition, so it never acts");
        break;
      }
      CheckCondition(lesson, file, line_no, "IFI condition", condition);
      break;
    }
    case defs::kCON: {
      const std::string field1 = defs::NextField(line, position);
      if (field1.size() != 1 || field1[0] < '1' || field1[0] > '9') {
        Warn(lesson, file, line_no,
             "CON line is never used: its first field " + Quote(field1) + " is not a digit 1 to 9");
        break;
      }
      (void)defs::NextField(line, position);
      const std::string target = defs::Cut(defs::NextField(line, position), kNameMax);
      const std::size_t from = static_cast<std::size_t>(std::max(position, 0));
      std::string condition = from < line.size() ? line.substr(from) : std::string();
      if (!target.empty()) {
        const std::uint8_t start =
            target.rfind("XX", 0) == 0 ? 1 : static_cast<std::uint8_t>(rt_.defs.FirstLessonWindow);
        WarnTarget(lesson, file, line_no, "CON target", target, start);
      }
      if (condition.size() > kHotConditionMax) {
        condition = defs::Cut(condition, kHotConditionMax);
        Warn(lesson, file, line_no,
             "the condition of a CON line is cut to 50 characters: only " + Quote(condition) + " is evaluated");
      }
      if (defs::RemoveBlanks(condition).empty()) {
        Warn(lesson, file, line_no, "CON line has no condition, so its hot spots are always refused");
        break;
      }
      CheckCondition(lesson, file, line_no, "CON condition", condition);
      break;
    }
    case defs::kCHA: {
      (void)defs::NextField(line, position);
      const std::string field2 = defs::Cut(defs::NextField(line, position), kNameMax);
      std::set<std::string> lessons;
      if (const std::size_t p = line.find("0,@"); p != std::string::npos)
        lessons.insert(defs::Cut(line.substr(p + 3), kNameMax));
      if (!field2.empty() && field2[0] == '@') {
        lessons.insert(field2.substr(1));
      } else {
        WarnTarget(lesson, file, line_no, "CHA target", field2, 1);
      }
      for (const std::string& next : lessons) {
        if (next.empty()) {
          Warn(lesson, file, line_no, "CHA line names no lesson after \"@\"");
        } else if (!LessonFileExists(next)) {
          Warn(lesson, file, line_no,
               "CHA names the lesson " + Quote(next) + ", whose file " + Quote(next + ".def") +
                   " is missing: the player ends the lesson loop there");
        } else {
          chained_.push_back(next);
        }
      }
      break;
    }
    case defs::kSEE:
      // Only the first SEE line counts, as for FindSeeTarget.
      if (!see_seen) CheckSee(lesson, index, src, line_no, defs::Cut(defs::NextField(line, position), kNameMax));
      see_seen = true;
      break;
    case defs::kPIC: {
      (void)defs::NextNumber(line, position, 0);
      (void)defs::NextNumber(line, position, 0);
      const std::string name = defs::NextField(line, position);
      if (!name.empty() && !Exists(name)) {
        Warn(lesson, file, line_no, "picture " + Quote(name) + " is missing from the course directory");
      }
      break;
    }
    case defs::kSPR: {
      for (int i = 0; i < 4; ++i) (void)defs::NextNumber(line, position, 0);
      const std::string name = defs::RemoveBlanks(defs::NextField(line, position));
      const int n = defs::NextNumber(line, position, 0);
      const int hide = defs::NextNumber(line, position, 0);
      if (name.empty()) {
        Warn(lesson, file, line_no, "SPR line names no library, so it does nothing");
        break;
      }
      const std::string library = name == "MAIN" ? std::string("QKSHAPE.LIB") : name;
      const int count = LibraryCount(library);
      if (count < 0) {
        if (name != "MAIN")
          Warn(lesson, file, line_no, "library " + Quote(name) + " is missing from the course directory");
        break;
      }
      if (hide == 0 && (n < 1 || n > count)) {
        Warn(lesson, file, line_no,
             "SPR image " + std::to_string(n) + " is not in " + Quote(library) + ", which holds " +
                 std::to_string(count) + " images: nothing is drawn");
      }
      break;
    }
    default:
      break;
  }
}

void Checker::CheckHotSpots(int lesson, std::int16_t index, const WindowSource& src) {
  const defs::WindowDef& w = rt_.defs.windows[static_cast<std::size_t>(index)];
  const int count = std::min<int>(w.HotCount, defs::kMaxHotSpots);
  for (const auto& [n, line_no] : src.icos) {
    if (n > count) {
      Warn(lesson, src.file, line_no,
           "hot spot " + std::to_string(n) + " can never be picked: window " + Quote(w.Name) + " has " +
               std::to_string(count) + " ICO lines, and only hot spots 1 to " + std::to_string(count) + " count");
    }
  }
  const bool has_box = w.SlotNo >= 1 && w.SlotNo <= defs::kSlotCount && slots_[w.SlotNo].declared;
  for (int k = 1; k <= count; ++k) {
    const defs::HotSpot& h = w.Hot[static_cast<std::size_t>(k)];
    const int line_no = src.ico_line[static_cast<std::size_t>(k)];
    if (line_no == 0) {
      Warn(lesson, src.file, src.win_line,
           "hot spot " + std::to_string(k) + " of window " + Quote(w.Name) +
               " has no ICO line (the ICO lines number other hot spots): it is an empty box with no key");
      continue;
    }
    if (h.X2 < h.X1 || h.Y2 < h.Y1) {
      Warn(lesson, src.file, line_no,
           "hot spot " + std::to_string(k) +
               " has its right or bottom edge before its left or top edge, so it can never be picked");
      continue;
    }
    if (!has_box) continue;
    const defs::FrameSlot& s = rt_.defs.slots[w.SlotNo];
    const int width = s.X2 - s.X1, height = s.Y2 - s.Y1;
    if (h.X1 < 0 || h.Y1 < 0 || h.X2 > width || h.Y2 > height) {
      Warn(lesson, src.file, line_no,
           "hot spot " + std::to_string(k) + " (" + std::to_string(h.X1) + "," + std::to_string(h.Y1) + ")-(" +
               std::to_string(h.X2) + "," + std::to_string(h.Y2) + ") reaches outside the box of slot " +
               std::to_string(w.SlotNo) + " (0,0)-(" + std::to_string(width) + "," + std::to_string(height) + ")");
    }
  }
}

// A hot spot whose letter is a digit is available only once its chain of CON lines ends in a letter.
void Checker::CheckMarkChains(int lesson, std::int16_t index, const WindowSource& src) {
  const defs::WindowDef& w = rt_.defs.windows[static_cast<std::size_t>(index)];
  // The first CON line of each digit, as the readers find it.
  std::array<int, 10> next{};  // the letter each digit leads to, 0 when there is no CON line
  std::array<bool, 10> has{};
  defs::StoreCursor cursor = w.Lines;
  std::uint16_t counter = 0;
  while (counter < w.LineBytes) {
    const std::string line = defs::ReadStoredLine(rt_, cursor, counter);
    const defs::Classified c = defs::ClassifyLine(line, true, '#');
    if (c.index != defs::kCON) continue;
    int position = c.equals;
    const std::string field1 = defs::NextField(line, position);
    if (field1.size() != 1 || field1[0] < '1' || field1[0] > '9') continue;
    const int d = field1[0] - '0';
    if (has[static_cast<std::size_t>(d)]) continue;
    has[static_cast<std::size_t>(d)] = true;
    const std::string field2 = defs::NextField(line, position);
    next[static_cast<std::size_t>(d)] = field2.empty() ? 'D' : static_cast<std::uint8_t>(field2[0]);
  }
  const int count = std::min<int>(w.HotCount, defs::kMaxHotSpots);
  for (int k = 1; k <= count; ++k) {
    const std::uint8_t letter = w.Hot[static_cast<std::size_t>(k)].MarkLetter;
    if (letter < '1' || letter > '9') continue;
    const int line_no =
        src.ico_line[static_cast<std::size_t>(k)] ? src.ico_line[static_cast<std::size_t>(k)] : src.win_line;
    std::string chain(1, static_cast<char>(letter));
    int m = letter - '0';
    std::array<bool, 10> passed{};
    for (;;) {
      if (!has[static_cast<std::size_t>(m)]) {
        Warn(lesson, src.file, line_no,
             "hot spot " + std::to_string(k) + " carries the letter " + chain.substr(0, 1) + ", but window " +
                 Quote(w.Name) + " has no CON line for " + std::string(1, static_cast<char>('0' + m)) +
                 ": the hot spot is never available");
        break;
      }
      passed[static_cast<std::size_t>(m)] = true;
      const int to = next[static_cast<std::size_t>(m)];
      chain += " -> " + std::string(1, static_cast<char>(to));
      if (to < '1' || to > '9') break;
      m = to - '0';
      if (passed[static_cast<std::size_t>(m)]) {
        Warn(lesson, src.file, line_no,
             "the CON lines of hot spot " + std::to_string(k) + " go round in a cycle (" + chain +
                 "): it is never available");
        break;
      }
    }
  }
}

void Checker::CheckWindow(int lesson, std::int16_t index) {
  const defs::WindowDef& w = rt_.defs.windows[static_cast<std::size_t>(index)];
  const WindowSource& src = sources_[static_cast<std::size_t>(index)];
  if (src.file.empty()) return;
  if (w.SlotNo > defs::kSlotCount) {
    Warn(lesson, src.file, src.win_line,
         "window " + Quote(w.Name) + " is in slot " + std::to_string(w.SlotNo) + ", but slots are 1 to 15");
  } else if (w.SlotNo != 0 && !slots_[w.SlotNo].declared) {
    Warn(lesson, src.file, src.win_line,
         "window " + Quote(w.Name) + " is in slot " + std::to_string(w.SlotNo) + ", which no FRA line declares");
  }
  // Stored lines in store order, matched with the lines the scan saw them on.
  defs::StoreCursor cursor = w.Lines;
  std::uint16_t counter = 0;
  std::vector<std::string> lines;
  while (counter < w.LineBytes) lines.push_back(defs::ReadRawStoredLine(rt_, cursor, counter));
  const bool aligned = lines.size() == src.stored_lines.size();
  bool see_seen = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    CheckStoredLine(lesson, index, src, aligned ? src.stored_lines[i] : src.win_line, lines[i], see_seen);
  }
  CheckHotSpots(lesson, index, src);
  CheckMarkChains(lesson, index, src);
}

void Checker::CheckTable(int lesson) {
  for (int i = 1; i <= rt_.defs.WindowCount && i <= defs::kMaxWindows; ++i) {
    CheckWindow(lesson, static_cast<std::int16_t>(i));
  }
  // A slot box that leaves the screen cannot show all of its windows.
  for (int n = 1; n <= defs::kSlotCount; ++n) {
    const SlotSource& s = slots_[static_cast<std::size_t>(n)];
    if (!s.declared) continue;
    const defs::FrameSlot& f = rt_.defs.slots[static_cast<std::size_t>(n)];
    const std::string box = "(" + std::to_string(f.X1) + "," + std::to_string(f.Y1) + ")-(" + std::to_string(f.X2) +
                            "," + std::to_string(f.Y2) + ")";
    if (f.X2 < f.X1 || f.Y2 < f.Y1) {
      Warn(lesson, s.file, s.line,
           "slot " + std::to_string(n) + " box " + box +
               " is empty: its right or bottom edge lies before its left or top edge");
    } else if (f.X1 < 0 || f.Y1 < 0 || f.X2 >= platform::kScreenWidth || f.Y2 >= platform::kScreenHeight) {
      Warn(lesson, s.file, s.line, "slot " + std::to_string(n) + " box " + box + " reaches outside the 320x200 screen");
    }
  }
}

void Checker::NeedWindow(int lesson, const std::string& file, int line_no, const std::string& entry,
                         const std::string& name, std::string_view role, std::string_view effect) {
  const std::string problem = LookupProblem(name, 1);
  if (problem.empty()) return;
  Warn(lesson, file, line_no,
       "path entry " + entry + ": " + std::string(role) + " " + problem + ": " + std::string(effect));
}

void Checker::CheckPath(int lesson, const std::string& lesson_file, const ScanResult& lesson_scan,
                        const std::optional<std::pair<std::string, ScanResult>>& include_scan) {
  // The lesson file loads last, so its PAT line wins over the include file's.
  std::string file = lesson_file;
  int line_no = lesson_scan.pat_line;
  if (line_no == 0 && include_scan && include_scan->second.pat_line != 0) {
    file = include_scan->first;
    line_no = include_scan->second.pat_line;
  }
  std::string path = rt_.defs.LessonPath;
  if (line_no == 0) {
    Warn(lesson, lesson_file, 0, "the lesson sets no path (no PAT line), so it does nothing");
    return;
  }
  do {
    const std::size_t comma = path.find(',');
    const std::string kind_text = defs::Cut(path.substr(0, comma == std::string::npos ? 80 : comma), kNameMax);
    const shell::PathEntry taken = shell::TakePathEntry(path);
    const int kind = taken.kind;
    const std::string& argument = taken.argument;
    const std::string entry = kind_text + "," + argument;
    if (kind == 0) {
      Warn(lesson, file, line_no,
           "path entry " + Quote(kind_text) + " is not an entry kind (kinds are upper case, without blanks: " +
               "YES-NO 0.1 0.2 0.3 SUMMERY INTRO WAIT EZO3 EZO TAFRIT TOVO DATA MATCH): the lesson ends there");
      break;
    }
    const auto name = [&](std::string_view suffix) {
      return defs::Cut(defs::Cut(argument, kNameMax) + std::string(suffix), kNameMax);
    };
    switch (kind) {
      case 4:
        NeedWindow(lesson, file, line_no, entry, name("0.3"), "the question window", "the exercise ends at once");
        break;
      case 5:
      case 6:
        NeedWindow(lesson, file, line_no, entry, defs::Cut(argument, kNameMax), "the first window",
                   "the presentation ends at once");
        break;
      case 12: {
        const std::string selection = name("MAINDATA");
        NeedWindow(lesson, file, line_no, entry, selection, "the selection window", "the exercise ends at once");
        const std::int16_t s = defs::LookupWindow(rt_, selection, 1);
        if (s == 0) break;
        const defs::WindowDef& w = rt_.defs.windows[static_cast<std::size_t>(s)];
        for (int k = 1; k <= std::min<int>(w.HotCount, defs::kMaxHotSpots); ++k) {
          const std::uint8_t key = w.Hot[static_cast<std::size_t>(k)].Key;
          if (key < '1' || key > '9') continue;
          NeedWindow(lesson, file, line_no, entry, name("FDAT" + std::string(1, static_cast<char>(key))),
                     "the data window of item " + std::string(1, static_cast<char>(key)), "the item closes at once");
        }
        break;
      }
      case 13: {
        NeedWindow(lesson, file, line_no, entry, name("SOURCE"), "the source window", "the exercise ends at once");
        NeedWindow(lesson, file, line_no, entry, name("DEST"), "the destination window", "the exercise ends at once");
        bool any_pair = false;
        for (char l = 'A'; l <= 'I'; ++l) {
          for (char d = '1'; d <= '9'; ++d) any_pair = any_pair || Search(std::string{'C', l, d}, 1) != 0;
        }
        if (!any_pair) {
          Warn(lesson, file, line_no,
               "path entry " + entry +
                   ": no window CA1 to CI9 makes a pair correct, so the exercise ends after the first pick");
        }
        break;
      }
      default:
        break;
    }
  } while (!path.empty());
}

void Checker::CheckLesson(const std::string& argument, int lesson) {
  defs::DefsState& d = rt_.defs;
  const std::string name = defs::Cut(shell::ChooseLessonName(argument, ""), kFileNameMax);
  d.LessonPath.clear();
  const std::string header_name = defs::Cut(name + ".def", kFileNameMax);
  const defs::IncludeLookup include = defs::FindIncludeName(rt_, header_name);
  if (!include.opened) {
    report_.Always(Finding{Display(header_name), 0, Severity::kWarning,
                           "lesson file not found: the player ends the lesson loop here and runs no later lesson"});
    return;
  }

  std::optional<std::pair<std::string, ScanResult>> include_scan;
  if (!include.include_name.empty() && include.include_name != loaded_include_) {
    if (!loaded_include_.empty()) defs::ReleaseStore(rt_, defs::Block::kInclude);
    loaded_include_ = include.include_name;
    d.WindowCount = static_cast<std::int16_t>(d.FirstLessonWindow - 1);
    defs::ReserveStore(rt_, defs::Block::kInclude, kIncludeStoreBytes);
    const auto bytes = rt_.dir.Read(include.include_name);
    if (!bytes) {
      // The #INC line within the first five lines names it.
      int inc_line = 0;
      if (const auto header = rt_.dir.Read(header_name)) {
        defs::LineReader reader(*header);
        for (int i = 0; i < 5 && !reader.AtEnd(); ++i) {
          if (reader.ReadLine().find("#INC") != std::string::npos) {
            inc_line = reader.LineNumber();
            break;
          }
        }
      }
      Error(Display(header_name), inc_line,
            "include file " + Quote(include.include_name) + " cannot be read: the player stops (status 104)");
    } else {
      ScanResult scan;
      Load(include.include_name, *bytes, defs::Block::kInclude, &scan);
      include_scan.emplace(Display(include.include_name), scan);
    }
    d.IncludeEnd = static_cast<std::int16_t>(d.WindowCount + 1);
  } else {
    d.WindowCount = static_cast<std::int16_t>(d.IncludeEnd - 1);
  }

  defs::ReserveStore(rt_, defs::Block::kLesson, kLessonStoreBytes);
  std::string file_name = name;
  if (file_name.find('.') == std::string::npos) file_name = defs::Cut(file_name + ".DEF", kFileNameMax);
  const auto bytes = rt_.dir.Read(file_name);
  if (!bytes) {
    Error(Display(file_name), 0,
          "lesson file cannot be read (though " + Quote(header_name) + " exists): the player stops (status 104)");
  } else {
    ScanResult scan;
    Load(file_name, *bytes, defs::Block::kLesson, &scan);
    report_.FileLoaded(Display("QKEXP.DEF"), lesson);
    if (!loaded_include_.empty()) report_.FileLoaded(Display(loaded_include_), lesson);
    report_.FileLoaded(Display(file_name), lesson);
    CheckTable(lesson);
    CheckPath(lesson, Display(file_name), scan, include_scan);
  }
  defs::ReleaseStore(rt_, defs::Block::kLesson);
  d.WindowCount = static_cast<std::int16_t>(d.IncludeEnd - 1);
}

void Checker::CheckLessonAndChain(const std::string& argument, bool from_command_line) {
  const std::string header = defs::Cut(defs::Cut(argument, kFileNameMax) + ".def", kFileNameMax);
  const auto path = rt_.dir.Resolve(header);
  const std::string place = path ? path->string() : header;
  if (!from_command_line && checked_.count(place)) return;
  checked_.insert(place);
  chained_.clear();
  CheckLesson(argument, next_lesson_++);
  const std::vector<std::string> next = chained_;
  for (const std::string& name : next) CheckLessonAndChain(name, false);
}

bool Checker::Run() {
  for (const FixedFile& f : kFixedFiles) {
    if (!Exists(f.name)) {
      report_.Always(Finding{Display(f.name), 0, Severity::kWarning,
                             std::string("missing from the course directory: ") + f.effect});
    }
  }
  defs::ReserveStore(rt_, defs::Block::kShared, kSharedStoreBytes);
  const auto shared = rt_.dir.Read("QKEXP.DEF");
  if (!shared) {
    Error(Display("QKEXP.DEF"), 0, "the shared definitions file cannot be opened: the player stops (status 2)");
    return false;
  }
  Load("QKEXP.DEF", *shared, defs::Block::kShared, nullptr);
  rt_.defs.FirstLessonWindow = static_cast<std::int16_t>(rt_.defs.WindowCount + 1);
  rt_.defs.IncludeEnd = rt_.defs.FirstLessonWindow;

  if (o_.lessons.empty()) {
    report_.FileLoaded(Display("QKEXP.DEF"), 0);
    CheckTable(0);
    return true;
  }
  for (const std::string& argument : o_.lessons) CheckLessonAndChain(argument, true);
  return true;
}

constexpr const char* kUsage =
    "usage: slate-check [--dir DIR] [LESSON ...]\n"
    "Reads QKEXP.DEF and each lesson's include and lesson file the way the player loads them\n"
    "(LESSON.DEF, or LESSON itself when it holds a dot) and prints one line per finding:\n"
    "  FILE:LINE: error: ...    the player will stop there\n"
    "  FILE:LINE: warning: ...  something will silently do nothing or misbehave\n"
    "LINE 0 stands for the file as a whole. A leading N (the player's authoring switch) is skipped.\n"
    "Lessons that CHA lines chain to are checked too, after the lesson that names them.\n"
    "  --dir DIR   the course directory (default: the current directory)\n"
    "  --help      this text\n"
    "Exit status: 0 without errors, 1 with errors, 64 for a bad command line.\n";

std::string Plural(std::size_t n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

}  // namespace

int main(int argc, char** argv) {
  Options o;
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (!options_done && (a == "--help" || a == "-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (!options_done && a == "--") {
      options_done = true;
    } else if (!options_done && a == "--dir") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "slate-check: --dir needs a directory\n%s", kUsage);
        return kExitBadCommandLine;
      }
      o.dir = argv[++i];
      o.dir_given = true;
    } else if (!options_done && a.rfind("--dir=", 0) == 0) {
      o.dir = a.substr(6);
      o.dir_given = true;
    } else if (!options_done && a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "slate-check: unknown option %s\n%s", a.c_str(), kUsage);
      return kExitBadCommandLine;
    } else {
      o.lessons.push_back(a);
    }
  }
  if (!o.lessons.empty() && (o.lessons.front() == "N" || o.lessons.front() == "n")) o.lessons.erase(o.lessons.begin());
  std::error_code ec;
  if (!fs::is_directory(o.dir, ec)) {
    std::fprintf(stderr, "slate-check: the course directory %s does not exist\n", o.dir.c_str());
    return kExitBadCommandLine;
  }

  platform::Trace trace;
  platform::HeadlessPlatform plat(trace);
  const platform::CourseDir dir(o.dir);
  Runtime rt(plat, dir, trace);
  Report report;
  Checker checker(o, rt, report);
  checker.Run();

  std::size_t errors = 0, warnings = 0;
  for (const Finding& f : report.Final()) {
    const bool error = f.severity == Severity::kError;
    (error ? errors : warnings)++;
    std::printf("%s:%d: %s: %s\n", f.file.c_str(), f.line, error ? "error" : "warning", f.message.c_str());
  }
  std::fflush(stdout);
  std::fprintf(stderr, "%s, %s in %s\n", Plural(errors, "error").c_str(), Plural(warnings, "warning").c_str(),
               Plural(report.FileCount(), "file").c_str());
  return errors == 0 ? 0 : 1;
}
