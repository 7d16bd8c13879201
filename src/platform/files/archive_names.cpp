// The names of course files and of what they hold: the rules every reader of a course file
// keeps, apart from the zip reader itself (archive.cpp).
#include "platform/files/archive.h"

#include <string>

#include "platform/files/course_folder.h"

namespace slate::platform {

namespace {

// The last part of a name, '/' between folders.
std::string_view LastPart(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

std::string FoldedName(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool IsHiddenName(std::string_view part) {
  const std::string lower = FoldedName(part);
  return lower.starts_with('.') || lower == "thumbs.db" || lower == "desktop.ini";
}

bool HasCourseFileExtension(std::string_view name) {
  // An extension alone (".zip") is a hidden file's name, not a course file's.
  const std::string lower = FoldedName(LastPart(name));
  return (lower.ends_with(kZipExtension) && lower.size() > kZipExtension.size()) ||
         (lower.ends_with(kCourseFileExtension) && lower.size() > kCourseFileExtension.size());
}

bool IsSharedDefinitionsName(std::string_view name) {
  return FoldedName(LastPart(name)) == FoldedName(kSharedDefinitions);
}

}  // namespace slate::platform
