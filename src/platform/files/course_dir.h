// File look-up in the course directory, a folder on disk or a course file read into memory:
// letter case ignored, "\" as a separator, no escape.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/files/archive.h"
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
// run of many lessons does not list the course for each of them. A course file's course is
// looked up by the same rules in the archive's listing, and is read only.
class CourseDir {
 public:
  // The course directory at `root`; every file read is noted in `inputs` when one is given, so
  // that no output of the run replaces it.
  explicit CourseDir(std::filesystem::path root = ".", RunFiles* inputs = nullptr);
  // The course of the course file at `file`, whose archive has been read (the file itself is
  // the run's input, which the opening notes).
  CourseDir(std::filesystem::path file, std::shared_ptr<const Archive> archive);

  // The existing file the name refers to, or nothing.
  std::optional<std::filesystem::path> Resolve(std::string_view name) const;
  // The whole file, or nothing when it cannot be opened or read; a file larger than
  // kMaxCourseFileBytes throws CourseFileTooLarge before it is read.
  std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const;
  // Whether the name refers to an existing file.
  bool Exists(std::string_view name) const { return Resolve(name).has_value(); }
  // Creates an empty regular file of that plain name directly in the course directory, never
  // through a symbolic link and never over anything that is there (nor in a course file); the
  // outcome says why not.
  WriteResult CreateEmpty(std::string_view name) const;
  // The names of the files directly in the course directory, in byte order.
  std::vector<std::string> FileNames() const;

  // The directory itself, or the course file.
  const std::filesystem::path& Root() const { return root_; }
  // Whether the course is a course file's.
  bool IsCourseFile() const { return archive_ != nullptr; }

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
  // Whether `path` (below the root) is what is wanted.
  bool Is(const std::filesystem::path& path, Want want) const;
  // A course file's name for `path`: its path below the root, '/' between folders.
  std::string ArchiveName(const std::filesystem::path& path) const;

  std::filesystem::path root_;
  std::shared_ptr<const Archive> archive_;  // a course file's, or none for a folder
  std::unordered_map<std::string, std::size_t> archive_files_;  // by ArchiveName, into archive_->files
  std::unordered_set<std::string> archive_folders_;              // by ArchiveName
  RunFiles* inputs_;
  // Kept across look-ups; a look-up is const for its callers, who see only files.
  mutable std::unordered_map<std::string, Listing> listings_;
};

}  // namespace slate::platform
