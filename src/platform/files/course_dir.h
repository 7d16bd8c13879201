// File look-up in the course directory: letter case ignored, "\" as a separator, no escape.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/files/exit.h"
#include "platform/files/output_file.h"
#include "platform/files/run_files.h"

namespace slate::platform {

// The largest course file read. A definitions file's lines go into stores of 30000 bytes, and
// pictures, libraries and fonts are smaller still: nothing a course needs lies past a few
// megabytes, and a larger file is broken or hostile (a sparse file of a gigabyte, say).
inline constexpr std::size_t kMaxCourseFileBytes = std::size_t{8} << 20;

// Thrown by CourseDir::Read for a file larger than kMaxCourseFileBytes: the run ends as for a
// definitions file that exceeds a fixed capacity (status 5), with one line naming the file and
// the bound.
struct CourseFileTooLarge : ProgramExit {
  // The exit for `file`, which holds `bytes`.
  CourseFileTooLarge(std::filesystem::path too_large, std::uintmax_t bytes);

  std::filesystem::path file;  // the file as found in the course directory
  std::string what;            // what the line says after the file's name
};

// Every file the player reads is found here. Names from lessons are matched without regard
// to letter case; an absolute name or one that climbs out with ".." is never opened. A folder's
// listing is read once and kept, and read again only when a name is not found in it, so that a
// run of many lessons does not list the course for each of them.
class CourseDir {
 public:
  // The course directory at `root`; every file read is noted in `inputs` when one is given, so
  // that no output of the run replaces it.
  explicit CourseDir(std::filesystem::path root = ".", RunFiles* inputs = nullptr);

  // The existing file the name refers to, or nothing.
  std::optional<std::filesystem::path> Resolve(std::string_view name) const;
  // The whole file, or nothing when it cannot be opened or read; a file larger than
  // kMaxCourseFileBytes throws CourseFileTooLarge before it is read.
  std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const;
  // Whether the name refers to an existing file.
  bool Exists(std::string_view name) const { return Resolve(name).has_value(); }
  // Creates an empty regular file of that plain name directly in the course directory, never
  // through a symbolic link and never over anything that is there; the outcome says why not.
  WriteResult CreateEmpty(std::string_view name) const;

  // The directory itself.
  const std::filesystem::path& Root() const { return root_; }

 private:
  // A folder's entries by their names in lower case, each with the names that fold to it in
  // byte order.
  using Listing = std::unordered_map<std::string, std::vector<std::string>>;
  enum class Want { kDirectory, kFile };

  // The entry of `dir` named `part`, exactly or else without regard to case, that is `want`.
  std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& dir, const std::string& part,
                                                 Want want) const;
  // The listing of `dir` as kept, or read now when `fresh` or not read yet.
  const Listing& ListingOf(const std::filesystem::path& dir, bool fresh) const;

  std::filesystem::path root_;
  RunFiles* inputs_;
  // Kept across look-ups; a look-up is const for its callers, who see only files.
  mutable std::unordered_map<std::string, Listing> listings_;
};

}  // namespace slate::platform
