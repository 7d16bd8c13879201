// The courses of an archive: course folders and course files found below a folder, what names
// each in the site, and what tells a re-run that it changed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace slate::index {

// One course of the archive.
struct Source {
  std::filesystem::path path;  // the folder or the course file
  std::string relative;        // its place below the archive folder, '/' between folders ("" for the folder itself)
  bool course_file = false;    // a .zip or .slate file, else a course folder
};

// Every course below `archive`, in byte order of place: each folder that holds QKEXP.DEF (whose
// own folders are its and not looked into) and each course file. Hidden names are passed by,
// links to folders are not followed, and the folder `skip` (the site itself) is not looked into.
std::vector<Source> FindCourses(const std::filesystem::path& archive, const std::filesystem::path& skip);

// A digest of what the course is made of (each file's place, size and time), which changes when
// any of them does.
std::string StampOf(const Source& source);

// The course's name in the site's files and links: its place in letters, digits and '-', and a
// digest of the place, so that no two courses share one.
std::string IdOf(const std::string& relative);

}  // namespace slate::index
