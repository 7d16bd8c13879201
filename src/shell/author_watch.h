// --watch, for course authors: the course's files watched while a window plays it, and the
// lesson run again, with the course's definitions read anew, whenever one of them is saved.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime_fwd.h"
#include "platform/files/course_watch.h"

namespace slate::shell {

// The watch over the course of `rt` for as long as it plays, when the run asks for one: its
// lessons' waits look at it (the opening, the chooser and the closing do not: a change saved
// meanwhile is taken at the lesson's first wait). A platform that cannot watch (headless, the
// browser's page) ends the run as a bad command line.
class CourseWatching {
 public:
  CourseWatching(Runtime& rt, bool wanted);
  ~CourseWatching();
  CourseWatching(const CourseWatching&) = delete;
  CourseWatching& operator=(const CourseWatching&) = delete;

 private:
  Runtime& rt_;
  std::unique_ptr<platform::CourseWatch> watch_;
};

// Where a rerun lesson resumes: called once its files are loaded, before its path runs (it may
// change the path); empty for a lesson run from its start.
using LessonResume = std::function<void(Runtime&)>;

// While it lives, a change of the watched files ends the lesson's waits (the screens around the
// lesson are the player's, and a change saved meanwhile waits for the lesson's first wait).
class ArmedWatch {
 public:
  explicit ArmedWatch(Runtime& rt);
  ~ArmedWatch();
  ArmedWatch(const ArmedWatch&) = delete;
  ArmedWatch& operator=(const ArmedWatch&) = delete;

 private:
  Runtime& rt_;
};

// Whether the course of `rt` is watched (--watch).
bool Watched(const Runtime& rt);

// After a change of the watched files ended a pass of the lesson `*lesson`: the notice of what
// changed and the checker's first finding, the shared, include and lesson files read anew
// (the lesson's name in `*lesson` as the pass loaded it), and where the rerun resumes. A course
// file is opened anew from its opening instead (platform::OpenCourse is thrown).
LessonResume ReloadAfterChange(Runtime& rt, const platform::CourseChanged& changed, std::string* lesson);

// Runs one pass of a lesson through `run` (given the lesson's name and where it resumes; its
// result is the pass's); when a watched file changes while it waits for the learner, the
// course is read anew and the lesson runs again: a presentation from the window that was on
// the screen when the reloaded lesson still holds it, the rest of the path after it; anything
// else (an exercise, a window that is gone) from the lesson's start. A template, not a
// std::function: the browser build suspends its waits through the player's own frames only.
template <typename Run>
bool RunWatchedLesson(Runtime& rt, const std::string& lesson, const Run& run) {
  if (!Watched(rt)) return run(lesson, LessonResume{});
  std::string name = lesson;
  LessonResume resume;
  for (;;) {
    try {
      const ArmedWatch armed(rt);
      return run(name, resume);
    } catch (const platform::CourseChanged& changed) {
      resume = ReloadAfterChange(rt, changed, &name);
    }
  }
}

// The resume of a presentation, path entry kind `kind` (as written), at the window `window`,
// then the path `rest`: nothing when the entry is no presentation or there is no window.
LessonResume ResumeAtWindow(const std::string& kind, const std::string& window, const std::string& rest);

// The notice after a change: the files that changed and the checker's first finding (empty
// when it found none; nothing when it could not be run).
std::string ChangeNotice(const std::vector<std::string>& changed, const std::optional<std::string>& finding);

// slate-check's first finding on the course at `root` and its lesson `lesson` (a lesson file's
// name), run beside the player: empty when it finds nothing, nothing when it cannot be run.
std::optional<std::string> FirstFinding(const std::filesystem::path& root, const std::string& lesson);

}  // namespace slate::shell
