// slate-check: reads a course's definitions files the way the player loads them and reports
// what will stop the player or leave it without a file it needs (errors) and what will silently
// do nothing or misbehave (warnings).
//
// The player's own readers do the reading (the line reader, the loading sequence, window look-up,
// the command table and parsers, the path reader), so a finding means what the player will do;
// the loader records where each window, stored line and hot spot came from. Its parts are in
// tools/check/.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check/checker.h"
#include "check/help.h"
#include "check/report.h"
#include "common/shell_word.h"
#include "common/tool_io.h"
#include "core/runtime.h"
#include "defs/course_files.h"
#include "lang/words.h"
#include "platform/files/course_dir.h"
#include "platform/files/course_folder.h"
#include "platform/files/exit.h"
#include "platform/files/trace.h"
#include "platform/machine/headless.h"
#include "program.h"
#include "shell/course_list.h"

namespace {

using slate::platform::Code;
using slate::platform::ExitStatus;

constexpr const char* kTool = "slate-check";
constexpr std::string_view kDirOption = "--dir";
constexpr std::string_view kDirEquals = "--dir=";


// The command line read, or the exit status that ends the run at once (help included).
struct CommandLine {
  slate::check::Options options;
  std::optional<ExitStatus> status;
};

CommandLine Refused(const std::string& what) {
  return CommandLine{{}, slate::tools::BadCommandLine(kTool, what)};
}

// A course folder or a course file where the first lesson would stand is the course directory,
// as the player takes it; a course file by its name, so that a damaged one gets its own line.
void TakeCourseFolder(slate::check::Options& o) {
  if (o.lessons.empty()) return;
  const std::string& first = o.lessons.front();
  if (!slate::platform::IsCourseFolder(first) && !slate::platform::IsCourseFile(first)) return;
  o.dir = o.lessons.front();
  o.dir_given = true;
  o.lessons.erase(o.lessons.begin());
}

CommandLine ReadCommandLine(int argc, char** argv) {
  CommandLine c;
  slate::check::Options& o = c.options;
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (options_done || a.size() < 2 || a[0] != '-') {
      o.lessons.push_back(a);
    } else if (a == "--help" || a == "-h") {
      std::fputs(slate::check::UsageText().c_str(), stdout);
      c.status = ExitStatus::kNormal;
      return c;
    } else if (a == "--") {
      options_done = true;
    } else if (a == kDirOption) {
      if (i + 1 >= argc) return Refused(slate::lang::Tr("--dir needs a directory"));
      o.dir = argv[++i];
      o.dir_given = true;
    } else if (a.rfind(kDirEquals, 0) == 0) {
      o.dir = a.substr(kDirEquals.size());
      o.dir_given = true;
    } else if (a == "--strict") {
      o.strict = true;
    } else {
      return Refused(slate::lang::Tr("unknown option %s", a));
    }
  }
  if (!o.lessons.empty() && (o.lessons.front() == "N" || o.lessons.front() == "n")) o.lessons.erase(o.lessons.begin());
  TakeCourseFolder(o);
  return c;
}

// A check without lesson names reads QKEXP.DEF only; a clean result then says nothing of the
// lessons, which an author easily takes it to mean, so the lessons left out are named.
void SayLessonsNotChecked(const slate::check::Options& o, const std::vector<slate::shell::LessonEntry>& lessons) {
  if (lessons.empty()) return;
  std::string names = o.dir_given ? " --dir " + slate::tools::ShellWord(o.dir) : "";
  for (const slate::shell::LessonEntry& l : lessons) names += " " + slate::tools::ShellWord(l.name);
  const std::string said = slate::lang::Tr("no lesson named, so only %s was checked; to check the lessons too: %s%s",
                                           slate::defs::kSharedFile, kTool, names);
  std::fprintf(stderr, "%s: %s\n", kTool, said.c_str());
}

// Runs the checker; a course file larger than the player reads ends the check where it ends the
// player, as an error of its own beside what was found before it.
void RunChecker(slate::check::Checker& checker, slate::check::Report& report, const slate::platform::CourseDir& dir) {
  try {
    checker.Run();
  } catch (const slate::platform::CourseFileTooLarge& e) {
    const std::string file = checker.Display(e.file.lexically_relative(dir.Root()).generic_string());
    report.FileRead(file);
    report.Always(slate::check::Finding{file, 0, slate::check::Severity::kError,
                                        slate::lang::Tr("%s: the player stops (status 5)", e.what)});
  }
}

// Checks what the command line names; the status to end with.
ExitStatus Check(int argc, char** argv) {
  using namespace slate;
  const CommandLine command_line = ReadCommandLine(argc, argv);
  if (command_line.status) return *command_line.status;
  const check::Options& o = command_line.options;
  std::error_code ec;
  if (!std::filesystem::is_directory(o.dir, ec) && !platform::IsCourseFile(o.dir)) {
    tools::SayError(kTool, lang::Tr("the course directory %s does not exist", o.dir));
    return ExitStatus::kBadCommandLine;
  }
  // A course file is read as the player reads it: whole, in memory, refused as a whole when bad.
  platform::CourseOpening opened = platform::OpenCourseDir(o.dir);
  if (!opened.dir) {
    tools::SayError(kTool, opened.problem);
    return ExitStatus::kFailed;
  }
  if (!opened.skipped.empty()) tools::SayError(kTool, platform::LeftOutLine(o.dir, opened.skipped));

  platform::Trace trace;
  platform::HeadlessPlatform plat(trace);
  const platform::CourseDir dir = std::move(*opened.dir);
  Runtime rt(plat, dir, trace);
  check::Report report;
  check::Checker checker(o, rt, report);
  RunChecker(checker, report, dir);

  std::size_t errors = 0, warnings = 0;
  for (const check::Finding& f : report.Final()) {
    (f.severity == check::Severity::kError ? errors : warnings)++;
    std::printf("%s\n", check::FormatFinding(f).c_str());
  }
  const ExitStatus written = tools::FinishStandardOutput(kTool, ExitStatus::kNormal);
  if (o.lessons.empty()) SayLessonsNotChecked(o, shell::ListLessons(dir));
  const std::string counted = lang::Tr("%s, %s in %s", lang::TrN("%d error", "%d errors", errors),
                                       lang::TrN("%d warning", "%d warnings", warnings),
                                       lang::TrN("%d file", "%d files", report.FileCount()));
  std::fprintf(stderr, "%s\n", counted.c_str());
  const bool problems = errors > 0 || (o.strict && warnings > 0);
  return problems || written != ExitStatus::kNormal ? ExitStatus::kFailed : ExitStatus::kNormal;
}

}  // namespace

int main(int argc, char** argv) {
  return slate::tools::RunGuarded(kTool, [&] { return Check(argc, argv); });
}
