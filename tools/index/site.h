// The site's folder: its parts made safely, the web player put beside the pages, and the record
// by which a re-run knows what it made and what changed since.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/files/output_file.h"

namespace slate::index {

// The folder the index's parts go in; a link there is never written through.
inline constexpr const char* kPartFolders[] = {"courses", "thumbs", "course", "cards", "player"};

// Makes a folder of the site unless it is there, never through a link; the one line that says
// why not, or empty.
std::string MakeFolder(const std::filesystem::path& folder);

// Makes the site's folder (its parent must exist) and its part folders; the one line that says
// why not, or empty.
std::string PrepareSite(const std::filesystem::path& out);

// Puts the web player's deploy folder, whole, into the site's player folder, each file only when
// it differs.
platform::WriteResult CopyPlayer(const std::filesystem::path& dir, const std::filesystem::path& out);

// Writes `bytes` as `target` whole, unless the file there holds them already.
platform::WriteResult WriteIfChanged(const std::filesystem::path& target, std::string_view bytes);

// What a run made, course by course: its id, the stamp it was made from, its verdict and its
// course file in the site.
struct Made {
  std::string stamp;
  std::string verdict;
  std::string course_file;
};
using Record = std::map<std::string, Made>;

// The record of the last run in the site, or none.
Record ReadRecord(const std::filesystem::path& out);
// The record as a file's text.
std::string RecordText(const Record& record);
// The record's file in the site.
inline constexpr const char* kRecordFile = "slate-index.txt";

// Removes the files a past run made for a course that is gone: only regular files it names.
void RemoveCourseFiles(const std::filesystem::path& out, const std::string& id, const Made& made);

}  // namespace slate::index
