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

#include "check/quote.h"
#include "check/report.h"
#include "check/scan.h"
#include "core/defs_state.h"
#include "core/gfx_state.h"
#include "core/runtime_fwd.h"

namespace slate::check {

// A file the player reads by its fixed name, and what its absence does.
struct FixedFile {
  std::string name;
  std::string effect;  // what its absence does, in the run's language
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

// The line of the file that stored line `i` (from 0, in store order) of a window was read from.
inline int StoredLineNumber(const defs::WindowSource& src, std::size_t i) {
  return i < src.stored_lines.size() ? src.stored_lines[i] : src.win_line;
}

// Where a stored line stands: the lesson being checked, its window, its file and line, and the
// line as the file holds it (for the columns of findings).
struct LineAt {
  int lesson = 0;
  std::int16_t window = 0;
  const std::string& file;
  int line = 0;
  std::string_view raw;
};

// A path entry of the lesson being checked that starts an engine, and where it was written.
struct PathUse {
  int kind = 0;
  std::string argument;
  std::string file;
  int line = 0;
  int column = 0;
};

// Who looks for a window name: a line of a window, or an engine from the lesson's path (line 0
// for the names every run may ask for).
struct Seeker {
  std::string who;   // "a CHA line", "the numbered exercise Q1"
  std::string role;  // what the window is to an engine: "the comment on ...", or empty
  std::string file;
  int line = 0;
};

// The first place a character with an empty glyph is drawn from in one file, and how often.
struct BlankGlyph {
  int line = 0;
  int column = 0;
  int lines = 0;  // lines of the file that draw it
  int last_line = 0;
};

// A box on the screen, edges included.
struct ScreenBox {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// What a hot spot draws over its window's text, and how a finding names it.
struct DrawnSpot {
  ScreenBox box;
  std::string look;  // "a box", "image 6 of QKSHAPE.LIB"
};

// A finding held back until the whole course is known: about a window of a file that other
// lessons than those checked may load.
struct HeldFinding {
  int lesson = 0;
  Finding finding;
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
  // A name beside `name` for its text, with the extension .txt, that no file of the course has.
  std::string FreeTextName(const std::string& name) const;
  // Why the player cannot read the named file ("is missing from the course directory", "cannot
  // be read"), or empty when it can.
  std::string FileProblem(const std::string& name);
  // Reads the small font: an empty one is an error (no text is drawn), a short one a warning.
  void CheckFont();
  // Scans and loads a file as the player does (a fault that stops the player is an error);
  // `include_line` is the line the include search reads in it, 0 for none.
  LoadedFile Load(const std::string& name, std::span<const std::uint8_t> bytes, defs::Block block, int include_line);
  // The include file a lesson names, loaded when it is not loaded already; nothing when it is.
  std::optional<LoadedFile> LoadIncludeOf(const std::string& header_name, std::span<const std::uint8_t> head);
  void CheckLesson(const std::string& argument, int lesson, bool from_command_line);
  // A lesson named on the command line that the course does not hold: an error.
  void LessonNotFound(const std::string& argument, const std::string& header_name);
  // Checks the lesson, then each lesson its CHA lines chain to that has not been checked yet,
  // in the order the player would come to them.
  void CheckLessonAndChain(const std::string& argument, bool from_command_line);
  bool LessonFileExists(const std::string& name) const;
  // Whether every lesson of the course has been checked, so that a window of a file several
  // lessons load can be said to be reached by none of them.
  bool WholeCourseChecked() const;

  // --- windows of the loaded table (window_checks.cpp) ---
  void CheckTable(int lesson);
  void CheckSlotBoxes(int lesson);
  void CheckWindow(int lesson, std::int16_t index);
  void CheckHotSpots(int lesson, std::int16_t index, const defs::WindowSource& src);
  void CheckMarkChains(int lesson, std::int16_t index, const defs::WindowSource& src);
  void CheckSee(int lesson, std::int16_t index, const defs::WindowSource& src, int line_no, const std::string& target);
  // Hot spots under the toolbar's buttons, which take every click that falls on them.
  void CheckToolbar(int lesson, std::int16_t index, const defs::WindowSource& src);

  // --- what the learner sees of a window (layout_checks.cpp) ---
  // Text past its slot's right edge or under a hot spot, title bars cut by the slot, characters
  // the font draws blank.
  void CheckLayout(int lesson, std::int16_t index, const defs::WindowSource& src);
  void CheckTextLine(int lesson, std::int16_t index, const defs::WindowSource& src, int line_no,
                     const std::string& raw, int y, bool y_known);
  void CheckBarTitle(int lesson, std::int16_t index, const defs::WindowSource& src, int line_no,
                     const std::string& raw);
  // What the unmarked hot spot draws in slot `s`: its box, or its image of the main library;
  // nothing for a look that draws nothing.
  std::optional<DrawnSpot> DrawnArea(const defs::HotSpot& h, const defs::FrameSlot& s) const;
  // The first and last characters of `text`, drawn from (x, y) in the course's font, whose
  // pixels the box covers; nothing when it covers none.
  std::optional<std::pair<std::size_t, std::size_t>> HiddenCharacters(std::string_view text, int x, int y,
                                                                      const ScreenBox& box) const;
  // Notes each character of drawn text whose glyph is empty; `first_column` is the column of the
  // text's first character in the file's line, or 0 for a whole line expanded from its lead
  // character.
  void NoteGlyphs(const std::string& file, int line_no, const std::string& raw, std::string_view drawn,
                  int first_column);
  void ReportGlyphs(int lesson);
  bool GlyphEmpty(std::uint8_t code) const;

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
  // Each finding about a condition points at `column`, where the condition begins.
  void CheckCondition(int lesson, const std::string& file, int line_no, std::string_view what,
                      const std::string& condition, int column);
  void CheckTerm(int lesson, const std::string& file, int line_no, std::string_view what, std::string_view part,
                 int column);
  void CheckComparison(int lesson, const std::string& file, int line_no, std::string_view what,
                       std::string_view term, int column);
  void CheckMarkTerm(int lesson, const std::string& file, int line_no, std::string_view what, std::string_view term,
                     std::size_t at, int column);
  // Why a look-up of the name fails, or empty when it finds a window; the nearest window name
  // (of `which`) is named with it.
  enum class Nearest { kAny, kUnreached };
  std::string LookupProblem(std::string_view name, std::uint8_t start, Nearest which = Nearest::kAny);
  // "; the nearest window name is "\tC1P1" (L1.DEF line 8)" for a name that finds no window and
  // is near the name of one, else empty.
  std::string NearNote(std::string_view name, Nearest which = Nearest::kAny) const;
  void WarnTarget(int lesson, const std::string& file, int line_no, std::string_view what, std::string_view name,
                  std::uint8_t start, int column = 0);

  // --- the lesson path (path_checks.cpp) ---
  // Reads the path, notes what the lesson looks for, then checks each entry's engine.
  void CheckPath(int lesson, const LoadedFile& lesson_file, const std::optional<LoadedFile>& include_file);
  // The path's entries that start an engine, into path_uses_, each as the author wrote it.
  std::vector<std::string> PathUses(int lesson, const std::string& file, const FileScan& scan);
  void CheckPathEntry(int lesson, const PathUse& use, const std::string& entry);
  void NeedWindow(int lesson, const PathUse& use, const std::string& entry, const std::string& name,
                  std::string_view role, std::string_view effect);
  // The windows an exercise shows for the answers, items and pairs the lesson gives it.
  void CheckNumberedAnswers(int lesson, const PathUse& use, const std::string& entry);
  void CheckDataFinish(int lesson, const PathUse& use, const std::string& entry);
  void CheckMatchResults(int lesson, const PathUse& use, const std::string& entry);

  // --- windows nothing reaches (reach_checks.cpp) ---
  // Every window name the lesson looks for, with who looks for it.
  std::map<std::string, std::vector<Seeker>> WantedNames();
  void NoteWanted(std::map<std::string, std::vector<Seeker>>& wanted, std::int16_t index);
  void CheckReach(int lesson);
  // Whether nothing the lesson looks for reaches the window (never when that is not known).
  bool Unreached(const defs::WindowDef& w) const;
  // The window of the table whose name is nearest to `name`, when one is near enough, those
  // nothing reaches first (only those with `Nearest::kUnreached`); 0 for none.
  std::int16_t NearestWindow(std::string_view name, Nearest which) const;

  void Warn(int lesson, const std::string& file, int line, std::string message, int column = 0) {
    report_.InLesson(lesson, Finding{file, line, Severity::kWarning, std::move(message), column});
  }
  void Error(const std::string& file, int line, std::string message, int column = 0) {
    report_.Always(Finding{file, line, Severity::kError, std::move(message), column});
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
  std::vector<PathUse> path_uses_;    // the engines of the lesson being checked
  std::set<std::string> expected_missing_;  // names its engines will ask for and not find
  std::map<std::string, std::vector<Seeker>> wanted_;  // what the lesson being checked looks for
  bool reach_known_ = false;                           // whether wanted_ is the lesson's
  std::set<std::string> foreign_text_;                 // files in UTF-8 or Windows-1255
  std::optional<std::array<std::uint8_t, gfx::kSmallFontBytes>> font_;  // none when it draws nothing
  std::map<std::pair<std::string, std::uint8_t>, BlankGlyph> blank_glyphs_;  // by file and character
  std::vector<HeldFinding> held_;     // findings about windows of the shared and include files
};

}  // namespace slate::check
