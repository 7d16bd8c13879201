// The lessons of a course folder: every definitions file with a PAT line, each read once and
// gone through once with the loader's own line readers.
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
#include "lang/words.h"
#include "platform/files/course_dir.h"
#include "platform/files/course_folder.h"
#include "shell/lesson_path.h"
#include "shell/screen_words.h"

namespace slate::shell {

using lang::Tr;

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

// What one pass over a lesson file finds: the lesson path as the loader sets it (the last PAT
// line wins, cut as the loader cuts it), and every title bar of a window that shows a title, with
// its window, in file order. Only PAT, WIN and title-bar lines have their fields read.
struct LessonFileFacts {
  // A title bar of a window: where its BAR line and the window's WIN line start.
  struct Bar {
    std::size_t win_at = 0;
    std::size_t bar_at = 0;
  };
  std::string path;
  std::vector<Bar> bars;  // in file order
};

// The name a WIN line gives its window, read as the loader reads it: after the index field.
std::string WindowNameOf(std::string_view line) {
  int position = defs::EqualsPosition(line);
  (void)defs::NextNumber(line, position, 0);
  return defs::Cut(defs::RemoveBlanks(defs::NextField(line, position)), defs::kNameLength);
}

// A title of blanks alone shows nothing.
bool ShowsSomething(std::string_view title) { return title.find_first_not_of(' ') != std::string_view::npos; }

// The lines that hold no command are passed unread, and only the path's lines are read whole:
// the places of the window and title-bar lines are kept, to be read when the title is chosen.
LessonFileFacts ReadLessonFile(std::span<const std::uint8_t> bytes) {
  LessonFileFacts facts;
  std::size_t win_at = 0;  // where the last WIN line starts
  bool in_window = false;
  defs::MarkerReader reader(bytes, defs::kCommandMarker);
  defs::MarkerReader::Mark mark;
  while (reader.Next(mark)) {
    switch (defs::CommandOf(mark.keyword, in_window)) {
      case defs::kWIN:
        win_at = reader.LineStart();
        in_window = true;
        break;
      case defs::kEND:
        in_window = false;
        break;
      case defs::kPAT: {
        const std::string_view line = reader.Line();
        const auto equals = static_cast<std::size_t>(defs::EqualsPosition(line));
        facts.path = defs::Cut(line.substr(equals), defs::kPathLength);
        break;
      }
      case defs::kBAR:  // a command only inside a window
        facts.bars.push_back(LessonFileFacts::Bar{win_at, reader.LineStart()});
        break;
      default:
        break;
    }
  }
  return facts;
}

// The line of the file that starts at `at`, joined as the loader joins it.
std::string LineAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  return defs::LineReader(bytes.subspan(at)).ReadJoinedLine();
}

// The title of the window the path opens with, else the first title, else the lesson's name:
// the title bars in file order, until the opening window's.
std::string TitleOf(const LessonFileFacts& facts, std::span<const std::uint8_t> bytes, std::string_view name) {
  std::string path = facts.path;
  const std::string opening = TakePathEntry(path).argument;
  std::optional<std::string> first;
  std::optional<std::size_t> named_at;  // the WIN line whose name was read last
  std::string window;
  for (const LessonFileFacts::Bar& bar : facts.bars) {
    const std::string line = LineAt(bytes, bar.bar_at);
    const std::string_view title = defs::ReadBarFields(line, defs::EqualsPosition(line)).title;
    if (!ShowsSomething(title)) continue;
    if (!first) first = std::string(title);
    if (named_at != bar.win_at) {
      named_at = bar.win_at;
      window = WindowNameOf(LineAt(bytes, bar.win_at));
    }
    if (window == opening) return std::string(title);
  }
  return first ? *first : std::string(name);
}

std::string Field(const std::string& s) { return s.empty() ? "-" : s; }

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
    const LessonFileFacts facts = ReadLessonFile(*bytes);
    if (facts.path.empty()) continue;
    LessonEntry entry;
    entry.name = *name;
    entry.file = file;
    entry.include = defs::ReadIncludeName(*bytes).name;
    std::string path = facts.path;
    const PathEntry first = TakePathEntry(path);
    entry.first_argument = first.argument;
    entry.first_kind = first.kind != kUnknownEntry ? std::string(EntryKindTable[static_cast<std::size_t>(first.kind)]) : "?";
    entry.title = TitleOf(facts, *bytes, entry.name);
    lessons.push_back(std::move(entry));
  }
  std::sort(lessons.begin(), lessons.end(),
            [](const LessonEntry& a, const LessonEntry& b) { return BeforeByName(a.name, b.name); });
  return lessons;
}

bool BeforeByName(std::string_view a, std::string_view b) { return std::pair(Upper(a), a) < std::pair(Upper(b), b); }

std::string LessonTitle(std::span<const std::uint8_t> lesson_file, std::string_view name) {
  return TitleOf(ReadLessonFile(lesson_file), lesson_file, name);
}

std::string FormatLessonList(const std::vector<LessonEntry>& lessons) {
  // The heading in the run's language; the columns line up by characters, whatever their bytes.
  std::vector<std::array<std::string, 4>> rows = {
      {Tr("LESSON"), Tr("FILE"), Tr("INCLUDE"), Tr("FIRST ENTRY")}};
  for (const LessonEntry& l : lessons)
    rows.push_back({l.name, l.file, Field(l.include), l.first_kind + " " + Field(l.first_argument)});
  std::array<std::size_t, 4> width{};
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], CharacterCount(row[c]));
  std::string out;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      if (c + 1 < row.size()) line += std::string(width[c] - CharacterCount(row[c]) + 2, ' ');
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
