// Course folders: what makes a folder a course, and how a window asks for another one.
#pragma once

#include <filesystem>
#include <string_view>

namespace slate::platform {

// The shared definitions file that every course holds; its presence makes a folder a course.
inline constexpr std::string_view kSharedDefinitions = "QKEXP.DEF";

// True for an existing directory that holds the shared definitions file (in any letter case).
bool IsCourseFolder(const std::filesystem::path& folder);

// Thrown by a backend when the learner asks for another course (a folder dropped on the
// window); the shell starts that course from the beginning in the same window.
struct OpenCourse {
  std::filesystem::path folder;
};

}  // namespace slate::platform
