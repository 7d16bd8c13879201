// A SCORM 1.2 package of a course, which a learning platform imports: its manifest (one SCO for
// each lesson, in the course's order, each the web player's page playing that lesson) and the
// files it holds (the page and the player from the web player's deploy folder, and the course
// folder the page plays, with the list of its files the page fetches it by).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/folder_files.h"
#include "common/zip_writer.h"

namespace slate::pack {

// Where the course lies in a package: its folder below this one, named as the course folder.
inline constexpr std::string_view kScormCourseFolder = "course/";
// The list beside a course folder that the page fetches its files by: one name a line.
inline constexpr std::string_view kCourseFileList = "files.txt";
// The manifest's name, at the package's root.
inline constexpr std::string_view kScormManifest = "imsmanifest.xml";

// One lesson of the package: its SCO.
struct ScormLesson {
  std::string name;   // the lesson name the page is given (bytes, as the folder names its file)
  std::string title;  // what a learner knows it by: UTF-8, in reading order
};

// What the manifest says of the course.
struct ScormCourse {
  std::string folder;                // the course folder's name in the package (bytes)
  std::string title;                 // UTF-8
  std::vector<ScormLesson> lessons;  // in the course's order
  std::optional<int> mastery_score;  // 0 to 100: the score at which a platform counts a lesson passed
};

// Why the page could not be given `lesson` by name in its address (it would read it as two
// names, or as authoring mode's N), or nothing when it can.
std::optional<std::string> UnnamableLesson(std::string_view lesson);

// The address of the page that plays `lesson` of the course folder `folder`, relative to the
// package's root, every byte that an address could misread percent-encoded.
std::string LaunchAddress(std::string_view folder, std::string_view lesson);

// imsmanifest.xml for `course`, in a package whose other files are `files` ('/' between
// folders): an organisation whose items are the lessons, a SCO resource for each, and one asset
// resource that lists every file, on which each SCO depends.
std::string ScormManifest(const ScormCourse& course, const std::vector<std::string>& files);

// The files of the web player's deploy folder `site` that a package holds, at its root: the page
// and the player, without their precompressed copies, the bundled demo course or the service
// worker (a platform serves a package its own way). Or the one line that says why not.
FolderFiles PackagePlayerFiles(const std::filesystem::path& site);

// The course's files (named below its folder) put below kScormCourseFolder + `folder` + '/',
// with the file list beside them; or the one line that says why they cannot be (a file of the
// course takes the list's name).
FolderFiles PackageCourseFiles(std::string_view folder, std::vector<PackedFile> files);

}  // namespace slate::pack
