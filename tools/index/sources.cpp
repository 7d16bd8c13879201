// Finding the courses of an archive.
#include "index/sources.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "platform/files/archive.h"
#include "platform/files/course_folder.h"

namespace slate::index {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxIdLetters = 48;

// FNV-1a: a digest, not a defence; a stranger gains nothing by making two stamps alike.
struct Digest {
  std::uint64_t value = 1469598103934665603ull;
  void Add(std::string_view bytes) {
    for (const char c : bytes) value = (value ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    value = (value ^ 0xff) * 1099511628211ull;  // ends each part, so that "ab","c" differs from "a","bc"
  }
  std::string Hex(int digits) const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return std::string(text + 16 - digits);
  }
};

void AddFile(Digest& d, const fs::path& path, const std::string& name) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return;
  d.Add(name);
  d.Add(std::to_string(st.st_size));
  d.Add(std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec));
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return !b.empty() && fs::equivalent(a, b, ec);
}

}  // namespace

std::vector<Source> FindCourses(const fs::path& archive, const fs::path& skip) {
  std::vector<Source> found;
  if (platform::IsCourseFolder(archive)) return {Source{archive, "", false}};
  std::error_code ec;
  fs::recursive_directory_iterator it(archive, ec);
  for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    std::error_code kind_ec;
    const bool folder = it->is_directory(kind_ec) && !it->is_symlink(kind_ec);
    const std::string relative = path.lexically_relative(archive).generic_string();
    if (platform::IsHiddenName(path.filename().string()) || (folder && SameFolder(path, skip))) {
      if (folder) it.disable_recursion_pending();
      continue;
    }
    if (folder && platform::IsCourseFolder(path)) {
      found.push_back({path, relative, false});
      it.disable_recursion_pending();
    } else if (!folder && platform::IsCourseFile(path)) {
      found.push_back({path, relative, true});
    }
  }
  std::sort(found.begin(), found.end(), [](const Source& a, const Source& b) { return a.relative < b.relative; });
  return found;
}

std::string StampOf(const Source& source) {
  Digest d;
  d.Add(SLATE_VERSION);
  if (source.course_file) {
    AddFile(d, source.path, "");
    return d.Hex(16);
  }
  std::vector<std::pair<std::string, fs::path>> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(source.path, ec), end; !ec && it != end; it.increment(ec))
    files.emplace_back(it->path().lexically_relative(source.path).generic_string(), it->path());
  std::sort(files.begin(), files.end());
  for (const auto& [name, path] : files) AddFile(d, path, name);
  return d.Hex(16);
}

std::string IdOf(const std::string& relative) {
  std::string id;
  for (const char c : relative) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain)
      id += c;
    else if (!id.empty() && id.back() != '-')
      id += '-';
    if (id.size() >= kMaxIdLetters) break;
  }
  while (!id.empty() && id.back() == '-') id.pop_back();
  Digest d;
  d.Add(relative);
  return (id.empty() ? "course" : id) + "-" + d.Hex(12);
}

}  // namespace slate::index
