// The checker's course: the fixed files, the shared file, each lesson with its include file and
// the lessons its CHA lines chain to, loaded through the player's own loading sequence.
#include <array>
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
#include "platform/files/exit.h"
#include "shell/lesson_loop.h"
#include "shell/lesson_path.h"

namespace slate::check {

std::array<FixedFile, kFixedFileCount> FixedFiles() {
  return {{
      {gfx::ScreenFile(gfx::FixedScreen::kOpening), "the opening picture is not shown"},
      {gfx::ScreenFile(gfx::FixedScreen::kCredit), "the credit picture is not shown"},
      {gfx::ScreenFile(gfx::FixedScreen::kMain), "the exercises' main background is not shown"},
      {std::string(gfx::kMainLibraryFile), "hot-spot images and SPR images of MAIN are not drawn"},
      {std::string(gfx::kSmallFontFile), "the player creates it empty and no text is drawn"},
  }};
}

namespace {

// The file a lesson name stands for when the player checks that the lesson exists.
std::string HeaderName(const std::string& lesson) {
  return shell::ExistenceCheckName(defs::Cut(lesson, defs::kFileNameLength));
}

}  // namespace

std::string Checker::Display(std::string_view name) const {
  std::string shown(name);
  if (const auto path = rt_.dir.Resolve(name)) shown = path->lexically_relative(rt_.dir.Root()).generic_string();
  if (!o_.dir_given) return shown;
  return (std::filesystem::path(o_.dir) / shown).generic_string();
}

bool Checker::Exists(std::string_view name) const { return rt_.dir.Exists(name); }

std::string Checker::FileProblem(const std::string& name) {
  const auto known = file_problems_.find(name);
  if (known != file_problems_.end()) return known->second;
  std::string problem;
  if (!Exists(name)) {
    problem = "is missing from the course directory";
  } else if (!rt_.dir.Read(name)) {
    problem = "cannot be read";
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
  const FileScan scan = ScanFile(report_, file, bytes, ScanPlace{windows_before, defs::StoreCapacity(block),
                                                                 block == defs::Block::kShared, include_line});
  for (const FraLine& fra : scan.fra_lines) slots_[static_cast<std::size_t>(fra.slot)] = SlotSource{true, file, fra.line};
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
    const std::string prefix = name + ": line " + std::to_string(rt_.defs.loading.line) + ": ";
    if (what.rfind(prefix, 0) == 0) what = what.substr(prefix.size());
    Error(file, rt_.defs.loading.line, what + ": the player stops here");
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
          "include file " + Quote(include.name) + " cannot be read: the player stops (status 104)");
    // The lesson is still checked behind the shared windows, as if the include file were empty.
    defs::LoadIncludeFile(rt_, include.name, {});
    return std::nullopt;
  }
  return Load(include.name, *bytes, defs::Block::kInclude, 0);
}

void Checker::CheckLesson(const std::string& argument, int lesson) {
  const std::string name = defs::Cut(shell::ChooseLessonName(argument, ""), defs::kFileNameLength);
  rt_.defs.LessonPath.clear();
  const std::string header_name = HeaderName(name);
  const auto head = rt_.dir.Read(header_name);
  if (!head) {
    report_.FileRead(Display(header_name));
    report_.Always(Finding{Display(header_name), 0, Severity::kWarning,
                           "lesson file not found: the player ends the lesson loop here and runs no later lesson "
                           "(slate --list names the lessons of the course)"});
    return;
  }
  const std::optional<LoadedFile> include_file = LoadIncludeOf(header_name, *head);

  std::string file_name = name;
  if (file_name.find('.') == std::string::npos) file_name = defs::Cut(file_name + ".DEF", defs::kFileNameLength);
  const auto bytes = rt_.dir.Read(file_name);
  if (!bytes) {
    report_.FileRead(Display(file_name));
    Error(Display(file_name), 0,
          "lesson file cannot be read (though " + Quote(header_name) + " exists): the player stops (status 104)");
  } else {
    // The include search reads the header file; a lesson name with a dot loads another file.
    const bool searched = rt_.dir.Resolve(file_name) == rt_.dir.Resolve(header_name);
    const LoadedFile lesson_file =
        Load(file_name, *bytes, defs::Block::kLesson, searched ? defs::ReadIncludeName(*bytes).line : 0);
    report_.FileLoaded(Display(defs::kSharedFile), lesson);
    if (!loaded_include_.empty()) report_.FileLoaded(Display(loaded_include_), lesson);
    report_.FileLoaded(Display(file_name), lesson);
    CheckTable(lesson);
    CheckPath(lesson, lesson_file, include_file);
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
  CheckLesson(argument, next_lesson_++);
  const std::vector<std::string> next = chained_;
  for (const std::string& name : next) CheckLessonAndChain(name, false);
}

bool Checker::Run() {
  // Without one of them the course shows wrong from its first screen on.
  for (const FixedFile& f : FixedFiles()) {
    if (!Exists(f.name)) {
      Error(Display(f.name), 0, std::string("missing from the course directory: ") + f.effect);
    } else if (!rt_.dir.Read(f.name)) {
      Error(Display(f.name), 0, std::string("cannot be read: ") + f.effect);
    }
  }
  const auto shared = rt_.dir.Read(defs::kSharedFile);
  if (!shared) {
    // Counted as checked: the one finding about the course's definitions is about this file.
    report_.FileRead(Display(defs::kSharedFile));
    Error(Display(defs::kSharedFile), 0, "the shared definitions file cannot be opened: the player stops (status 2)");
    return false;
  }
  Load(std::string(defs::kSharedFile), *shared, defs::Block::kShared, 0);

  if (o_.lessons.empty()) {
    report_.FileLoaded(Display(defs::kSharedFile), 0);
    CheckTable(0);
    return true;
  }
  for (const std::string& argument : o_.lessons) CheckLessonAndChain(argument, true);
  return true;
}

}  // namespace slate::check
