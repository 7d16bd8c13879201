// One run of the program over course folders: the folder on the command line, the lesson
// list, the chooser, remembered window settings, and the courses opened from the window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/config.h"
#include "shell/options.h"
#include "shell/places.h"
#include "shell/progress.h"
#include "shell/remembered.h"

namespace slate::platform {
class Platform;
class RunFiles;
class Trace;
}  // namespace slate::platform

namespace slate::seen {
class Observer;
}  // namespace slate::seen

namespace slate::shell {

// The options with a directory that stands where the first lesson would (after an optional N)
// taken as the course directory, whether it holds a course or not: removed from the lessons,
// put in `dir`.
Options TakeCourseFolder(Options options);

// `slate --list [DIR]`: prints the lessons of the folder; the exit status (1 with one line when
// the standard output cannot take them).
int ListCourse(const Options& options);

// The settings file this run reads: --config FILE; else, when a window opens, the default file
// if it exists; none with --no-config.
std::optional<std::filesystem::path> ConfigFileOf(const Options& options, bool window);

// The window settings of this run: those of the config file (--config FILE; else, when a
// window opens, the default file if it exists; none with --no-config) under the command
// line's. Each ignored line of the file is a warning, put in `warnings` when given, else said
// on standard error. Nothing, with `error` set, when --config names a file that cannot be read.
std::optional<WindowSettings> ResolveWindowSettings(const Options& options, bool window, std::string* error,
                                                    std::vector<std::string>* warnings = nullptr);

// What the player is to run.
struct CourseRequest {
  std::filesystem::path folder;
  std::vector<std::string> args;  // the player's own command line: an optional N, lessons
  bool choose = false;            // --choose: the chooser comes first, whatever the course
  bool window = false;            // in a window, a course without named lessons offers them
  bool continues_named = false;   // a desktop window: a lesson named that the learner left is offered to be continued
  bool browse = false;            // --browse: the course browser comes first, when no course is named
  Places places{};                // where the course browser begins
  RememberedFile* remembered = nullptr;  // notes each course opened, when given
  seen::Observer* observer = nullptr;  // told of what the learner sees (the text stream), if anyone
  platform::RunFiles* files = nullptr;  // where every course file read is noted, when given
  ProgressRequest* progress = nullptr;  // the learner record the run keeps, if any
  std::optional<record::ResumePoint> resume = {};  // --resume: the lesson continued from its point
  bool resume_picked = false;  // the resume point was picked on the chooser, which comes back after it
};

// Runs the requested course from its opening to its end, and every course the learner opens
// instead (a dropped folder, the chooser's demo course, the course browser); the exit status.
// A lesson started from the chooser returns to it, and the closing window comes when the
// learner leaves the chooser. Ends by throwing platform::ProgramExit as the player does.
int PlayCourses(platform::Platform& plat, platform::Trace& trace, CourseRequest request);

}  // namespace slate::shell
