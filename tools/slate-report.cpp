// slate-report: a class's learner records merged into one report: DIR/report.csv (one row per
// learner and exercise) and DIR/report.html (a table per lesson, a row per learner, each answer).
// Its parts are in tools/report/.
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "common/tool_io.h"
#include "lang/system_error.h"
#include "lang/words.h"
#include "program.h"
#include "record/record_reader.h"
#include "report/class_report.h"
#include "report/progress_bar.h"
#include "report/report_csv.h"
#include "report/report_html.h"

namespace slate::tools {
namespace {

using lang::Tr;
using record::RecordProblem;

// Reads learner records one file at a time, adds their statements to a single ClassReport and
// writes that out as a CSV and an HTML file. Run drives it in order: ReadCommandLine gives the
// names and the target folder, FindRecordFiles expands folders into files, each file is read and
// merged, and both outputs are written in one call. A bad file or line does not stop the merge; it
// is kept in a status that is returned at the end, after the report has been made from the rest.
constexpr const char* kTool = "slate-report";
constexpr const char* kCsvName = "report.csv";
constexpr const char* kHtmlName = "report.html";

constexpr std::string_view kHelp = lang::TrMark(
    "usage: slate-report FILE... [-o DIR]\n"
    "\n"
    "Merges the learner records FILE... (the JSON lines the player keeps, one file per course and\n"
    "learner, or any number of learners in one file) into DIR/report.csv, one row per learner and\n"
    "exercise (completed, right, wrong, hints, time), and DIR/report.html, a printable page with a\n"
    "table per lesson, a row per learner and each exercise's answers. DIR (default: the current\n"
    "folder) is made when it is missing; both files are written whole or not at all. A FILE that\n"
    "is a folder stands for the records (.jsonl files) anywhere below it: a class's records as a\n"
    "teacher collects them, or the player's own under $XDG_STATE_HOME/slate/progress.\n"
    "\n"
    "A line that is no statement of the record is reported with its file and line and skipped;\n"
    "so is a last line cut short by a player that was stopped while writing it, which is only a\n"
    "warning.\n"
    "\n"
    "exit status: 0 done, 1 a record could not be read or held a bad or foreign line (the report\n"
    "is written from the rest), 64 bad command line or an output that is refused.\n");

// Filled by ReadCommandLine, which hands it on only with at least one name in files.
struct CommandLine {
  std::vector<std::string> files;
  std::filesystem::path dir = ".";
};

// The command line read, or the status that ends the run at once.
std::variant<CommandLine, ExitStatus> ReadCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  bool options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // After "--" every argument is a file, even one that starts with a dash: "-o out -- -b.jsonl"
    // gives the folder out and the file -b.jsonl.
    if (!options_done && a == "--") {
      options_done = true;
    } else if (!options_done && a == "-o") {
      if (i + 1 >= args.size()) return BadCommandLine(kTool, Tr("option %s needs a value", a));
      // Takes the next argument whatever it looks like and steps over it; when -o is repeated, the
      // last one counts.
      c.dir = args[++i];
    } else if (!options_done && a.size() > 1 && a[0] == '-') {
      return BadCommandLine(kTool, Tr("unknown option %s", a));
    } else {
      c.files.push_back(a);
    }
  }
  if (c.files.empty()) return BadCommandLine(kTool, Tr("no record file given"));
  return c;
}

// The record files the command line names: a folder stands for its .jsonl files, anywhere below
// it, in name order. A folder that cannot be read or holds none is said in one line.
struct RecordFiles {
  std::vector<std::string> files;
  bool all_found = true;  // false when a folder gave no record
};

RecordFiles FindRecordFiles(const std::vector<std::string>& given) {
  RecordFiles r;
  std::vector<std::string>& files = r.files;
  for (const std::string& name : given) {
    std::error_code ec;
    // With ec given, a name that is missing or cannot be examined is simply no directory. It is
    // kept as a file, and the failure shows when Run tries to read it.
    if (!std::filesystem::is_directory(name, ec)) {
      files.push_back(name);
      continue;
    }
    std::vector<std::string> found;
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    // The error_code forms report through ec instead of throwing, and ec is tested before each
    // step. Subfolders closed to the user are skipped without setting ec; another error ends the
    // walk, but files found until then are still used.
    for (std::filesystem::recursive_directory_iterator it(name, options, ec), end; !ec && it != end; it.increment(ec)) {
      // A separate error code, so that one entry whose type cannot be read is passed over without
      // ending the walk. The extension must match exactly: "a.JSONL" is not taken, nor is a file
      // named just ".jsonl", which has no extension.
      std::error_code type_ec;
      if (it->path().extension() == ".jsonl" && it->is_regular_file(type_ec)) found.push_back(it->path().string());
    }
    if (ec) {
      SayError(kTool, Tr("%s: cannot be read: %s", name, lang::SystemErrorText(ec.value())));
      r.all_found = false;
    } else if (found.empty()) {
      SayError(kTool, Tr("%s: the folder holds no learner record (.jsonl file)", name));
      r.all_found = false;
    }
    // Directory order is unspecified, so sorting gives the same sequence on every run. Only this
    // folder's files are sorted; the names from the command line keep their order.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  return r;
}

// A problem's line, as the terminal and a log show it: "FILE:LINE: what".
std::string ProblemLine(const std::string& file, const RecordProblem& p) {
  const std::string where = file + ":" + std::to_string(p.line) + ": ";
  if (p.kind == RecordProblem::Kind::kCutShort) return where + Tr("warning: %s; skipped", p.what);
  return where + Tr("%s; skipped", p.what);
}

ExitStatus Run(const std::vector<std::string>& args) {
  const auto read = ReadCommandLine(args);
  // The variant holds a status only when the command line was refused, and that message has
  // already been given.
  if (const ExitStatus* status = std::get_if<ExitStatus>(&read)) return *status;
  const CommandLine& c = std::get<CommandLine>(read);
  const RecordFiles found = FindRecordFiles(c.files);
  if (found.files.empty()) return ExitStatus::kFailed;
  const std::vector<std::string>& files = found.files;
  // A report that would replace one of the records it reads is refused before anything is read.
  const std::vector<std::string> outputs = {(c.dir / kCsvName).string(), (c.dir / kHtmlName).string()};
  std::error_code exists;
  // The check is made only when the folder exists; a folder yet to be made cannot hold a record
  // that the report would replace.
  if (std::filesystem::is_directory(c.dir, exists) && !OutputsAllowed(kTool, files, outputs)) {
    return ExitStatus::kBadCommandLine;
  }

  report::ClassReport report;
  // A folder that gave no record already settles on exit status 1, though the remaining files are
  // still merged.
  ExitStatus status = found.all_found ? ExitStatus::kNormal : ExitStatus::kFailed;
  std::size_t read_files = 0;
  {
    // The bar's block ends before the messages and writing below. Inside it, problem lines go
    // through bar.Say.
    report::ProgressBar bar(stderr, files.size());
    for (const std::string& file : files) {
      const auto bytes = ReadInput(kTool, file);
      // Steps before the result is tested, so unreadable files count too and the steps add up to
      // files.size().
      bar.Step();
      if (!bytes) {
        status = ExitStatus::kFailed;
        continue;
      }
      ++read_files;
      const record::RecordRead record = record::ReadRecord(*bytes);
      for (const RecordProblem& p : record.problems) {
        bar.Say(std::string(kTool) + ": " + ProblemLine(file, p));
        // A cut-off line is only a warning. Any other problem sets kFailed, and nothing in the
        // loop sets the status back, so a later good file cannot hide it.
        if (p.kind != RecordProblem::Kind::kCutShort) status = ExitStatus::kFailed;
      }
      for (const record::RecordLine& line : record.statements) report::AddStatement(report, line.statement);
    }
  }
  // With no file read there is nothing to report and no folder is made. A file that was read but
  // held no statement still leads to a report.
  if (read_files == 0) return ExitStatus::kFailed;

  std::error_code ec;
  // Makes missing parent folders too, and is no error when the folder already exists.
  std::filesystem::create_directories(c.dir, ec);
  if (ec) {
    SayError(kTool, Tr("cannot make the folder %s: %s", c.dir.string(), lang::SystemErrorText(ec.value())));
    return ExitStatus::kFailed;
  }
  const std::string csv = report::FormatCsv(report);
  const std::string html = report::FormatHtml(report);
  // Both files go in one call, so that they are written together rather than one after the other
  // by separate calls.
  const ExitStatus written = WriteOutputs(kTool, {{c.dir / kCsvName, {csv.begin(), csv.end()}},
                                                 {c.dir / kHtmlName, {html.begin(), html.end()}}});
  // A write failure takes precedence; otherwise the status from reading is returned, which can be
  // 1 although both files were written.
  return written != ExitStatus::kNormal ? written : status;
}

}  // namespace
}  // namespace slate::tools

int main(int argc, char** argv) {
  return slate::tools::RunTool(argc, argv, slate::tools::kTool, {slate::tools::kHelp}, slate::tools::Run);
}
