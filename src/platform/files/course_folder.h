// Course folders and course files: what makes a folder or a file a course, opening either as
// the course directory, and how a window asks for another one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/course_dir.h"

namespace slate::platform {

// The shared definitions file that every course holds; its presence makes a folder a course.
inline constexpr std::string_view kSharedDefinitions = "QKEXP.DEF";

// True for an existing directory that holds the shared definitions file (in any letter case),
// or a course file whose archive holds a course.
bool IsCourseFolder(const std::filesystem::path& folder);

// True for a regular file whose name ends in a course file's extension (.zip, .slate): what
// the player takes for a course file where a folder or a lesson may stand.
bool IsCourseFile(const std::filesystem::path& path);

// A course directory opened from a path, or why it cannot be.
struct CourseOpening {
  std::optional<CourseDir> dir;
  std::string problem;               // one line that names the path and says why
  std::vector<std::string> skipped;  // a course file's names left out inside its course folder
};

// Opens `path` as the course directory: a folder as it is (course or not), a course file read
// whole and checked. A course file that holds no course opens, as a folder without one does.
// The files read (the folder's as they are read, the course file at once) are noted in `inputs`
// when one is given, so that no output of the run replaces them.
CourseOpening OpenCourseDir(const std::filesystem::path& path, RunFiles* inputs = nullptr);

// The one line for a folder or course file without the shared definitions file.
std::string NoCourseLine(const std::string& path);

// The one line that names what a course file left out.
std::string LeftOutLine(const std::string& path, const std::vector<std::string>& skipped);

// Thrown by a backend when the learner asks for another course (a folder or a course file
// dropped on the window); the shell starts that course from the beginning in the same window.
struct OpenCourse {
  std::filesystem::path folder;  // the folder or the course file
};

}  // namespace slate::platform
