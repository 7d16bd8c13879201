// The lesson checker: loads a course the way the player does and checks what it loaded, window by
// window and line by line, with the player's own readers and the loader's record of where each
// window, stored line and hot spot came from.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/report.h"
#include "check/scan.h"
#include "core/defs_state.h"
#include "core/runtime_fwd.h"

namespace slate::check {

// A file the player reads by its fixed name, and what its absence does.
struct FixedFile {
  std::string name;
  const char* effect;
};
inline constexpr std::size_t kFixedFileCount = 5;
// The fixed files: the opening, credit and main pictures, the main library and the small font.
std::array<FixedFile, kFixedFileCount> FixedFiles();

struct Options {
  std::string dir = ".";
  bool dir_given = false;
  bool strict = false;  // warnings count for the exit status too
  std::vector<std::string> lessons;
};

// The last FRA line that declared a slot.
struct SlotSource {
  bool declared = false;
  std::string file;
  int line = 0;
};

// A file the checker loaded, as findings name it, with what its scan noted.
struct LoadedFile {
  std::string file;
  FileScan scan;
};

// Where a stored line stands: the lesson being checked, its window, its file and line.
struct LineAt {
  int lesson = 0;
  std::int16_t window = 0;
  const std::string& file;
  int line = 0;
};

class Checker {
 public:
  // A checker over the runtime's course directory, writing findings to the report.
  Checker(const Options& o, Runtime& rt, Report& report) : o_(o), rt_(rt), report_(report) {}

  // Runs the whole check; false when QKEXP.DEF is missing (nothing else can be checked).
  bool Run();
  // A course file's name as findings give it (lesson_checks.cpp).
  std::string Display(std::string_view name) const;

 private:
  // --- files and loading (lesson_checks.cpp) ---
  bool Exists(std::string_view name) const;
  // Why the player cannot read the named file ("is missing from the course directory", "cannot
  // be read"), or empty when it can.
  std::string FileProblem(const std::string& name);
  // Scans and loads a file as the player does (a fault that stops the player is an error);
  // `include_line` is the line the include search reads in it, 0 for none.
  LoadedFile Load(const std::string& name, std::span<const std::uint8_t> bytes, defs::Block block, int include_line);
  // The include file a lesson names, loaded when it is not loaded already; nothing when it is.
  std::optional<LoadedFile> LoadIncludeOf(const std::string& header_name, std::span<const std::uint8_t> head);
  void CheckLesson(const std::string& argument, int lesson);
  // Checks the lesson, then each lesson its CHA lines chain to that has not been checked yet,
  // in the order the player would come to them.
  void CheckLessonAndChain(const std::string& argument, bool from_command_line);
  bool LessonFileExists(const std::string& name) const;

  // --- windows of the loaded table (window_checks.cpp) ---
  void CheckTable(int lesson);
  void CheckSlotBoxes(int lesson);
  void CheckWindow(int lesson, std::int16_t index);
  void CheckHotSpots(int lesson, std::int16_t index, const defs::WindowSource& src);
  void CheckMarkChains(int lesson, std::int16_t index, const defs::WindowSource& src);
  void CheckSee(int lesson, std::int16_t index, const defs::WindowSource& src, int line_no, const std::string& target);

  // --- stored lines (line_checks.cpp) ---
  void CheckStoredLine(int lesson, std::int16_t index, const defs::WindowSource& src, int line_no,
                       const std::string& raw, bool& see_seen);
  void CheckLineText(int lesson, const std::string& file, int line_no, const std::string& raw);
  // The checks of one command's fields, each given the line and its first "=".
  void CheckBarLine(const LineAt& at, std::string_view line, int position);
  void CheckShoLine(const LineAt& at, std::string_view line, int position);
  void CheckIfiLine(const LineAt& at, std::string_view line, int position);
  void CheckConLine(const LineAt& at, std::string_view line, int position);
  void CheckChaLine(const LineAt& at, std::string_view line, int position);
  void CheckPicLine(const LineAt& at, std::string_view line, int position);
  void CheckSprLine(const LineAt& at, std::string_view line, int position);
  std::string CutHotCondition(int lesson, const std::string& file, int line_no, std::string_view kind,
                              const std::string& condition);
  int LibraryCount(const std::string& name);

  // --- conditions and names (condition_checks.cpp) ---
  void CheckCondition(int lesson, const std::string& file, int line_no, std::string_view what,
                      const std::string& condition);
  void CheckTerm(int lesson, const std::string& file, int line_no, std::string_view what, std::string_view part);
  void CheckComparison(int lesson, const std::string& file, int line_no, std::string_view what,
                       std::string_view term);
  void CheckMarkTerm(int lesson, const std::string& file, int line_no, std::string_view what, std::string_view term,
                     std::size_t at);
  // Why a look-up of the name fails, or empty when it finds a window.
  std::string LookupProblem(std::string_view name, std::uint8_t start);
  void WarnTarget(int lesson, const std::string& file, int line_no, std::string_view what, std::string_view name,
                  std::uint8_t start);

  // --- the lesson path (path_checks.cpp) ---
  void CheckPath(int lesson, const LoadedFile& lesson_file, const std::optional<LoadedFile>& include_file);
  void CheckPathEntry(int lesson, const std::string& file, int line_no, int kind, const std::string& entry,
                      const std::string& argument);
  void NeedWindow(int lesson, const std::string& file, int line_no, const std::string& entry, const std::string& name,
                  std::string_view role, std::string_view effect);

  void Warn(int lesson, const std::string& file, int line, std::string message) {
    report_.InLesson(lesson, Finding{file, line, Severity::kWarning, std::move(message)});
  }
  void Error(const std::string& file, int line, std::string message) {
    report_.Always(Finding{file, line, Severity::kError, std::move(message)});
  }

  const Options& o_;
  Runtime& rt_;
  Report& report_;
  std::array<SlotSource, defs::kSlotCount + 1> slots_{};
  std::map<std::string, int> library_counts_;
  std::map<std::string, std::string> file_problems_;
  std::string loaded_include_;
  std::vector<std::string> chained_;  // lessons named by CHA lines of the lesson being checked
  std::set<std::string> checked_;     // lesson files checked so far, by their place on disk
  int next_lesson_ = 1;
};

}  // namespace slate::check
