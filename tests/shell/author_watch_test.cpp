// --watch for authors: a saved course file reloads the course and reruns the lesson in a window
// (SDL's dummy driver), with a notice of what changed and the checker's first finding.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "run_slate.h"
#include "shell/author_watch.h"
#include "support/rig.h"

namespace slate::testing {
namespace {

namespace fs = std::filesystem;

TEST(AuthorWatchTest, TheNoticeNamesWhatChangedAndTheCheckersFirstFinding) {
  struct Case {
    std::vector<std::string> changed;
    std::optional<std::string> finding;
    std::string want;
  };
  const Case cases[] = {
      {{"DEMO.DEF"}, "", "DEMO.DEF changed: the lesson runs again; slate-check finds nothing wrong"},
      {{"DEMO.DEF"}, std::nullopt,
       "DEMO.DEF changed: the lesson runs again (slate-check could not be run beside the player)"},
      {{"DEMO.DEF", "QKEXP.DEF"}, "DEMO.DEF:3: warning: x",
       "DEMO.DEF, QKEXP.DEF changed: the lesson runs again; slate-check: DEMO.DEF:3: warning: x"},
      {{"a\tb"}, "", "a\\x09b changed: the lesson runs again; slate-check finds nothing wrong"},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::ChangeNotice(c.changed, c.finding), c.want);
}

TEST(AuthorWatchTest, OnlyAPresentationWithAWindowOnTheScreenResumesAtIt) {
  EXPECT_TRUE(shell::ResumeAtWindow("INTRO", "AB2A", "DATA,D1,"));
  EXPECT_TRUE(shell::ResumeAtWindow("SUMMERY", "S2", ""));
  EXPECT_FALSE(shell::ResumeAtWindow("INTRO", "", "DATA,D1,"));  // nothing was waited on
  for (const char* exercise : {"DATA", "MATCH", "0.3", "YES-NO", ""}) {
    EXPECT_FALSE(shell::ResumeAtWindow(exercise, "D1", "")) << exercise;  // from the lesson's start
  }
}

// Runs the player in a window of SDL's dummy driver over `course` with `args`, its output in
// files of `work`; its process id.
pid_t StartWindow(const TempDir& work, const fs::path& course, const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int err = open((work.Path() / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    const std::string state = (work.Path() / "state").string();
    for (const std::string& e : {std::string("SDL_VIDEODRIVER=dummy"), std::string("SDL_AUDIODRIVER=dummy"),
                                 "XDG_CONFIG_HOME=" + state, "XDG_STATE_HOME=" + state, "XDG_DATA_HOME=" + state}) {
      putenv(strdup(e.c_str()));
    }
    std::vector<std::string> argv = {SlateBinary(), "--watch", "--mute", "--no-progress", "--dir", course.string(),
                                     "--trace", (work.Path() / "trace.txt").string(), "--script",
                                     (work.Path() / "go.script").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    _exit(127);
  }
  return pid;
}

// Waits up to 20 s until the file holds `text`; whether it came.
bool WaitForText(const fs::path& file, const std::string& text) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < give_up) {
    if (ReadText(file).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

int Stop(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int Count(const std::string& text, const std::string& line) {
  int n = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

TEST(AuthorWatchTest, ASavedLessonFileReloadsTheCourseAndRerunsTheLessonInAWindow) {
  TempDir course;
  fs::copy(fs::path(SLATE_SOURCE_DIR) / "demo", course.Path(), fs::copy_options::recursive);
  TempDir work;
  // Past the opening picture and the credits, into the presentation's second window (AB2A,
  // chapter 2 from the menu ABMENU), where it waits for the learner; the text stream tells when
  // the window gets there.
  work.Write("go.script", "key ENTER\nwait 200\nkey ENTER\nclick 42 113\n");
  const pid_t player = StartWindow(work, course.Path(), {"--text", (work.Path() / "text.txt").string(), "DEMO"});
  ASSERT_TRUE(WaitForText(work.Path() / "text.txt", "\n")) << ReadText(work.Path() / "stderr.txt");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  // An editor's save: a hidden new file renamed over the old one; a window nothing shows is a
  // finding.
  const fs::path lesson = course.Path() / "DEMO.DEF";
  const std::string before = ReadText(lesson);
  const std::string saved = before + "#WIN=0,ZZTOP,1\r\nHELLO\r\n#END\r\n";
  const std::string window_line = std::to_string(Count(before, "\n") + 1);
  course.Write(".DEMO.DEF.new", saved);
  fs::rename(course.Path() / ".DEMO.DEF.new", lesson);
  const bool told = WaitForText(work.Path() / "stderr.txt", "DEMO.DEF changed: the lesson runs again");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const int status = Stop(player);
  const std::string said = ReadText(work.Path() / "stderr.txt");
  ASSERT_TRUE(told) << said;
  EXPECT_EQ(status, 0) << said;
  EXPECT_NE(said.find("slate-check: "), std::string::npos) << said;
  // The finding names the file as the course holds it.
  EXPECT_NE(said.find("slate-check: DEMO.DEF:" + window_line + ": warning: window \"ZZTOP\""), std::string::npos)
      << said;
  const std::string trace = ReadText(work.Path() / "trace.txt");
  // The lesson runs again, its presentation from the window that was on the screen.
  EXPECT_EQ(Count(trace, "\nlesson DEMO.DEF\n"), 2) << trace;
  const std::size_t rerun = trace.rfind("\nlesson DEMO.DEF\n");
  EXPECT_EQ(trace.find("\nentry 6 ABMENU\n"), trace.find("\nentry 6 ") ) << trace;
  EXPECT_NE(trace.find("\nentry 6 AB2A\nwindow AB2A\n", rerun), std::string::npos) << trace;
  EXPECT_NE(trace.find("exit 0\n"), std::string::npos) << trace;
}

TEST(AuthorWatchTest, IsRefusedWhereThereIsNoWindowToWatchFrom) {
  TempDir course;
  course.Write("QKEXP.DEF", "#WIN=0,CLOSE,1\r\n#END\r\n");
  const SlateRun run = RunSlate(course, "", {"--watch"}, {});
  EXPECT_EQ(run.status, 64);
  EXPECT_NE(run.err.find("--watch needs a window"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace slate::testing
