// slate-pack: makes a course file (a zip archive of a course folder, which the player opens as
// it opens the folder) after checking the course as slate-check does, unpacks one again, and
// makes a SCORM 1.2 package of a course for a learning platform. Its parts are in tools/pack/.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check/verdict.h"
#include "common/folder_files.h"
#include "common/html_text.h"
#include "common/tool_io.h"
#include "common/web_player.h"
#include "common/zip_writer.h"
#include "lang/words.h"
#include "pack/extract.h"
#include "pack/scorm.h"
#include "platform/files/archive.h"
#include "platform/files/course_dir.h"
#include "platform/files/course_folder.h"
#include "program.h"
#include "shell/chooser.h"
#include "shell/course_list.h"

namespace slate::tools {

using lang::Tr;
using lang::TrN;
namespace {

namespace fs = std::filesystem;

constexpr const char* kTool = "slate-pack";
// The findings shown before the count; the rest are slate-check's to show.
constexpr std::size_t kShownFindings = 20;

constexpr std::string_view kHelp = lang::TrMark(
    "usage: slate-pack [--force] COURSE-DIR OUT.slate\n"
    "       slate-pack --extract [--force] COURSE.slate OUT-DIR\n"
    "       slate-pack --scorm [--player DIR] [--mastery-score N] [--force] COURSE OUT.zip\n"
    "\n"
    "Packs the course folder COURSE-DIR into one course file, a zip archive that the player\n"
    "opens wherever it opens a folder (slate COURSE.slate, --dir COURSE.slate, a drop on the\n"
    "window, the page). The files are put below one top folder named as COURSE-DIR; hidden\n"
    "files (names that begin with \".\") and what is no file are left out, and named.\n"
    "\n"
    "The course is checked first as `slate-check --dir COURSE-DIR` checks it with every lesson\n"
    "named; its findings are printed on standard error, and a course with errors is not packed\n"
    "unless --force is given. A course file holds at most 4096 files and 64 MB.\n"
    "\n"
    "--extract unpacks the course of a course file (any zip archive of a course folder, with or\n"
    "without a top folder) into OUT-DIR, which is made when it is not there. Nothing is\n"
    "written outside OUT-DIR nor through a symbolic link, and a file that is there already is\n"
    "replaced only with --force. A damaged, encrypted or oversized archive, or one whose names\n"
    "climb out or are absolute, is refused.\n"
    "\n"
    "--scorm writes a SCORM 1.2 package of COURSE (a course folder or a course file), checked\n"
    "first as above, for a learning platform to import: OUT.zip holds imsmanifest.xml, the web\n"
    "player's page and player, and the course. The platform offers one lesson (a SCO) for each\n"
    "lesson of the course, in the course's order; the page reports to it each lesson's status\n"
    "(completed, passed or failed), its score (the answers right at the first try, out of 100)\n"
    "and the time spent, and keeps where the learner left the lesson for the next time.\n"
    "  --player DIR        the web player's deploy folder, as make web writes it\n"
    "                      (build-web/site; default: the installed one, PREFIX/share/slate/web)\n"
    "  --mastery-score N   the score (0 to 100) from which the platform counts a lesson passed\n"
    "                      (without it the page counts a lesson passed from 50)\n"
    "\n"
    "Every file is written whole: to a temporary file beside it, renamed when complete.\n"
    "\n"
    "exit status: 0 done, 1 the course has errors, the input cannot be read or is refused, or\n"
    "an output cannot be written, 64 bad command line (or an output that is a directory,\n"
    "device, FIFO or symbolic link, or one inside the course folder).\n");

// Filled in by Run alone. Pack and Extract are handed the paths and the force flag separately,
// while PackScorm takes the whole struct for its two extra options.
struct CommandLine {
  bool extract = false;
  bool scorm = false;
  bool force = false;
  // Empty means that --player was not given. Run uses this both to refuse the option without
  // --scorm and to fill in the installed player with it.
  fs::path player;
  // Optional rather than a plain number, because 0 is a valid mastery score and has to stay
  // distinct from an absent option.
  std::optional<int> mastery_score;
  // The arguments that are no options, in the order given. Run lets exactly two through, the input
  // first and the output second, so paths[0] and paths[1] can be read without a further check.
  std::vector<std::string> paths;
};

// The names left out, said in one line.
void SayLeftOut(const std::string& where, const std::vector<std::string>& skipped) {
  if (!skipped.empty()) SayError(kTool, platform::LeftOutLine(where, skipped));
}

// Whether `inner` lies inside the folder `outer` (or is it).
bool Inside(const fs::path& inner, const fs::path& outer) {
  std::error_code ec;
  // weakly_canonical resolves the part of a path that exists and tidies the rest, so an output
  // that is not there yet can be compared too, with links and ".." in its existing part followed.
  const fs::path a = fs::weakly_canonical(fs::absolute(inner, ec), ec);
  const fs::path b = fs::weakly_canonical(fs::absolute(outer, ec), ec);
  // The comparison goes by whole path components, not characters. With outer /a/demo, inner
  // /a/demo/x.slate uses up all of b and counts as inside, while /a/demo2/x.slate differs at the
  // second name and does not. Giving both ends keeps a shorter inner from being read past its end.
  const auto [end, _] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
  return end == b.end();
}

// Prints what the checker found in the course `dir` (shown as `folder`); true when the course
// may be packed.
bool CheckedForPacking(const platform::CourseDir& dir, const std::string& folder, bool force) {
  const check::Verdict verdict = check::CheckCourse(dir, folder);
  for (std::size_t i = 0; i < verdict.findings.size() && i < kShownFindings; ++i)
    SayError(kTool, check::FormatFinding(verdict.findings[i]));
  // With 23 findings, 20 are printed and this line speaks of 3 more; with exactly 20 it is not
  // printed.
  if (verdict.findings.size() > kShownFindings)
    SayError(kTool, TrN("%d finding more: slate-check --dir %s lists them all",
                        "%d findings more: slate-check --dir %s lists them all",
                        verdict.findings.size() - kShownFindings, folder));
  // Only errors decide. A course whose findings hold no error is packed without --force, its
  // findings having been shown all the same.
  if (verdict.errors == 0) return true;
  const std::string count = TrN("%d error", "%d errors", static_cast<unsigned long>(verdict.errors));
  if (force) {
    SayError(kTool, Tr("%s: packed with %s, as --force asks", folder, count));
    return true;
  }
  // Both callers turn this false into kFailed before they write anything, which is what lets the
  // message say that nothing was written.
  SayError(kTool, Tr("%s: the course has %s; nothing written (--force packs it all the same)", folder, count));
  return false;
}

// Whether `zip` reads back as the player will read it, a course with `files` files: nothing when
// it does, else what went wrong (empty where the reader names no cause), so that a file the player
// would refuse is never written.
std::optional<std::string> ReadBackProblem(const std::vector<std::uint8_t>& zip, std::size_t files) {
  const platform::ArchiveRead back = platform::ReadArchive(zip);
  // An empty zip is a failure before the reader is even asked about it. The file count is compared
  // as well, so that an archive which opens as a course but lost or gained a file on the way is
  // also refused.
  if (!zip.empty() && back.archive && back.archive->has_course && back.archive->files.size() == files)
    return std::nullopt;
  // The result is an engaged optional even when the text is empty. Callers must therefore test the
  // optional for failure and the string only to choose the wording.
  return back.problem;
}

// Goes from the cheap refusals (no folder, no course, a bad output) to the checker, then builds
// the whole archive in memory. The output is written only as the last step, so a course that fails
// on the way leaves no course file behind.
ExitStatus Pack(const std::string& folder, const std::string& out, bool force) {
  std::error_code ec;
  // The error_code overloads report a path that cannot be examined as false, where the plain ones
  // would throw.
  if (!fs::is_directory(folder, ec)) {
    SayError(kTool, fs::exists(folder, ec) ? Tr("%s: is not a folder", folder) : Tr("%s: no such folder", folder));
    return ExitStatus::kFailed;
  }
  if (!platform::IsCourseFolder(folder)) {
    SayError(kTool, platform::NoCourseLine(folder));
    return ExitStatus::kFailed;
  }
  // No inputs are named here because the input is a folder, not a file that the output could
  // replace. Whether the output lies within that folder is tested next.
  if (!OutputsAllowed(kTool, {}, {out})) return ExitStatus::kBadCommandLine;
  if (Inside(out, folder)) {
    SayError(kTool, Tr("%s: is inside the course folder, which would pack the course file into itself", out));
    return ExitStatus::kBadCommandLine;
  }
  if (!CheckedForPacking(platform::CourseDir(folder), folder, force)) return ExitStatus::kFailed;
  // The prefix puts the files below one top folder in the archive. PackScorm reads the same kind
  // of folder with an empty prefix, since its names get their place later.
  const pack::FolderFiles files = pack::ReadFolderFiles(folder, shell::FolderName(folder) + "/");
  if (!files.problem.empty()) {
    SayError(kTool, files.problem);
    return ExitStatus::kFailed;
  }
  SayLeftOut(folder, files.skipped);
  const std::vector<std::uint8_t> zip = pack::WriteZip(files.files);
  // The number expected is that of the files handed to WriteZip; those left out were never in this
  // list and do not upset the comparison.
  if (const std::optional<std::string> problem = ReadBackProblem(zip, files.files.size())) {
    SayError(kTool, problem->empty() ? Tr("%s: the course file made of it does not read back whole", folder)
                                     : Tr("%s: the course file made of it does not read back whole: %s", folder, *problem));
    return ExitStatus::kFailed;
  }
  const ExitStatus written = WriteOutput(kTool, out, zip);
  if (written == ExitStatus::kNormal)
    std::printf("%s\n", Tr("%s: %d files of %s, %d bytes", out, files.files.size(), folder, zip.size()).c_str());
  return written;
}

// Everything that can be refused is settled first: the archive is read, the targets are planned
// and compared with the input. Only then are folders made and files written.
ExitStatus Extract(const std::string& in, const std::string& folder, bool force) {
  // The limit for unpacked content is applied to the archive's own size as well, so a larger input
  // is turned away before ReadArchive sees it.
  const auto bytes = ReadInput(kTool, in, platform::kMaxUnpackedBytes);
  if (!bytes) return ExitStatus::kFailed;
  const platform::ArchiveRead read = platform::ReadArchive(*bytes);
  if (!read.archive) {
    SayError(kTool, Tr("%s: %s", in, read.problem));
    return ExitStatus::kFailed;
  }
  // An archive can be sound and still hold no course, which is why this is tested apart from the
  // failure to read it and has its own message.
  if (!read.archive->has_course) {
    SayError(kTool, Tr("%s: holds no course (no %s)", in, platform::kSharedDefinitions));
    return ExitStatus::kFailed;
  }
  // Here --force decides only whether existing files may be replaced. It does not lift the
  // refusals above or the comparison with the input below.
  const pack::ExtractPlan plan =
      pack::PlanExtract(*read.archive, folder, force ? pack::Replace::kFiles : pack::Replace::kNever);
  if (!plan.problem.empty()) {
    SayError(kTool, plan.problem);
    // The plan carries its own exit status, so the code returned depends on the kind of refusal
    // instead of being kFailed throughout.
    return plan.status;
  }
  // A file of the archive never takes the archive's own place.
  for (const fs::path& t : plan.targets) {
    std::error_code ec;
    // equivalent compares the files themselves, so another spelling of the path or a hard link is
    // recognised too. A target that does not exist yet gives false with ec set, which rightly lets
    // it pass.
    if (fs::equivalent(t, in, ec)) {
      SayError(kTool, Tr("%s: is the course file being unpacked, which is never written over", t.string()));
      return ExitStatus::kBadCommandLine;
    }
  }
  SayLeftOut(in, read.archive->skipped);
  // Comes after the loop over the targets, so that a refused plan leaves no new folders behind,
  // and before WriteOutputs, whose files need their folders.
  if (const std::string why = pack::MakeFolders(plan); !why.empty()) {
    SayError(kTool, why);
    return ExitStatus::kFailed;
  }
  std::vector<Output> outputs;
  // The targets and the archive's files are matched by index: targets[i] receives the bytes of
  // files[i]. Reordering or filtering either list alone would write contents under the wrong
  // names.
  for (std::size_t i = 0; i < plan.targets.size(); ++i)
    outputs.push_back({plan.targets[i], read.archive->files[i].bytes});
  // The files go out in one call, not one by one, so that they share a single result and the count
  // is printed only when the whole set succeeded.
  const ExitStatus written = WriteOutputs(kTool, outputs);
  if (written == ExitStatus::kNormal) {
    std::printf("%s\n", Tr("%s: %d files of %s", folder, outputs.size(), in).c_str());
  }
  return written;
}

// The course of a package: its folder's name in the package and its files, named below it.
struct CourseFiles {
  // The name as found, not yet fit for a package path. PackScorm passes it through
  // PackageFolderName for the path and through Utf8 for the title.
  std::string folder;
  // A non-empty problem in here means that the course could not be read, and the caller has to
  // look at it before using the files or the folder name.
  pack::FolderFiles files;
};

// The files of `course`, a course folder or a course file (whose bytes are read again, its
// course folder's files taken as the player takes them).
CourseFiles ReadCourseFiles(const std::string& course, const platform::CourseDir& dir) {
  // An empty prefix keeps the names relative to the course folder, which matches the names that
  // the archive branch below takes over.
  if (!dir.IsCourseFile()) return {shell::FolderName(course), pack::ReadFolderFiles(course, "")};
  CourseFiles out;
  const auto bytes = ReadInput(kTool, course, platform::kMaxUnpackedBytes);
  // When the input could not be read, a default ArchiveRead stands in. It has no archive, so both
  // failures meet in the one branch below, where bytes tells them apart for the message.
  const platform::ArchiveRead read = bytes ? platform::ReadArchive(*bytes) : platform::ArchiveRead{};
  if (!read.archive) {
    out.files.problem = Tr("%s: %s", course, bytes ? read.problem : Tr("cannot be read"));
    return out;
  }
  // The course's name is its folder's in the archive, else the course file's own, as a folder's.
  std::string folder = read.archive->folder;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  // Keeps the last component only: "courses/demo/" has lost its trailing slash in the loop above
  // and becomes "demo" here.
  if (const std::size_t slash = folder.rfind('/'); slash != std::string::npos) folder.erase(0, slash + 1);
  // An archive without a top folder leaves the name empty, and then the file's name without its
  // extension serves: "dir/intro.slate" gives "intro".
  out.folder = folder.empty() ? fs::path(course).stem().string() : folder;
  for (const platform::ArchiveFile& f : read.archive->files) out.files.files.push_back({f.name, f.bytes, {}});
  out.files.skipped = read.archive->skipped;
  return out;
}

// The course's lessons that the page can be given by name, in the course's order; each that it
// cannot is said on standard error.
std::vector<pack::ScormLesson> ScormLessons(const std::string& course, const platform::CourseDir& dir) {
  std::vector<pack::ScormLesson> lessons;
  for (const shell::LessonEntry& l : shell::ListLessons(dir)) {
    // Such a lesson is dropped from the list of lessons only. Its file still goes into the
    // package, because the course's files are gathered separately by ReadCourseFiles.
    if (const auto why = pack::UnnamableLesson(l.name)) {
      SayError(kTool, Tr("%s: the lesson %s is left out of the package: %s", course, l.file, *why));
      continue;
    }
    // The name is what the lesson is opened by, the title what is shown for it; a lesson without a
    // title shows its name instead.
    lessons.push_back({l.name, LessonText(l.title.empty() ? l.name : l.title)});
  }
  return lessons;
}

// The course's folder name as the package and the page's address take it: one plain name of
// UTF-8 text, else "course".
std::string PackageFolderName(const std::string& name) {
  // Comparing the name with its Utf8 form rejects one that the conversion would alter. So "demo"
  // stays, while "", "..", "a/b" and a name with bytes that are not valid UTF-8 become "course".
  const bool plain = !name.empty() && name != "." && name != ".." && Utf8(name) == name &&
                     name.find_first_of("/\\") == std::string::npos;
  return plain ? name : "course";
}

// Checks the output, the player and the course before reading the files, then joins player and
// course files, lists them in a manifest, and writes the zip once it reads back. The order in the
// second half matters, since the manifest needs the final names.
ExitStatus PackScorm(const CommandLine& c) {
  const std::string& course = c.paths[0];
  const std::string& out = c.paths[1];
  // The course is named as an input here, unlike in Pack, because it may be a course file, which
  // the package must not replace.
  if (!OutputsAllowed(kTool, {course}, {out})) return ExitStatus::kBadCommandLine;
  std::error_code ec;
  // Only a folder can contain the output; for a course file the comparison with the input above is
  // the one that counts.
  if (fs::is_directory(course, ec) && Inside(out, course)) {
    SayError(kTool, Tr("%s: is inside the course folder, which would pack the package into itself", out));
    return ExitStatus::kBadCommandLine;
  }
  if (const std::string why = WebPlayerProblem(c.player); !why.empty()) {
    SayError(kTool, why);
    return ExitStatus::kFailed;
  }
  platform::CourseOpening opened = platform::OpenCourseDir(course);
  if (!opened.dir || !opened.dir->Exists(platform::kSharedDefinitions)) {
    // Two failures share this branch: the course opened but lacks its shared definitions, or it
    // did not open at all and the opener's own reason is shown.
    SayError(kTool, opened.dir ? platform::NoCourseLine(course) : opened.problem);
    return ExitStatus::kFailed;
  }
  if (!CheckedForPacking(*opened.dir, course, c.force)) return ExitStatus::kFailed;
  pack::ScormCourse scorm;
  scorm.lessons = ScormLessons(course, *opened.dir);
  // Reached also when the course has lessons but each was left out by ScormLessons, whose messages
  // then precede this one. --force does not get past it.
  if (scorm.lessons.empty()) {
    SayError(kTool, Tr("%s: holds no lesson the page can play; nothing written", course));
    return ExitStatus::kFailed;
  }
  CourseFiles read = ReadCourseFiles(course, *opened.dir);
  if (!read.files.problem.empty()) {
    SayError(kTool, read.files.problem);
    return ExitStatus::kFailed;
  }
  SayLeftOut(course, read.files.skipped);
  // The path in the package may fall back to "course", but the title keeps the folder's real name,
  // so a course with an awkward name is still recognisable.
  scorm.folder = PackageFolderName(read.folder);
  scorm.title = Utf8(read.folder);
  scorm.mastery_score = c.mastery_score;
  // Must be taken before the next statement moves the files away; the check of the finished zip
  // needs it.
  const std::size_t course_files = read.files.files.size();
  pack::FolderFiles files = pack::PackageCourseFiles(scorm.folder, std::move(read.files.files));
  pack::FolderFiles player = pack::PackagePlayerFiles(c.player);
  if (!files.problem.empty() || !player.problem.empty()) {
    SayError(kTool, files.problem.empty() ? player.problem : Tr("%s: %s", course, files.problem));
    return ExitStatus::kFailed;
  }
  std::vector<pack::PackedFile> all = std::move(player.files);
  for (pack::PackedFile& f : files.files) all.push_back(std::move(f));
  std::vector<std::string> names;
  for (const pack::PackedFile& f : all) names.push_back(f.name);
  // Made from the names of the player's and the course's files together, so it has to follow the
  // merge. It precedes the insertion below, which leaves the manifest out of its own list.
  const std::string manifest = pack::ScormManifest(scorm, names);
  // The insertion at the front makes the manifest the first entry of the archive.
  all.insert(all.begin(), {std::string(pack::kScormManifest), {manifest.begin(), manifest.end()}, {}});
  const std::vector<std::uint8_t> zip = pack::WriteZip(all);
  // The reader counts the files of the course, not those of the whole package, and one more than
  // the course brought is expected: a course of 12 files has to read back as 13.
  if (const std::optional<std::string> problem = ReadBackProblem(zip, course_files + 1)) {
    SayError(kTool, problem->empty() ? Tr("%s: the package made of it does not read back whole", course)
                                     : Tr("%s: the package made of it does not read back whole: %s", course, *problem));
    return ExitStatus::kFailed;
  }
  const ExitStatus written = WriteOutput(kTool, out, zip);
  // The lesson count is passed first, as the number that chooses between singular and plural, and
  // the numbered placeholders let the sentence begin with the output's name all the same.
  if (written == ExitStatus::kNormal)
    std::printf("%s\n", TrN("%2$s: a SCORM 1.2 package of %3$s, %1$d lesson, %4$d bytes",
                                   "%2$s: a SCORM 1.2 package of %3$s, %1$d lessons, %4$d bytes", scorm.lessons.size(),
                                   out, course, zip.size())
                            .c_str());
  return written;
}

// The number of --mastery-score: 0 to 100.
std::optional<int> MasteryScore(const std::string& text) {
  // Admitting only digits, and three at most, means that stoi can neither throw nor overflow.
  // "-5", "7.5" and "1000" fail here; "101" passes and is refused by the range check, and "007"
  // counts as 7.
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int n = std::stoi(text);
  return n <= 100 ? std::optional(n) : std::nullopt;
}

ExitStatus Run(const std::vector<std::string>& args) {
  CommandLine c;
  // Set by "--". From then on each argument is taken as a path, so a course whose name begins with
  // "-" can be given.
  bool options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool valued = !options_done && (a == "--player" || a == "--mastery-score");
    // Tested before the branches below, which can then step to args[++i] without looking at the
    // length again.
    if (valued && i + 1 >= args.size()) return BadCommandLine(kTool, Tr("option %s needs a value", a));
    if (!options_done && a == "--extract") {
      c.extract = true;
    } else if (!options_done && a == "--scorm") {
      c.scorm = true;
    } else if (!options_done && a == "--force") {
      c.force = true;
    } else if (valued && a == "--player") {
      // The increment uses up the value, so it is not examined as an option or path, even when it
      // begins with "-". A repeated option overrides the earlier one.
      c.player = args[++i];
    } else if (valued) {
      c.mastery_score = MasteryScore(args[++i]);
      if (!c.mastery_score) return BadCommandLine(kTool, Tr("--mastery-score needs a number from 0 to 100"));
    } else if (!options_done && a == "--") {
      options_done = true;
    } else if (!options_done && a.size() > 1 && a[0] == '-') {
      // A lone "-" is not taken for an option, because of the size test, and is kept as a path.
      return BadCommandLine(kTool, Tr("unknown option %s", a));
    } else {
      c.paths.push_back(a);
    }
  }
  if (c.extract && c.scorm) return BadCommandLine(kTool, Tr("--extract and --scorm cannot be given together"));
  // Judged after the loop, not inside it, so that --player may stand before --scorm on the command
  // line.
  if (!c.scorm && (!c.player.empty() || c.mastery_score))
    return BadCommandLine(kTool, Tr("--player and --mastery-score are options of --scorm"));
  if (c.paths.size() != 2)
    return BadCommandLine(kTool, c.extract ? Tr("--extract needs a course file and a folder")
                                 : c.scorm ? Tr("--scorm needs a course and a package to write")
                                           : Tr("needs a course folder and a course file to write"));
  if (c.scorm) {
    // The default is filled in only after the check above, which would otherwise take it for a
    // --player the user had given.
    if (c.player.empty()) c.player = InstalledWebPlayer();
    return PackScorm(c);
  }
  return c.extract ? Extract(c.paths[0], c.paths[1], c.force) : Pack(c.paths[0], c.paths[1], c.force);
}

}  // namespace
}  // namespace slate::tools

int main(int argc, char** argv) {
  return slate::tools::RunTool(argc, argv, slate::tools::kTool, {slate::tools::kHelp}, slate::tools::Run);
}
