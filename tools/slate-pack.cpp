// slate-pack: makes a course file (a zip archive of a course folder, which the player opens as
// it opens the folder) after checking the course as slate-check does, and unpacks one again.
// Its parts are in tools/pack/.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "check/verdict.h"
#include "common/tool_io.h"
#include "pack/extract.h"
#include "common/folder_files.h"
#include "common/zip_writer.h"
#include "platform/files/archive.h"
#include "platform/files/course_dir.h"
#include "platform/files/course_folder.h"
#include "program.h"
#include "shell/chooser.h"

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
    "Every file is written whole: to a temporary file beside it, renamed when complete.\n"
    "\n"
    "exit status: 0 done, 1 the course has errors, the input cannot be read or is refused, or\n"
    "an output cannot be written, 64 bad command line (or an output that is a directory,\n"
    "device, FIFO or symbolic link, or one inside the course folder).\n");

struct CommandLine {
  bool extract = false;
  bool force = false;
  std::vector<std::string> paths;
};

// The names left out, said in one line.
void SayLeftOut(const std::string& where, const std::vector<std::string>& skipped) {
  if (!skipped.empty()) SayError(kTool, platform::LeftOutLine(where, skipped));
}

// Whether `inner` lies inside the folder `outer` (or is it).
bool Inside(const fs::path& inner, const fs::path& outer) {
  std::error_code ec;
  const fs::path a = fs::weakly_canonical(fs::absolute(inner, ec), ec);
  const fs::path b = fs::weakly_canonical(fs::absolute(outer, ec), ec);
  const auto [end, _] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
  return end == b.end();
}

// Prints what the checker found; true when the course may be packed.
bool CheckedForPacking(const std::string& folder, bool force) {
  const check::Verdict verdict = check::CheckCourse(platform::CourseDir(folder), folder);
  for (std::size_t i = 0; i < verdict.findings.size() && i < kShownFindings; ++i)
    SayError(kTool, check::FormatFinding(verdict.findings[i]));
  if (verdict.findings.size() > kShownFindings)
    SayError(kTool, TrN("%d finding more: slate-check --dir %s lists them all",
                        "%d findings more: slate-check --dir %s lists them all",
                        verdict.findings.size() - kShownFindings, folder));
  if (verdict.errors == 0) return true;
  const std::string count = TrN("%d error", "%d errors", static_cast<unsigned long>(verdict.errors));
  if (force) {
    SayError(kTool, Tr("%s: packed with %s, as --force asks", folder, count));
    return true;
  }
  SayError(kTool, Tr("%s: the course has %s; nothing written (--force packs it all the same)", folder, count));
  return false;
}

ExitStatus Pack(const std::string& folder, const std::string& out, bool force) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    SayError(kTool, fs::exists(folder, ec) ? Tr("%s: is not a folder", folder) : Tr("%s: no such folder", folder));
    return ExitStatus::kFailed;
  }
  if (!platform::IsCourseFolder(folder)) {
    SayError(kTool, platform::NoCourseLine(folder));
    return ExitStatus::kFailed;
  }
  if (!OutputsAllowed(kTool, {}, {out})) return ExitStatus::kBadCommandLine;
  if (Inside(out, folder)) {
    SayError(kTool, Tr("%s: is inside the course folder, which would pack the course file into itself", out));
    return ExitStatus::kBadCommandLine;
  }
  if (!CheckedForPacking(folder, force)) return ExitStatus::kFailed;
  const pack::FolderFiles files = pack::ReadFolderFiles(folder, shell::FolderName(folder) + "/");
  if (!files.problem.empty()) {
    SayError(kTool, files.problem);
    return ExitStatus::kFailed;
  }
  SayLeftOut(folder, files.skipped);
  const std::vector<std::uint8_t> zip = pack::WriteZip(files.files);
  // Read back as the player will read it, so that a course file that would be refused is never written.
  const platform::ArchiveRead back = platform::ReadArchive(zip);
  if (zip.empty() || !back.archive || !back.archive->has_course || back.archive->files.size() != files.files.size()) {
    SayError(kTool, back.problem.empty() ? Tr("%s: the course file made of it does not read back whole", folder)
                                         : Tr("%s: the course file made of it does not read back whole: %s", folder,
                                              back.problem));
    return ExitStatus::kFailed;
  }
  const ExitStatus written = WriteOutput(kTool, out, zip);
  if (written == ExitStatus::kNormal)
    std::printf("%s\n", Tr("%s: %d files of %s, %d bytes", out, files.files.size(), folder, zip.size()).c_str());
  return written;
}

ExitStatus Extract(const std::string& in, const std::string& folder, bool force) {
  const auto bytes = ReadInput(kTool, in, platform::kMaxUnpackedBytes);
  if (!bytes) return ExitStatus::kFailed;
  const platform::ArchiveRead read = platform::ReadArchive(*bytes);
  if (!read.archive) {
    SayError(kTool, Tr("%s: %s", in, read.problem));
    return ExitStatus::kFailed;
  }
  if (!read.archive->has_course) {
    SayError(kTool, Tr("%s: holds no course (no %s)", in, platform::kSharedDefinitions));
    return ExitStatus::kFailed;
  }
  const pack::ExtractPlan plan =
      pack::PlanExtract(*read.archive, folder, force ? pack::Replace::kFiles : pack::Replace::kNever);
  if (!plan.problem.empty()) {
    SayError(kTool, plan.problem);
    return plan.status;
  }
  // A file of the archive never takes the archive's own place.
  for (const fs::path& t : plan.targets) {
    std::error_code ec;
    if (fs::equivalent(t, in, ec)) {
      SayError(kTool, Tr("%s: is the course file being unpacked, which is never written over", t.string()));
      return ExitStatus::kBadCommandLine;
    }
  }
  SayLeftOut(in, read.archive->skipped);
  if (const std::string why = pack::MakeFolders(plan); !why.empty()) {
    SayError(kTool, why);
    return ExitStatus::kFailed;
  }
  std::vector<Output> outputs;
  for (std::size_t i = 0; i < plan.targets.size(); ++i)
    outputs.push_back({plan.targets[i], read.archive->files[i].bytes});
  const ExitStatus written = WriteOutputs(kTool, outputs);
  if (written == ExitStatus::kNormal) {
    std::printf("%s\n", Tr("%s: %d files of %s", folder, outputs.size(), in).c_str());
  }
  return written;
}

ExitStatus Run(const std::vector<std::string>& args) {
  CommandLine c;
  bool options_done = false;
  for (const std::string& a : args) {
    if (!options_done && a == "--extract") {
      c.extract = true;
    } else if (!options_done && a == "--force") {
      c.force = true;
    } else if (!options_done && a == "--") {
      options_done = true;
    } else if (!options_done && a.size() > 1 && a[0] == '-') {
      return BadCommandLine(kTool, Tr("unknown option %s", a));
    } else {
      c.paths.push_back(a);
    }
  }
  if (c.paths.size() != 2)
    return BadCommandLine(kTool, c.extract ? Tr("--extract needs a course file and a folder")
                                           : Tr("needs a course folder and a course file to write"));
  return c.extract ? Extract(c.paths[0], c.paths[1], c.force) : Pack(c.paths[0], c.paths[1], c.force);
}

}  // namespace
}  // namespace slate::tools

int main(int argc, char** argv) {
  return slate::tools::RunTool(argc, argv, slate::tools::kTool, {slate::tools::kHelp}, slate::tools::Run);
}
