// Course folders and course files.
#include "platform/files/course_folder.h"

#include <memory>
#include <system_error>

#include "lang/words.h"
#include "platform/files/input_file.h"

namespace slate::platform {

using lang::Tr;
using lang::TrN;

// Recognises courses and opens them. OpenCourseDir turns a folder or an archive into a CourseDir,
// or gives a line saying why it cannot. IsCourseFolder goes through it for archives, then looks
// for the shared definitions inside. The remaining functions word the messages.
bool IsCourseFile(const std::filesystem::path& path) {
  std::error_code ec;
  return HasCourseFileExtension(path.filename().string()) && std::filesystem::is_regular_file(path, ec);
}

CourseOpening OpenCourseDir(const std::filesystem::path& path, RunFiles* inputs) {
  std::error_code ec;
  // An empty path means the current directory. Whatever is not a directory is read as an archive,
  // whatever its extension.
  if (path.empty() || std::filesystem::is_directory(path, ec))
    return {CourseDir(path.empty() ? "." : path, inputs), {}, {}};
  InputResult read = ReadInputFile(path, kMaxUnpackedBytes);
  if (!read.ok()) return {std::nullopt, read.reason, {}};
  // Noted before the archive is parsed, so a file that turns out to be no archive is still kept
  // from being overwritten.
  if (inputs) inputs->AddInput(path);
  ArchiveRead archive = ReadArchive(read.bytes);
  if (!archive.archive) return {std::nullopt, path.string() + ": " + archive.problem, {}};
  CourseOpening opened;
  // Must run before the archive is moved from below. An empty folder prefix matches every skipped
  // name.
  for (const std::string& name : archive.archive->skipped)
    if (name.starts_with(archive.archive->folder)) opened.skipped.push_back(name);
  opened.dir.emplace(path, std::make_shared<const Archive>(std::move(*archive.archive)));
  return opened;
}

std::string NoCourseLine(const std::string& path) {
  if (IsCourseFile(path)) return Tr("%s is not a course file (it holds no %s)", path, kSharedDefinitions);
  return Tr("%s is not a course folder (it holds no %s)", path, kSharedDefinitions);
}

std::string LeftOutLine(const std::string& path, const std::vector<std::string>& skipped) {
  std::string names;
  for (const std::string& s : skipped) names += (names.empty() ? "" : ", ") + s;
  // The count is argument 1, though the text prints the path first.
  return TrN("%2$s: left out %1$d name (hidden, or no file): %3$s", "%2$s: left out %1$d names (hidden, or no file): %3$s",
             skipped.size(), path, names);
}

bool IsCourseFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (folder.empty()) return false;
  if (std::filesystem::is_directory(folder, ec)) return CourseDir(folder).Exists(kSharedDefinitions);
  if (!IsCourseFile(folder)) return false;
  // No inputs are passed, so a mere probe notes nothing, yet it reads the whole archive.
  const CourseOpening opened = OpenCourseDir(folder);
  return opened.dir && opened.dir->Exists(kSharedDefinitions);
}

}  // namespace slate::platform
