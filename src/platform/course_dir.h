// File look-up in the course directory: letter case ignored, "\" as a separator, no escape.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace slate::platform {

// Every file the player reads is found here. Names from lessons are matched without regard
// to letter case; an absolute name or one that climbs out with ".." is never opened.
class CourseDir {
 public:
  // The course directory at `root`.
  explicit CourseDir(std::filesystem::path root = ".");

  // The existing file the name refers to, or nothing.
  std::optional<std::filesystem::path> Resolve(std::string_view name) const;
  // The whole file, or nothing when it cannot be opened or read.
  std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const;
  // Whether the name refers to an existing file.
  bool Exists(std::string_view name) const { return Resolve(name).has_value(); }
  // Creates an empty file of that name (in the course directory); false when it cannot.
  bool CreateEmpty(std::string_view name) const;

  // The directory itself.
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace slate::platform
