// Case-insensitive, contained file look-up in the course directory.
#include "platform/files/course_dir.h"

#include "lang/system_error.h"
#include "lang/words.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/files/input_file.h"

namespace slate::platform {

using lang::Tr;
namespace {

constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file

bool IsFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool IsDirectory(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

CourseFileTooLarge::CourseFileTooLarge(std::filesystem::path too_large, std::uintmax_t bytes)
    : ProgramExit(ExitStatus::kCapacityExceeded),
      file(std::move(too_large)),
      what(Tr("is %s bytes, more than the %s bytes the player reads of a course file", std::to_string(bytes),
              std::to_string(kMaxCourseFileBytes))) {
  message = file.string() + ": " + what;
}

CourseDir::CourseDir(std::filesystem::path root, RunFiles* inputs) : root_(std::move(root)), inputs_(inputs) {}

// The archive's folders and listings are made once: nothing in a course file changes.
CourseDir::CourseDir(std::filesystem::path file, std::shared_ptr<const Archive> archive)
    : root_(std::move(file)), archive_(std::move(archive)), inputs_(nullptr) {
  listings_[root_.string()];
  for (std::size_t i = 0; i < archive_->files.size(); ++i) {
    const std::string& name = archive_->files[i].name;
    archive_files_.emplace(name, i);
    std::filesystem::path dir = root_;
    std::size_t start = 0;
    for (std::size_t slash = name.find('/'); ; slash = name.find('/', start)) {
      const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      std::vector<std::string>& names = listings_[dir.string()][FoldedName(part)];
      if (std::find(names.begin(), names.end(), part) == names.end())
        names.insert(std::upper_bound(names.begin(), names.end(), part), part);
      if (slash == std::string::npos) break;
      dir /= part;
      archive_folders_.insert(name.substr(0, slash));
      start = slash + 1;
    }
  }
}

std::string CourseDir::ArchiveName(const std::filesystem::path& path) const {
  return path.lexically_relative(root_).generic_string();
}

bool CourseDir::Is(const std::filesystem::path& path, Want want) const {
  if (!archive_) return want == Want::kFile ? IsFile(path) : IsDirectory(path);
  const std::string name = ArchiveName(path);
  return want == Want::kFile ? archive_files_.contains(name) : archive_folders_.contains(name);
}

// The folder's entries as last listed, or listed now when asked for a fresh listing or when
// the folder has not been listed yet.
const CourseDir::Listing& CourseDir::ListingOf(const std::filesystem::path& dir, bool fresh) const {
  const std::string key = dir.string();
  auto kept = listings_.find(key);
  if (kept != listings_.end() && (!fresh || archive_)) return kept->second;
  if (archive_) return listings_[key];
  Listing listing;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  const std::filesystem::directory_iterator end;
  while (!ec && it != end) {
    const std::string name = it->path().filename().string();
    listing[FoldedName(name)].push_back(name);
    it.increment(ec);
  }
  for (auto& [folded, names] : listing) std::sort(names.begin(), names.end());
  return listings_[key] = std::move(listing);
}

// The entry of `dir` named `part` (exactly, else without regard to case) that is what we want.
// Among several case-insensitive matches the first in byte order wins, so a look-up never
// depends on the order the system lists a directory in. A name the kept listing does not have
// (or has only as something else, or no longer) is looked for in a fresh listing.
std::optional<std::filesystem::path> CourseDir::FindEntry(const std::filesystem::path& dir, const std::string& part,
                                                          Want want) const {
  std::filesystem::path exact = dir / part;
  if (Is(exact, want)) return exact;
  const std::string folded = FoldedName(part);
  // A folder listed for the first time is not listed a second time for the same name.
  const bool kept = listings_.contains(dir.string());
  for (const bool fresh : {false, true}) {
    if (fresh && !kept) break;
    const Listing& listing = ListingOf(dir, fresh);
    const auto names = listing.find(folded);
    if (names == listing.end()) continue;
    for (const std::string& name : names->second) {
      std::filesystem::path candidate = dir / name;
      if (Is(candidate, want)) return candidate;
    }
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> CourseDir::Resolve(std::string_view name) const {
  std::string text(name);
  // A NUL would cut the name short where the system sees it, behind the checks below.
  if (text.empty() || text.find('\0') != std::string::npos) return std::nullopt;
  std::replace(text.begin(), text.end(), '\\', '/');
  if (text.front() == '/') return std::nullopt;
  // A drive letter ("C:") is as absolute as a leading slash.
  if (text.size() >= 2 && text[1] == ':') return std::nullopt;
  // A trailing separator names a directory, which is never a file.
  if (text.back() == '/') return std::nullopt;

  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    start = end + 1;
    if (part == "..") {
      // Resolved by name, never handed to the system, so a link cannot lead the way out.
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
  }
  if (parts.empty()) return std::nullopt;

  std::filesystem::path current = root_;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    auto found = FindEntry(current, parts[i], i + 1 == parts.size() ? Want::kFile : Want::kDirectory);
    if (!found) return std::nullopt;
    current = std::move(*found);
  }
  return current;
}

std::optional<std::vector<std::uint8_t>> CourseDir::Read(std::string_view name) const {
  auto path = Resolve(name);
  if (!path) return std::nullopt;
  if (archive_) {
    const std::vector<std::uint8_t>& bytes = archive_->files[archive_files_.at(ArchiveName(*path))].bytes;
    if (bytes.size() > kMaxCourseFileBytes) throw CourseFileTooLarge(*path, bytes.size());
    return bytes;
  }
  InputResult in = ReadInputFile(*path, kMaxCourseFileBytes);
  if (in.too_large > 0) throw CourseFileTooLarge(*path, in.too_large);
  if (!in.ok()) return std::nullopt;
  if (inputs_) inputs_->AddInput(*path);
  return std::move(in.bytes);
}

// Only a plain name directly in the course directory. The file is made by the one call that
// also checks that nothing (a file in another letter case aside) stands there, a dangling
// symbolic link included, so that nothing outside the course is ever created through it and
// course data is never emptied.
WriteResult CourseDir::CreateEmpty(std::string_view name) const {
  const std::string text(name);
  const std::filesystem::path target = root_ / text;
  if (text.empty() || text == "." || text == ".." || text.find_first_of(std::string("/\\:\0", 4)) != std::string::npos)
    return WriteResult{WriteFailure::kRefusedTarget, Tr("%s: not a plain file name", target.string())};
  if (Resolve(text)) return WriteResult{WriteFailure::kRefusedTarget, Tr("%s: is there already", target.string())};
  if (archive_)
    return WriteResult{WriteFailure::kRefusedTarget, Tr("%s is a course file, which is read only", root_.string())};
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
  if (fd < 0) {
    const int error = errno;
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      return WriteResult{WriteFailure::kRefusedTarget, Tr("%s: is a symbolic link; nothing is created through it", target.string())};
    if (error == EEXIST) return WriteResult{WriteFailure::kRefusedTarget, Tr("%s: something else of that name is there", target.string())};
    return WriteResult{WriteFailure::kIoError, target.string() + ": " + lang::SystemErrorText(error)};
  }
  ::close(fd);
  return {};
}

std::vector<std::string> CourseDir::FileNames() const {
  std::vector<std::string> names;
  if (archive_) {
    for (const auto& [folded, parts] : ListingOf(root_, false))
      for (const std::string& part : parts)
        if (archive_files_.contains(part)) names.push_back(part);
  } else {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code type_ec;
      if (it->is_regular_file(type_ec)) names.push_back(it->path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace slate::platform
