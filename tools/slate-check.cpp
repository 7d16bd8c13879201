// slate-check: reads a course's definitions files the way the player loads them and reports
// what will stop the player (errors) and what will silently do nothing or misbehave (warnings).
//
// The player's own readers do the reading (the line reader, the loading sequence, window look-up,
// the command parsers, the path reader), so a finding means what the player will do; the loader
// records where each window, stored line and hot spot came from. Its parts are in tools/check/.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check/checker.h"
#include "check/report.h"
#include "core/runtime.h"
#include "platform/course_dir.h"
#include "platform/exit.h"
#include "platform/headless.h"
#include "platform/trace.h"

namespace {

using slate::platform::Code;
using slate::platform::ExitStatus;

constexpr const char* kUsage = R"(usage: slate-check [--dir DIR] [LESSON ...]
Reads QKEXP.DEF and each lesson's include and lesson file the way the player loads them
(LESSON.DEF, or LESSON itself when it holds a dot) and prints one line per finding:
  FILE:LINE: error: ...    the player will stop there
  FILE:LINE: warning: ...  something will silently do nothing or misbehave
LINE 0 stands for the file as a whole. A leading N (the player's authoring switch) is skipped.
Lessons that CHA lines chain to are checked too, after the lesson that names them.
  --dir DIR   the course directory (default: the current directory)
  --help      this text
Exit status: 0 without errors, 1 with errors, 64 for a bad command line.
)";

std::string Plural(std::size_t n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

// The command line read, or the exit status that refuses it (help included).
struct CommandLine {
  slate::check::Options options;
  std::optional<int> status;
};

CommandLine ReadCommandLine(int argc, char** argv) {
  CommandLine c;
  slate::check::Options& o = c.options;
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (!options_done && (a == "--help" || a == "-h")) {
      std::fputs(kUsage, stdout);
      c.status = Code(ExitStatus::kNormal);
      return c;
    }
    if (!options_done && a == "--") {
      options_done = true;
    } else if (!options_done && a == "--dir") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "slate-check: --dir needs a directory\n%s", kUsage);
        c.status = Code(ExitStatus::kBadCommandLine);
        return c;
      }
      o.dir = argv[++i];
      o.dir_given = true;
    } else if (!options_done && a.rfind("--dir=", 0) == 0) {
      o.dir = a.substr(6);
      o.dir_given = true;
    } else if (!options_done && a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "slate-check: unknown option %s\n%s", a.c_str(), kUsage);
      c.status = Code(ExitStatus::kBadCommandLine);
      return c;
    } else {
      o.lessons.push_back(a);
    }
  }
  if (!o.lessons.empty() && (o.lessons.front() == "N" || o.lessons.front() == "n")) o.lessons.erase(o.lessons.begin());
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace slate;
  const CommandLine command_line = ReadCommandLine(argc, argv);
  if (command_line.status) return *command_line.status;
  const check::Options& o = command_line.options;
  std::error_code ec;
  if (!std::filesystem::is_directory(o.dir, ec)) {
    std::fprintf(stderr, "slate-check: the course directory %s does not exist\n", o.dir.c_str());
    return Code(ExitStatus::kBadCommandLine);
  }

  platform::Trace trace;
  platform::HeadlessPlatform plat(trace);
  const platform::CourseDir dir(o.dir);
  Runtime rt(plat, dir, trace);
  check::Report report;
  check::Checker checker(o, rt, report);
  checker.Run();

  std::size_t errors = 0, warnings = 0;
  for (const check::Finding& f : report.Final()) {
    const bool error = f.severity == check::Severity::kError;
    (error ? errors : warnings)++;
    std::printf("%s:%d: %s: %s\n", f.file.c_str(), f.line, error ? "error" : "warning", f.message.c_str());
  }
  std::fflush(stdout);
  std::fprintf(stderr, "%s, %s in %s\n", Plural(errors, "error").c_str(), Plural(warnings, "warning").c_str(),
               Plural(report.FileCount(), "file").c_str());
  return Code(errors == 0 ? ExitStatus::kNormal : ExitStatus::kFailed);
}
