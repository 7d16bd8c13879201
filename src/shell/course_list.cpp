// The lessons of a course folder: every definitions file with a PAT line, read with the
// loader's own line readers.
#include "shell/course_list.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <system_error>
#include <vector>

#include "defs/command_fields.h"
#include "defs/commands.h"
#include "defs/course_files.h"
#include "defs/lines.h"
#include "defs/loader.h"
#include "defs/window_table.h"
#include "platform/files/course_dir.h"
#include "platform/files/course_folder.h"
#include "shell/lesson_path.h"

namespace slate::shell {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLessonExtension = ".DEF";

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The lesson name that finds this file, or nothing: a name with a dot is loaded as it stands
// (without ".DEF"), and one too long loses its extension, so neither reaches the file.
std::optional<std::string> LessonNameOf(const std::string& file) {
  if (file.size() <= kLessonExtension.size()) return std::nullopt;
  const std::string stem = file.substr(0, file.size() - kLessonExtension.size());
  if (Upper(file.substr(stem.size())) != kLessonExtension) return std::nullopt;
  if (Upper(file) == defs::kSharedFile) return std::nullopt;
  if (stem.find('.') != std::string::npos || stem.find(' ') != std::string::npos) return std::nullopt;
  // The lesson loop looks for the name followed by ".def" cut to the file-name length.
  if (file.size() > defs::kFileNameLength) return std::nullopt;
  return stem;
}

// The lesson path the file sets, read as the loader reads it: the last PAT line wins.
std::string LessonPathOf(std::span<const std::uint8_t> bytes) {
  std::string path;
  bool in_window = false;
  defs::LineReader reader(bytes);
  while (!reader.AtEnd()) {
    const std::string line = reader.ReadJoinedLine();
    const defs::Classified c = defs::ClassifyLine(line, in_window);
    if (c.index == defs::kWIN) in_window = true;
    if (c.index == defs::kEND) in_window = false;
    if (c.index == defs::kPAT) path = line.substr(static_cast<std::size_t>(c.equals));
  }
  return path;
}

std::string Field(const std::string& s) { return s.empty() ? "-" : s; }

// The name a WIN line gives its window, read as the loader reads it: after the index field.
std::string WindowNameOf(std::string_view line, int position) {
  (void)defs::NextNumber(line, position, 0);
  return defs::Cut(defs::RemoveBlanks(defs::NextField(line, position)), defs::kNameLength);
}

}  // namespace

std::vector<LessonEntry> ListLessons(const platform::CourseDir& dir) {
  std::vector<LessonEntry> lessons;
  for (const std::string& file : dir.FileNames()) {
    const auto name = LessonNameOf(file);
    if (!name) continue;
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
      bytes = dir.Read(file);
    } catch (const platform::CourseFileTooLarge&) {
      continue;  // larger than the player reads: no lesson it could play
    }
    if (!bytes) continue;
    std::string path = LessonPathOf(*bytes);
    if (path.empty()) continue;
    LessonEntry entry;
    entry.name = *name;
    entry.file = file;
    entry.include = defs::ReadIncludeName(*bytes).name;
    const PathEntry first = TakePathEntry(path);
    entry.first_argument = first.argument;
    entry.first_kind = first.kind != kUnknownEntry ? std::string(EntryKindTable[static_cast<std::size_t>(first.kind)]) : "?";
    entry.title = LessonTitle(*bytes, entry.name);
    lessons.push_back(std::move(entry));
  }
  std::sort(lessons.begin(), lessons.end(), [](const LessonEntry& a, const LessonEntry& b) {
    return std::pair(Upper(a.name), a.name) < std::pair(Upper(b.name), b.name);
  });
  return lessons;
}

std::string LessonTitle(std::span<const std::uint8_t> lesson_file, std::string_view name) {
  std::string path = LessonPathOf(lesson_file);
  const std::string opening = TakePathEntry(path).argument;
  std::string window, first_title;
  bool in_window = false;
  defs::LineReader reader(lesson_file);
  while (!reader.AtEnd()) {
    const std::string line = reader.ReadJoinedLine();
    const defs::Classified c = defs::ClassifyLine(line, in_window, defs::kCommandMarker);
    if (c.index == defs::kWIN) window = WindowNameOf(line, c.equals);
    if (c.index == defs::kWIN || c.index == defs::kEND) in_window = c.index == defs::kWIN;
    if (c.index != defs::kBAR || !in_window) continue;
    const std::string title = defs::ReadBarFields(line, c.equals).title;
    if (defs::RemoveBlanks(title).empty()) continue;
    if (window == opening) return title;
    if (first_title.empty()) first_title = title;
  }
  return first_title.empty() ? std::string(name) : first_title;
}

std::string FormatLessonList(const std::vector<LessonEntry>& lessons) {
  std::vector<std::array<std::string, 4>> rows = {{"LESSON", "FILE", "INCLUDE", "FIRST ENTRY"}};
  for (const LessonEntry& l : lessons)
    rows.push_back({l.name, l.file, Field(l.include), l.first_kind + " " + Field(l.first_argument)});
  std::array<std::size_t, 4> width{};
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
  std::string out;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      if (c + 1 < row.size()) line += std::string(width[c] - row[c].size() + 2, ' ');
    }
    out += line + "\n";
  }
  return out;
}

std::optional<std::filesystem::path> InstalledDemoFolder() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  const fs::path demo = program.parent_path().parent_path() / "share" / "slate" / "demo";
  if (!platform::IsCourseFolder(demo)) return std::nullopt;
  return demo;
}

}  // namespace slate::shell
