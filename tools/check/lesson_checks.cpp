// The checker's course: the fixed files, the shared file, each lesson with its include file and
// the lessons its CHA lines chain to, loaded through the player's own loading sequence.
#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "check/checker.h"
#include "core/runtime.h"
#include "defs/command_fields.h"
#include "defs/course_files.h"
#include "defs/lines.h"
#include "defs/loader.h"
#include "gfx/font.h"
#include "gfx/packed.h"
#include "gfx/shapes.h"
#include "lang/words.h"
#include "platform/files/exit.h"
#include "shell/course_list.h"
#include "shell/lesson_loop.h"
#include "shell/lesson_path.h"

namespace slate::check {

using lang::Tr;

std::array<FixedFile, kFixedFileCount> FixedFiles() {
  return {{
      {gfx::ScreenFile(gfx::FixedScreen::kOpening), Tr("the opening picture is not shown")},
      {gfx::ScreenFile(gfx::FixedScreen::kCredit), Tr("the credit picture is not shown")},
      {gfx::ScreenFile(gfx::FixedScreen::kMain), Tr("the exercises' main background is not shown")},
      {std::string(gfx::kMainLibraryFile), Tr("hot-spot images and SPR images of MAIN are not drawn")},
      {std::string(gfx::kSmallFontFile), Tr("the player creates it empty and no text is drawn")},
  }};
}

namespace {

// The file a lesson name stands for when the player checks that the lesson exists.
std::string HeaderName(const std::string& lesson) {
  return shell::ExistenceCheckName(defs::Cut(lesson, defs::kFileNameLength));
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Whether the course directory holds a directory of that name, letter case aside, where the
// player looks for a file.
bool IsDirectoryThere(const std::filesystem::path& root, const std::string& name) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
    if (Lower(entry.path().filename().string()) == Lower(name) && entry.is_directory(ec)) return true;
  }
  return false;
}

}  // namespace

// The result is also the name report_ is given for the file, so callers must not pass it the bare
// name. With --dir course, "QKEXP.DEF" shows as "course/QKEXP.DEF"; a name that resolves to no
// file is shown as it was asked for.
std::string Checker::Display(std::string_view name) const {
  std::string shown(name);
  if (const auto path = rt_.dir.Resolve(name)) shown = path->lexically_relative(rt_.dir.Root()).generic_string();
  if (!o_.dir_given) return shown;
  return (std::filesystem::path(o_.dir) / shown).generic_string();
}

bool Checker::Exists(std::string_view name) const { return rt_.dir.Exists(name); }

// NAME.txt, or NAME-2.txt and so on when the course holds that, without regard to letter case.
std::string Checker::FreeTextName(const std::string& name) const {
  const std::string base = name.substr(0, name.rfind('.'));
  std::string text = base + ".txt";
  for (int n = 2; Exists(text); ++n) text = base + "-" + std::to_string(n) + ".txt";
  return text;
}

std::string Checker::FileProblem(const std::string& name) {
  const auto known = file_problems_.find(name);
  if (known != file_problems_.end()) return known->second;
  std::string problem;
  if (!Exists(name)) {
    problem = Tr("is missing from the course directory");
  } else if (!rt_.dir.Read(name)) {
    problem = Tr("cannot be read");
  }
  file_problems_[name] = problem;
  return problem;
}

bool Checker::LessonFileExists(const std::string& name) const { return Exists(HeaderName(name)); }

// The scan finds the same limits as the loader, and more than one of them; the loader's own word
// is kept should they differ.
LoadedFile Checker::Load(const std::string& name, std::span<const std::uint8_t> bytes, defs::Block block,
                         int include_line) {
  const std::string file = Display(name);
  report_.NoteFile(file);
  report_.FileRead(file);
  const int windows_before = block == defs::Block::kShared    ? rt_.defs.WindowCount
                             : block == defs::Block::kInclude ? rt_.defs.FirstLessonWindow - 1
                                                              : rt_.defs.IncludeEnd - 1;
  const ScanPlace place{windows_before, defs::StoreCapacity(block), block == defs::Block::kShared, include_line,
                        Display(FreeTextName(name))};
  const FileScan scan = ScanFile(report_, file, bytes, place);
  for (const FraLine& fra : scan.fra_lines) slots_[static_cast<std::size_t>(fra.slot)] = SlotSource{true, file, fra.line};
  // Its text is not the player's: measuring it would say nothing the encoding error does not.
  if (scan.foreign_text) foreign_text_.insert(file);
  try {
    if (block == defs::Block::kShared) {
      defs::LoadSharedFile(rt_, bytes);
    } else if (block == defs::Block::kInclude) {
      defs::LoadIncludeFile(rt_, name, bytes);
    } else {
      defs::LoadLessonFile(rt_, name, bytes);
    }
  } catch (const platform::ProgramExit& e) {
    std::string what = e.message;
    // The loader names the file and the line, which the finding gives already.
    const std::string prefix = defs::CapacityMessage(name, rt_.defs.loading.line, "");
    if (what.rfind(prefix, 0) == 0) what = what.substr(prefix.size());
    Error(file, rt_.defs.loading.line, Tr("%s: the player stops here", what));
  }
  return LoadedFile{file, scan};
}

std::optional<LoadedFile> Checker::LoadIncludeOf(const std::string& header_name, std::span<const std::uint8_t> head) {
  const defs::IncludeLine include = defs::ReadIncludeName(head);
  if (include.name.empty() || include.name == loaded_include_) return std::nullopt;
  loaded_include_ = include.name;
  const auto bytes = rt_.dir.Read(include.name);
  if (!bytes) {
    report_.FileRead(Display(include.name));
    Error(Display(header_name), include.line,
          Tr("include file %s cannot be read: the player stops (status 104)", Quote(include.name)));
    // The lesson is still checked behind the shared windows, as if the include file were empty.
    defs::LoadIncludeFile(rt_, include.name, {});
    return std::nullopt;
  }
  return Load(include.name, *bytes, defs::Block::kInclude, 0);
}

void Checker::LessonNotFound(const std::string& argument, const std::string& header_name) {
  report_.FileRead(Display(header_name));
  if (IsDirectoryThere(rt_.dir.Root(), header_name)) {
    Error(Display(header_name), 0,
          Tr("lesson %s is a directory of the course, not a file: the player ends the lesson loop here and runs no "
             "later lesson",
             Quote(argument)));
    return;
  }
  std::error_code ec;
  const std::string folder_note = std::filesystem::is_directory(argument, ec)
                                      ? Tr(" (%s is a folder, but no course: it holds no %s)", Quote(argument),
                                           defs::kSharedFile)
                                      : "";
  Error(Display(header_name), 0,
        Tr("lesson %s is not in the course%s: the player ends the lesson loop here and runs no later lesson (slate "
           "--list names the lessons of the course)",
           Quote(argument), folder_note));
}

void Checker::CheckLesson(const std::string& argument, int lesson, bool from_command_line) {
  const std::string name = defs::Cut(shell::ChooseLessonName(argument, ""), defs::kFileNameLength);
  rt_.defs.LessonPath.clear();
  path_uses_.clear();
  const std::string header_name = HeaderName(name);
  const auto head = rt_.dir.Read(header_name);
  if (!head) {
    if (from_command_line) {
      LessonNotFound(argument, header_name);
    } else {
      report_.FileRead(Display(header_name));
      report_.Always(Finding{Display(header_name), 0, Severity::kWarning,
                             Tr("lesson file not found: the player ends the lesson loop here and runs no later lesson")});
    }
    return;
  }
  const std::optional<LoadedFile> include_file = LoadIncludeOf(header_name, *head);

  std::string file_name = name;
  if (file_name.find('.') == std::string::npos) file_name = defs::Cut(file_name + ".DEF", defs::kFileNameLength);
  const auto bytes = rt_.dir.Read(file_name);
  if (!bytes) {
    report_.FileRead(Display(file_name));
    Error(Display(file_name), 0,
          Tr("lesson file cannot be read (though %s exists): the player stops (status 104)", Quote(header_name)));
  } else {
    // The include search reads the header file; a lesson name with a dot loads another file.
    const bool searched = rt_.dir.Resolve(file_name) == rt_.dir.Resolve(header_name);
    const LoadedFile lesson_file =
        Load(file_name, *bytes, defs::Block::kLesson, searched ? defs::ReadIncludeName(*bytes).line : 0);
    report_.FileLoaded(Display(defs::kSharedFile), lesson);
    if (!loaded_include_.empty()) report_.FileLoaded(Display(loaded_include_), lesson);
    report_.FileLoaded(Display(file_name), lesson);
    // The path first: what its engines look for tells the windows nothing reaches.
    CheckPath(lesson, lesson_file, include_file);
    CheckTable(lesson);
    CheckReach(lesson);
  }
  defs::DropLesson(rt_);
}

void Checker::CheckLessonAndChain(const std::string& argument, bool from_command_line) {
  const std::string header = HeaderName(argument);
  const auto path = rt_.dir.Resolve(header);
  const std::string place = path ? path->string() : header;
  if (!from_command_line && checked_.count(place)) return;
  checked_.insert(place);
  chained_.clear();
  CheckLesson(argument, next_lesson_++, from_command_line);
  const std::vector<std::string> next = chained_;
  for (const std::string& name : next) CheckLessonAndChain(name, false);
}

bool Checker::WholeCourseChecked() const {
  for (const shell::LessonEntry& l : shell::ListLessons(rt_.dir)) {
    const auto path = rt_.dir.Resolve(l.file);
    if (!path || !checked_.count(path->string())) return false;
  }
  return true;
}

// The player creates an empty font when it finds none, so an empty one is what a missing font
// leaves behind.
void Checker::CheckFont() {
  const std::string name(gfx::kSmallFontFile);
  const auto bytes = rt_.dir.Read(name);
  if (!bytes) return;  // said with the fixed files
  const gfx::SmallFont font = gfx::ReadSmallFont(*bytes);
  if (bytes->empty()) {
    Error(Display(name), 0,
          Tr("the font is empty, so every text is blank (the player leaves it so when it finds no font): put the "
             "course's font here (slate-font makes one)"));
    return;
  }
  if (font.warning) report_.Always(Finding{Display(name), 0, Severity::kWarning, *font.warning});
  font_ = font.glyphs;
}

bool Checker::Run() {
  // Without one of them the course shows wrong from its first screen on.
  for (const FixedFile& f : FixedFiles()) {
    if (!Exists(f.name)) {
      Error(Display(f.name), 0, Tr("missing from the course directory: %s", f.effect));
    } else if (!rt_.dir.Read(f.name)) {
      Error(Display(f.name), 0, Tr("cannot be read: %s", f.effect));
    }
  }
  CheckFont();
  // The hot spots' looks are images of the main library, which the player loads at start-up.
  gfx::LoadShapeLibrary(rt_, gfx::kMainLibraryFile, gfx::kMainShapeList);
  const auto shared = rt_.dir.Read(defs::kSharedFile);
  if (!shared) {
    // Counted as checked: the one finding about the course's definitions is about this file.
    report_.FileRead(Display(defs::kSharedFile));
    Error(Display(defs::kSharedFile), 0, Tr("the shared definitions file cannot be opened: the player stops (status 2)"));
    return false;
  }
  Load(std::string(defs::kSharedFile), *shared, defs::Block::kShared, 0);

  if (o_.lessons.empty()) {
    report_.FileLoaded(Display(defs::kSharedFile), 0);
    reach_known_ = false;
    CheckTable(0);
    return true;
  }
  for (const std::string& argument : o_.lessons) CheckLessonAndChain(argument, true);
  // A window of the shared or an include file that no lesson checked reaches may be reached by a
  // lesson that was not checked.
  if (WholeCourseChecked()) {
    for (HeldFinding& h : held_) report_.InLesson(h.lesson, std::move(h.finding));
  }
  return true;
}

}  // namespace slate::check
