// The lessons of a course folder, as `slate --list` prints them and the chooser offers them.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <string>
#include <vector>

namespace slate::platform {
class CourseDir;
}

namespace slate::shell {

// One definitions file that holds a lesson path.
struct LessonEntry {
  std::string name;            // what names it on the command line: the file name less ".DEF"
  std::string file;            // the file as the folder names it
  std::string include;         // the include file its first lines name, or empty
  std::string first_kind;      // the kind of the path's first entry ("INTRO", "DATA" ...), or "?"
  std::string first_argument;  // that entry's argument
  std::string title = {};      // what a learner knows it by (LessonTitle), bytes as the player draws them
};

// The title a learner understands for a lesson, taken from its file's bytes: the title bar
// (BAR) text of the window its path opens with, else that of the first window with a title
// bar, else `name`. Bytes as the player draws them.
std::string LessonTitle(std::span<const std::uint8_t> lesson_file, std::string_view name);

// Whether the name `a` comes before `b` in the order the player lists names in: letter case
// aside, and where only letter case tells them apart, by their bytes.
bool BeforeByName(std::string_view a, std::string_view b);

// The definitions files of the folder other than the shared one that hold a lesson path and
// that a lesson name can reach, in name order (letter case aside).
std::vector<LessonEntry> ListLessons(const platform::CourseDir& dir);

// The list as a table with a heading, one lesson a line; "-" for an empty field.
std::string FormatLessonList(const std::vector<LessonEntry>& lessons);

// The demo course installed beside the program (PREFIX/share/slate/demo for PREFIX/bin/slate),
// when it is there.
std::optional<std::filesystem::path> InstalledDemoFolder();

}  // namespace slate::shell
