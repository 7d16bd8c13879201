// Where the course browser begins: the demo course installed with the player, the courses opened
// last, the learner's home folder and the folders of the media the desktop has mounted.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace slate::shell {

struct Places {
  std::optional<std::filesystem::path> demo;
  std::vector<std::filesystem::path> recent;  // the course opened last first
  std::optional<std::filesystem::path> home;
  std::vector<std::filesystem::path> media;
};

// The folders under which the desktop mounts media for `user`: /media/USER (Debian's udisks) and
// /run/media/USER (other systems').
std::vector<std::filesystem::path> MediaRoots(std::string_view user);

// The folders of mounted media: every folder directly in one of `roots`, in name order.
std::vector<std::filesystem::path> MediaFolders(const std::vector<std::filesystem::path>& roots);

// The learner's places on this machine: the installed demo course, `recent` as far as those
// courses are still there, $HOME when it is a folder, and the media mounted for $USER.
Places FindPlaces(const std::vector<std::filesystem::path>& recent);

}  // namespace slate::shell
