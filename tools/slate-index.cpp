// slate-index: a static site for an archive of courses (folders, zips and .slate files found
// below a folder): one index page with a card per course, a page per course, and the web player
// beside them, so that every card plays its course in the page. Its parts are in tools/index/.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/tool_io.h"
#include "common/web_player.h"
#include "index/card.h"
#include "index/html.h"
#include "index/site.h"
#include "index/sources.h"
#include "platform/files/input_file.h"
#include "program.h"

namespace slate::tools {

using lang::Tr;
namespace {

namespace fs = std::filesystem;
using index::Card;
using index::Source;

constexpr const char* kTool = "slate-index";
// The shortest time between two drawings of the bar, so that many quick courses do not flood the
// terminal.
constexpr auto kProgressEvery = std::chrono::milliseconds(100);
constexpr int kBarWidth = 30;

constexpr std::string_view kHelp = lang::TrMark(
    "usage: slate-index [--player DIR] [--slate PROGRAM] [--jobs N] ARCHIVE-DIR OUT-DIR\n"
    "\n"
    "Makes a static web site of the courses found below ARCHIVE-DIR: every course folder (one\n"
    "that holds QKEXP.DEF) and every course file (.zip, .slate). OUT-DIR/index.html has a card\n"
    "for each course: its opening picture as the player shows it, its folder name, its lessons\n"
    "with their titles, the checker's verdict with its first findings, and its size; search and\n"
    "a filter by verdict work in the page itself, without a server. OUT-DIR/course/ holds a page\n"
    "per course, OUT-DIR/courses/ the course files the page plays, and OUT-DIR/player/ the web\n"
    "player, so that each card's link plays its course. Any static file server can serve OUT-DIR.\n"
    "\n"
    "Nothing below ARCHIVE-DIR is written. Every file of the site is written whole, never through\n"
    "a symbolic link. A run again over the same OUT-DIR redoes only the courses that changed\n"
    "since (slate-index.txt there records them) and removes what it made for courses now gone.\n"
    "\n"
    "  --player DIR    the web player's deploy folder, as make web writes it (build-web/site;\n"
    "                  default: the installed one, PREFIX/share/slate/web)\n"
    "  --slate PROGRAM the player that takes the opening pictures (default: slate beside this\n"
    "                  program)\n"
    "  --jobs N        courses indexed at once (default: every core)\n"
    "\n"
    "On a terminal a progress bar shows how far the run is; the last line counts the courses.\n"
    "\n"
    "exit status: 0 done (a course that cannot be played is said on its card), 1 an output cannot\n"
    "be written or the web player is missing, 64 bad command line.\n");

// An empty path or zero jobs means that the option was not given; Read replaces these with the
// defaults before it returns, and makes sure that paths holds exactly two entries.
struct CommandLine {
  fs::path player;
  fs::path slate;
  unsigned jobs = 0;
  std::vector<std::string> paths;
};

// On a refusal the message has already been printed and *status holds the status to end with; on
// success *status is left alone.
std::optional<CommandLine> Read(const std::vector<std::string>& args, ExitStatus* status) {
  CommandLine c;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool valued = a == "--player" || a == "--slate" || a == "--jobs";
    // Tested once for all three options, so that the ++i in each branch below cannot run past the
    // end. The next argument is taken as the value whatever it looks like, even when it starts
    // with a dash.
    if (valued && i + 1 >= args.size()) {
      *status = BadCommandLine(kTool, Tr("%s needs a value", a));
      return std::nullopt;
    }
    if (a == "--player") {
      c.player = args[++i];
    } else if (a == "--slate") {
      c.slate = args[++i];
    } else if (a == "--jobs") {
      const std::string& n = args[++i];
      // The order matters: by the time std::stoul runs, the text is one to four digits, so it can
      // neither throw nor stop early at a letter, as it would in "12a". "0000" passes the digit
      // test and is refused by the comparison with zero.
      if (n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != std::string::npos || std::stoul(n) == 0) {
        *status = BadCommandLine(kTool, Tr("--jobs needs a number from 1 to 9999"));
        return std::nullopt;
      }
      c.jobs = static_cast<unsigned>(std::stoul(n));
    } else if (a.size() > 1 && a[0] == '-') {
      *status = BadCommandLine(kTool, Tr("unknown option %s", a));
      return std::nullopt;
    } else {
      c.paths.push_back(a);
    }
  }
  if (c.paths.size() != 2) {
    *status = BadCommandLine(kTool, Tr("needs an archive folder and a folder for the site"));
    return std::nullopt;
  }
  if (c.player.empty()) c.player = InstalledWebPlayer();
  if (c.slate.empty()) c.slate = ProgramFolder() / "slate";
  // hardware_concurrency may return 0 when the number of cores is not known; one job is used then.
  if (c.jobs == 0) c.jobs = std::max(1u, std::thread::hardware_concurrency());
  return c;
}

// A bar on standard error while a terminal shows it; nothing otherwise.
class Progress {
 public:
  explicit Progress(std::size_t total) : total_(total), shown_(isatty(STDERR_FILENO) == 1) {}
  // Counts one course done.
  void Done() {
    // Workers call this at the same time. Each keeps the number its own increment gave, since
    // reading the counter again could already show another worker's course.
    const std::size_t done = ++done_;
    // Without a terminal the call ends here, before the lock, so workers do not wait for one
    // another over a bar nobody sees.
    if (!shown_) return;
    const std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    // The last course is drawn however soon it follows the one before; otherwise the bar could
    // stop short of full and the line would never be ended.
    if (done != total_ && now - last_ < kProgressEvery) return;
    last_ = now;
    // Whole-number division rounds down: 10 of 40 courses gives 10 * 30 / 40 = 7 marks and 23
    // dots, and only the full count fills the bar.
    const int filled = total_ == 0 ? kBarWidth : static_cast<int>(done * kBarWidth / total_);
    const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                            std::string(static_cast<std::size_t>(kBarWidth - filled), '.');
    std::fprintf(stderr, "\r%s: %s", kTool, Tr("[%s] %d/%d courses", bar, done, total_).c_str());
    if (done == total_) std::fputc('\n', stderr);
  }

 private:
  std::size_t total_;
  bool shown_;
  std::atomic<std::size_t> done_{0};
  std::mutex mutex_;
  std::chrono::steady_clock::time_point last_{};
};

// One course's part of the run: its card, made now or kept from the last run.
struct Indexed {
  // The card, verdict, stamp and course file are filled both for a course made now and for one
  // kept, so that Run can treat them alike. Only made tells the two apart.
  std::string card_html;
  std::string verdict;
  std::string stamp;
  std::string course_file;
  bool made = false;
  std::string failure;  // an output of the site that could not be written
};

// Runs on several workers at once: it only reads the site and the last record, which they share,
// and hands back a result of its own. The id made from the relative path is the course's key in
// the record and names its files in the site.
Indexed IndexOne(const Source& source, const index::Site& site, const index::Record& last) {
  Indexed out;
  const std::string id = index::IdOf(source.relative);
  out.stamp = index::StampOf(source);
  const auto kept = last.find(id);
  // A course is kept only when the last record has it with the same stamp and its card can still
  // be read from the site. If the card file is gone or unreadable, control falls through and the
  // course is made again.
  if (kept != last.end() && kept->second.stamp == out.stamp) {
    const platform::InputResult card = platform::ReadInputFile(site.out / index::CardFileOf(id), kMaxInputBytes);
    if (card.ok()) {
      out.card_html.assign(card.bytes.begin(), card.bytes.end());
      // The verdict is carried as its name, the form the record stores, so that Summary counts
      // kept and new courses in the same way.
      out.verdict = kept->second.verdict;
      out.course_file = kept->second.course_file;
      return out;
    }
  }
  const Card card = index::IndexCourse(source, site);
  out.made = true;
  out.card_html = index::CardHtml(card);
  out.verdict = index::VerdictName(card.verdict);
  out.course_file = card.course_file;
  // The card is stored as a file of its own besides going into the index, because the next run
  // reads it back above instead of indexing the course again.
  for (const auto& [part, text] :
       {std::pair{index::CoursePageOf(id), index::CoursePage(card)}, std::pair{index::CardFileOf(id), out.card_html}}) {
    const platform::WriteResult w = index::WriteIfChanged(site.out / part, text);
    // A failed write does not stop the worker; the reason travels back in the result, and Run ends
    // with it after the workers have finished.
    if (!w.ok()) out.failure = w.reason;
  }
  return out;
}

// The line under the index's heading, and the last line of the run.
std::string Summary(const std::vector<Indexed>& done) {
  // The order here fixes what each count means in the sentence below: clean, with warnings, with
  // errors, and not opening. Three courses that are clean, clean and with errors give the total 3
  // and the counts 2, 0, 1 and 0.
  constexpr index::Verdict kVerdicts[] = {index::Verdict::kClean, index::Verdict::kWarnings, index::Verdict::kErrors,
                                          index::Verdict::kBroken};
  std::size_t counts[std::size(kVerdicts)] = {};
  for (const Indexed& d : done) {
    for (std::size_t k = 0; k < std::size(kVerdicts); ++k)
      if (d.verdict == index::VerdictName(kVerdicts[k])) ++counts[k];
  }
  return std::to_string(done.size()) + " לומדות: " + std::to_string(counts[0]) + " תקינות, " +
         std::to_string(counts[1]) + " עם אזהרות, " + std::to_string(counts[2]) + " עם שגיאות, " +
         std::to_string(counts[3]) + " שאינן נפתחות";
}

ExitStatus Run(const std::vector<std::string>& args) {
  ExitStatus refused = ExitStatus::kNormal;
  const std::optional<CommandLine> c = Read(args, &refused);
  if (!c) return refused;
  const fs::path archive = c->paths[0];
  const fs::path out = c->paths[1];
  std::error_code ec;
  // The calls that take ec report trouble through their result instead of throwing, so an archive
  // that cannot be examined is refused here like a missing one.
  if (!fs::is_directory(archive, ec)) {
    SayError(kTool, fs::exists(archive, ec) ? Tr("%s: is not a folder", archive.string())
                                            : Tr("%s: no such folder", archive.string()));
    return ExitStatus::kFailed;
  }
  // Compares the folders themselves and not their spelling, so "courses" and "./courses/" count as
  // the same. When OUT-DIR does not exist yet the call gives false and the run goes on.
  if (fs::equivalent(archive, out, ec)) {
    SayError(kTool, Tr("%s: is the archive folder itself; the site goes in a folder of its own", out.string()));
    return ExitStatus::kBadCommandLine;
  }
  if (const std::string why = WebPlayerProblem(c->player); !why.empty()) {
    SayError(kTool, why);
    return ExitStatus::kFailed;
  }
  if (!fs::is_regular_file(c->slate, ec)) {
    SayError(kTool, Tr("the player %s is not there (name it with --slate PROGRAM)", c->slate.string()));
    return ExitStatus::kFailed;
  }
  // Comes after the checks of the archive, the web player and the slate program, so that a run
  // refused by one of them ends before the site folder is prepared.
  if (const std::string why = index::PrepareSite(out); !why.empty()) {
    SayError(kTool, why);
    return ExitStatus::kFailed;
  }
  // The program's path is made absolute so that it does not depend on the working directory in
  // which it is later used.
  const index::Site site{out, fs::absolute(c->slate)};
  const std::vector<Source> sources = index::FindCourses(archive, out);
  const index::Record last = index::ReadRecord(out);

  // Sized in full before the workers start. Each worker writes only the elements whose index it
  // drew, so the vector needs no lock, but it must not grow while they run.
  std::vector<Indexed> done(sources.size());
  std::atomic<std::size_t> next{0};
  Progress progress(sources.size());
  std::vector<std::thread> workers;
  // No more workers than courses: 8 jobs and 3 courses start 3 threads. With no courses one thread
  // still starts and ends at once.
  for (unsigned j = 0; j < std::min<std::size_t>(c->jobs, std::max<std::size_t>(sources.size(), 1)); ++j) {
    workers.emplace_back([&] {
      // Taking the index and moving the counter on is one atomic step, so no two workers get the
      // same course. With 3 courses and 2 workers, 0 to 2 are handed out, and the draws of 3 and 4
      // end the two loops.
      for (std::size_t i; (i = next++) < sources.size();) {
        done[i] = IndexOne(sources[i], site, last);
        progress.Done();
      }
    });
  }
  // Nothing may read the results before this: joining is what guarantees that each worker's writes
  // are finished and visible here.
  for (std::thread& w : workers) w.join();

  index::Record record;
  std::vector<std::string> cards;
  std::size_t made = 0;
  // Walks the courses in the order they were found, not the order in which workers finished, so
  // the cards come out the same for any number of jobs.
  for (std::size_t i = 0; i < sources.size(); ++i) {
    // Ending here leaves the old record in place. A changed course still has its old stamp there,
    // so the next run makes it again.
    if (!done[i].failure.empty()) {
      SayError(kTool, done[i].failure);
      return ExitStatus::kFailed;
    }
    record[index::IdOf(sources[i].relative)] = {done[i].stamp, done[i].verdict, done[i].course_file};
    cards.push_back(done[i].card_html);
    made += done[i].made ? 1 : 0;
  }
  // What the last record names and the new one lacks is a course that is gone, and its files are
  // removed. Inside this loop made is the old record's entry, not the counter above.
  for (const auto& [id, made] : last)
    if (!record.contains(id)) index::RemoveCourseFiles(out, id, made);
  const std::string summary = Summary(done);
  // The list is built in full, from left to right, before the loop looks at its first result. So
  // all five steps are carried out even when one fails, and the first failure in this order is the
  // one reported.
  for (const platform::WriteResult& w :
       {index::CopyPlayer(c->player, out), index::WriteIfChanged(out / "index.css", index::IndexCss()),
        index::WriteIfChanged(out / "index.js", index::IndexJs()),
        index::WriteIfChanged(out / "index.html", index::IndexPage(cards, summary)),
        index::WriteIfChanged(out / index::kRecordFile, index::RecordText(record))}) {
    if (!w.ok()) {
      SayError(kTool, w.reason);
      return ExitStatus::kFailed;
    }
  }
  std::printf("%s\n", Tr("%s: %d courses, %d made and %d as they were, into %s", archive.string(), sources.size(), made,
                         sources.size() - made, (out / "index.html").string())
                          .c_str());
  return ExitStatus::kNormal;
}

}  // namespace
}  // namespace slate::tools

int main(int argc, char** argv) {
  return slate::tools::RunTool(argc, argv, slate::tools::kTool, {slate::tools::kHelp}, slate::tools::Run);
}
