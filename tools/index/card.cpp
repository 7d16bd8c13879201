// Indexing one course: everything read through the player's own readers, from the course file
// the site will serve, so that what the card says is what the page will play.
#include "index/card.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

#include "check/verdict.h"
#include "common/folder_files.h"
#include "common/zip_writer.h"
#include "index/html.h"
#include "index/site.h"
#include "lang/words.h"
#include "platform/files/archive.h"
#include "platform/files/course_dir.h"
#include "platform/files/course_folder.h"
#include "platform/files/exit.h"
#include "platform/files/input_file.h"
#include "platform/files/output_file.h"
#include "shell/chooser.h"
#include "shell/course_list.h"

extern char** environ;

namespace slate::index {

using lang::Tr;

namespace {

namespace fs = std::filesystem;

Card Broken(Card card, std::string why) {
  card.verdict = Verdict::kBroken;
  card.problem = Utf8(why);
  return card;
}

// The course file the site serves: a course folder packed as slate-pack packs it, a course file
// as it is.
struct Packed {
  std::vector<std::uint8_t> bytes;
  std::uint64_t size = 0;  // of the course in the archive
  std::vector<std::string> skipped;
  std::string problem;
};

Packed PackedCourse(const Source& source) {
  if (source.course_file) {
    platform::InputResult read = platform::ReadInputFile(source.path, platform::kMaxUnpackedBytes);
    if (!read.ok()) return {{}, 0, {}, read.reason};
    const std::uint64_t size = read.bytes.size();
    return {std::move(read.bytes), size, {}, {}};
  }
  pack::FolderFiles files = pack::ReadFolderFiles(source.path, shell::FolderName(source.path) + "/");
  if (!files.problem.empty()) return {{}, 0, {}, files.problem};
  std::uint64_t size = 0;
  for (const pack::PackedFile& f : files.files) size += f.bytes.size();
  std::vector<std::uint8_t> zip = pack::WriteZip(files.files);
  if (zip.empty()) return {{}, 0, {}, Tr("%s: cannot be packed", source.path.string())};
  return {std::move(zip), size, std::move(files.skipped), {}};
}

// The player's own shot of the opening picture: the headless player on the site's course file,
// with no input, stops at the opening wait and saves the screen. Its words are not the index's.
bool TakeOpeningShot(const Site& site, const Card& card) {
  const std::string course = (site.out / card.course_file).string();
  const std::string shot = (site.out / ThumbnailOf(card.id)).string();
  const std::string program = site.player_program.string();
  std::vector<std::string> args = {program, "--headless", "--no-config", "--dir", course, "--shot", shot};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::error_code ec;
  return WIFEXITED(status) && WEXITSTATUS(status) == platform::Code(platform::ExitStatus::kScriptUsedUp) &&
         fs::is_regular_file(shot, ec);
}

// The lessons, the verdict and the findings of a course the player can open.
void ReadCourse(const platform::CourseDir& dir, Card& card) {
  for (const shell::LessonEntry& l : shell::ListLessons(dir))
    card.lessons.push_back({Utf8(l.name), LessonText(l.title)});
  check::Verdict verdict;
  try {
    verdict = check::CheckCourse(dir, "");
  } catch (const platform::ProgramExit& e) {
    verdict.errors = 1;
    verdict.findings.push_back({"", 0, check::Severity::kError, e.message});
  }
  card.errors = verdict.errors;
  card.warnings = verdict.warnings;
  for (const check::Finding& f : verdict.findings) card.findings.push_back(Utf8(check::FormatFinding(f)));
  card.verdict = card.errors > 0 ? Verdict::kErrors : card.warnings > 0 ? Verdict::kWarnings : Verdict::kClean;
}

}  // namespace

// A name that is plain text (no control character, no separator) is kept; a folder's gets the
// course file's extension.
std::string CourseFileOf(const std::string& id, const std::string& name) {
  const bool plain = !name.empty() && name != "." && name != ".." && name == Utf8(name) &&
                     name.find_first_of("/\\%") == std::string::npos;
  const std::string file = plain ? name : "course";
  return "courses/" + id + "/" + (platform::HasCourseFileExtension(file) ? file : file + ".slate");
}
std::string ThumbnailOf(const std::string& id) { return "thumbs/" + id + ".png"; }
std::string CoursePageOf(const std::string& id) { return "course/" + id + ".html"; }
std::string CardFileOf(const std::string& id) { return "cards/" + id + ".html"; }

Card IndexCourse(const Source& source, const Site& site) {
  Card card;
  card.id = IdOf(source.relative);
  card.name = Utf8(shell::FolderName(source.path));
  card.relative = Utf8(source.relative.empty() ? card.name : source.relative);
  Packed packed = PackedCourse(source);
  if (!packed.problem.empty()) return Broken(std::move(card), packed.problem);
  card.bytes = packed.size;
  for (const std::string& s : packed.skipped) card.skipped.push_back(Utf8(s));
  platform::ArchiveRead read = platform::ReadArchive(packed.bytes);
  if (!read.archive) return Broken(std::move(card), source.path.filename().string() + ": " + read.problem);
  if (!read.archive->has_course)
    return Broken(std::move(card), platform::NoCourseLine(source.path.filename().string()));
  for (const std::string& s : read.archive->skipped) card.skipped.push_back(Utf8(s));
  card.files = read.archive->files.size();
  const platform::CourseDir dir(source.path, std::make_shared<const platform::Archive>(std::move(*read.archive)));
  ReadCourse(dir, card);
  card.course_file = CourseFileOf(card.id, card.name);
  if (const std::string why = MakeFolder(site.out / fs::path(card.course_file).parent_path()); !why.empty())
    return Broken(std::move(card), why);
  const platform::WriteResult written = platform::WriteOutputFile(site.out / card.course_file, packed.bytes);
  if (!written.ok()) return Broken(std::move(card), written.reason);
  card.thumbnail = TakeOpeningShot(site, card);
  return card;
}

}  // namespace slate::index
