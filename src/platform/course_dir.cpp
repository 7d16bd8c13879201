// Case-insensitive, contained file look-up in the course directory.
#include "platform/course_dir.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

namespace slate::platform {
namespace {

// Compares byte by byte, so in a multi-byte encoding only what the C locale's tolower folds singly
// can match across case.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter: tolower is undefined for a negative char, which bytes above 127 can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

CourseDir::CourseDir(std::filesystem::path root) : root_(std::move(root)) {}

// Walks down from root_ one part at a time, fixing each part's letter case on the way:
// "Pics\Cat.BMP" becomes "Pics/Cat.BMP", then "Pics" and "Cat.BMP" are matched in turn.
std::optional<std::filesystem::path> CourseDir::Resolve(std::string_view name) const {
  std::string text(name);
  std::replace(text.begin(), text.end(), '\\', '/');
  if (text.empty() || text.front() == '/') return std::nullopt;
  // A drive letter ("C:") is as absolute as a leading slash.
  if (text.size() >= 2 && text[1] == ':') return std::nullopt;
  std::filesystem::path current = root_;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    start = end + 1;
    // Empty and "." parts stay in the same folder, so "a//b" and "a/./b" both mean "a/b".
    if (part.empty() || part == ".") {
      if (end == text.size()) break;
      continue;
    }
    // Refused even where it would stay inside, as in "a/../b".
    if (part == "..") return std::nullopt;
    std::error_code ec;
    std::filesystem::path exact = current / part;
    // The exact spelling wins over a match in another case, and spares listing the folder.
    if (std::filesystem::exists(exact, ec)) {
      current = exact;
    } else {
      bool found = false;
      // With ec, a folder that cannot be opened gives an empty loop, and so no match.
      for (const auto& entry : std::filesystem::directory_iterator(current, ec)) {
        if (SameIgnoringCase(entry.path().filename().string(), part)) {
          current = entry.path();
          found = true;
          break;
        }
      }
      if (!found) return std::nullopt;
    }
    if (end == text.size()) break;
  }
  std::error_code ec;
  // The walk accepts any kind of entry, so a name that ends at a folder is turned away here.
  if (!std::filesystem::is_regular_file(current, ec)) return std::nullopt;
  return current;
}

std::optional<std::vector<std::uint8_t>> CourseDir::Read(std::string_view name) const {
  auto path = Resolve(name);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses keep this from parsing as a function declaration. An empty file yields
  // an empty vector, not nullopt.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool CourseDir::CreateEmpty(std::string_view name) const {
  std::string text(name);
  // Without separators the name cannot reach into another folder.
  if (text.empty() || text.find('/') != std::string::npos || text.find('\\') != std::string::npos ||
      text == "..")
    return false;
  std::ofstream out(root_ / text, std::ios::binary);
  return static_cast<bool>(out);
}

}  // namespace slate::platform
