// The learner's places, read from the environment and the folders where the desktop mounts media.
#include "shell/places.h"

#include <algorithm>
#include <system_error>

#include "platform/files/course_folder.h"
#include "platform/files/say.h"
#include "shell/course_list.h"

namespace slate::shell {

namespace fs = std::filesystem;

std::vector<fs::path> MediaRoots(std::string_view user) {
  // An empty name would give /media itself, and one that starts with a slash would replace the
  // root altogether, as joining an absolute path does.
  if (user.empty() || user.find('/') != std::string_view::npos) return {};
  return {fs::path("/media") / user, fs::path("/run/media") / user};
}

std::vector<fs::path> MediaFolders(const std::vector<fs::path>& roots) {
  std::vector<fs::path> folders;
  for (const fs::path& root : roots) {
    std::error_code ec;
    // A root that is missing or cannot be read sets `ec` and adds nothing. An error midway ends
    // that root only: the folders already found stay, and the next root starts with a fresh code.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
      // A separate code, so that an entry whose type cannot be read is skipped without ending the
      // walk.
      std::error_code type_ec;
      if (it->is_directory(type_ec)) folders.push_back(it->path());
    }
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

Places FindPlaces(const std::vector<fs::path>& recent) {
  Places places;
  places.demo = InstalledDemoFolder();
  for (const fs::path& course : recent) {
    if (platform::IsCourseFolder(course)) places.recent.push_back(course);
  }
  std::error_code ec;
  const std::string_view home = platform::EnvironmentValue("HOME");
  // With HOME unset, or naming no folder, `home` stays without a value.
  if (!home.empty() && fs::is_directory(home, ec)) places.home = fs::path(home);
  places.media = MediaFolders(MediaRoots(platform::EnvironmentValue("USER")));
  return places;
}

}  // namespace slate::shell
