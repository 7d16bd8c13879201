// Course folders.
#include "platform/files/course_folder.h"

#include <system_error>

#include "platform/files/course_dir.h"

namespace slate::platform {

bool IsCourseFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return false;
  return CourseDir(folder).Exists(kSharedDefinitions);
}

}  // namespace slate::platform
