// The author's watch: reloading the course's definitions and running the lesson again.
#include "shell/author_watch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "core/runtime.h"
#include "defs/course_files.h"
#include "defs/lines.h"
#include "defs/loader.h"
#include "defs/lookup.h"
#include "lang/words.h"
#include "platform/files/course_folder.h"
#include "platform/files/exit.h"
#include "platform/files/say.h"
#include "platform/machine/platform.h"
#include "shell/lesson_loop.h"
#include "shell/lesson_path.h"
#include "shell/notice.h"

// Lets a course's author see a change at once by running the lesson again. CourseWatching owns the
// watch and publishes it in rt.shell.course_watch; ArmedWatch hands that pointer to the platform
// for the length of a scope. After a change, ReloadAfterChange first notes where the lesson stood,
// then reloads the definitions, has slate-check look at the lesson and tells the author the
// outcome. The LessonResume it returns is to be called once the lesson is loaded again, and sets
// the path to start at the window last shown.
extern char** environ;

namespace slate::shell {

using lang::Tr;
using platform::ExitStatus;

namespace {

namespace fs = std::filesystem;

// The most of the checker's output read for its first line.
constexpr std::size_t kFindingBytes = 4096;

// The checker beside the player (in the build tree and in an install alike).
std::optional<fs::path> CheckerProgram() {
  std::error_code ec;
  // The link names the running program's own file, whatever the working directory or the command
  // it was started by.
  const fs::path player = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  const fs::path checker = player.parent_path() / "slate-check";
  if (access(checker.c_str(), X_OK) != 0) return std::nullopt;
  return checker;
}

// The shared file and the lesson's include file are read again before the lesson is: the next
// pass loads the include file anew because none counts as loaded.
void ReloadCourseDefinitions(Runtime& rt) {
  defs::DropLesson(rt);
  LoadSharedDefinitions(rt);
  rt.shell.loaded_include.clear();
  rt.shell.NextLessonName.clear();
}

}  // namespace

CourseWatching::CourseWatching(Runtime& rt, bool wanted) : rt_(rt) {
  if (!wanted) return;
  watch_ = std::make_unique<platform::CourseWatch>(rt.dir.Root());
  // Set and taken back at once, only to learn whether the platform can watch; from then on
  // ArmedWatch does the arming.
  const bool watches = rt.plat.WatchCourse(watch_.get());
  rt.plat.WatchCourse(nullptr);
  if (!watches) {
    throw platform::ProgramExit{ExitStatus::kBadCommandLine,
                                Tr("--watch needs a window on the desktop (not --headless, nor the browser's page)")};
  }
  // Published last: when the constructor throws above, no destructor runs to clear the pointer.
  rt.shell.course_watch = watch_.get();
}

CourseWatching::~CourseWatching() {
  // Runs before the member watch_ is destroyed, so the shell is not left with a pointer to a freed
  // watch.
  if (watch_) rt_.shell.course_watch = nullptr;
}

// Passes null when nothing is watched, which leaves the platform unarmed.
ArmedWatch::ArmedWatch(Runtime& rt) : rt_(rt) { rt_.plat.WatchCourse(rt_.shell.course_watch); }

ArmedWatch::~ArmedWatch() { rt_.plat.WatchCourse(nullptr); }

bool Watched(const Runtime& rt) { return rt.shell.course_watch != nullptr; }

LessonResume ReloadAfterChange(Runtime& rt, const platform::CourseChanged& changed, std::string* lesson) {
  // A course file is read whole when it opens: it opens again.
  if (rt.dir.IsCourseFile()) {
    Tell(rt.plat, ChangeNotice(changed.names, FirstFinding(rt.dir.Root(), rt.shell.current_lesson)));
    throw platform::OpenCourse{rt.dir.Root()};
  }
  *lesson = rt.shell.current_lesson;
  const std::int16_t shown = rt.seen.last_waited;
  // Must come before the reload: it copies the running entry, the window's name and the rest of
  // the path, which the next steps clear or replace. Index 0 stands for no window shown.
  LessonResume resume = ResumeAtWindow(
      rt.shell.running_entry, shown > 0 ? rt.seen.windows[static_cast<std::size_t>(shown)].name : "", rt.defs.LessonPath);
  rt.shell.running_entry.clear();
  ReloadCourseDefinitions(rt);
  Tell(rt.plat, ChangeNotice(changed.names, FirstFinding(rt.dir.Root(), *lesson)));
  return resume;
}

LessonResume ResumeAtWindow(const std::string& kind, const std::string& window, const std::string& rest) {
  // TakePathEntry works on a copy, as only the kind of the entry is wanted here. Kinds other than
  // summary and intro get an empty LessonResume.
  std::string probe = kind + ",";
  const int entry = TakePathEntry(probe).kind;
  if ((entry != kSummaryEntry && entry != kIntroEntry) || window.empty()) return {};
  // Everything is captured by value, since the call comes after the reload. With window "W1" and
  // rest "DATA,D1" the path becomes the kind followed by ",W1,DATA,D1".
  return [path = kind + "," + window + "," + rest, window](Runtime& rt) {
    // The lesson's own windows first, as a presentation of its path looks them up.
    if (defs::SearchWindows(rt, window, static_cast<std::uint8_t>(rt.defs.FirstLessonWindow - 1)) == 0) return;
    rt.defs.LessonPath = defs::Cut(path, defs::kPathLength);
  };
}

std::string ChangeNotice(const std::vector<std::string>& changed, const std::optional<std::string>& finding) {
  std::string names;
  for (const std::string& name : changed) names += (names.empty() ? "" : ", ") + platform::PrintableLine(name);
  // No value means the checker didn't run; an empty one means it ran and gave no finding.
  if (!finding) return Tr("%s changed: the lesson runs again (slate-check could not be run beside the player)", names);
  if (finding->empty()) return Tr("%s changed: the lesson runs again; slate-check finds nothing wrong", names);
  return Tr("%s changed: the lesson runs again; slate-check: %s", names, platform::PrintableLine(*finding));
}

std::optional<std::string> FirstFinding(const fs::path& root, const std::string& lesson) {
  const auto checker = CheckerProgram();
  if (!checker) return std::nullopt;
  int out[2];
  // Close-on-exec keeps both ends out of the checker; the copy that dup2 makes as its standard
  // output does not carry the flag.
  if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const std::string checker_path = checker->string();
  const std::string root_path = root.string();
  std::array<char*, 6> argv = {const_cast<char*>(checker_path.c_str()), const_cast<char*>("--dir"),
                               const_cast<char*>(root_path.c_str()), const_cast<char*>("--"),
                               const_cast<char*>(lesson.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, checker_path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The player's own write end has to be closed before reading, or read would never report the end
  // of the output.
  close(out[1]);
  std::string text;
  if (spawned == 0) {
    std::array<char, 512> chunk{};
    for (;;) {
      const ssize_t got = read(out[0], chunk.data(), chunk.size());
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      // Output past the limit is still read and dropped, so the checker doesn't block on a full
      // pipe. A chunk is added whole, so the text can reach 4095 + 512 bytes.
      if (text.size() < kFindingBytes) text.append(chunk.data(), static_cast<std::size_t>(got));
    }
    // Collects the ended checker so that no zombie stays behind; its exit status is not used.
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  close(out[0]);
  if (spawned != 0) return std::nullopt;
  const std::size_t end = text.find('\n');
  if (end == 0 || end == std::string::npos) return std::string();
  // Findings name files below the course directory as given; the notice names them as the
  // course holds them.
  const std::string below = root_path + "/";
  // With root "/courses/demo", a line starting "/courses/demo/DEMO.DEF" is cut by 14 characters
  // and starts "DEMO.DEF".
  const std::size_t from = text.compare(0, below.size(), below) == 0 ? below.size() : 0;
  return text.substr(from, end - from);
}

}  // namespace slate::shell
