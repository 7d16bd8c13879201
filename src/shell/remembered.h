// What the player remembers between runs in a window, apart from the settings file the user
// writes: the window settings the learner changed in the window (Ctrl+M, Alt+Enter, its size),
// the courses opened last and the learner's name given on the chooser, in
// $XDG_STATE_HOME/slate/remembered.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/output_file.h"
#include "platform/machine/platform.h"
#include "shell/config.h"

namespace slate::shell {

// The courses opened last that are remembered, at most.
inline constexpr std::size_t kMaxRecentCourses = 8;

struct Remembered {
  // What the learner changed last: the mute, fullscreen and scale settings, each only once it
  // was changed in a window. They stand over the settings file and under the command line.
  WindowSettings window;
  std::vector<std::filesystem::path> recent;  // absolute, the course opened last first
  std::string learner;  // the learner's name given on the chooser last (UTF-8), whose record a run keeps
};

// Where it is kept: $XDG_STATE_HOME/slate/remembered, or under ~/.local/state; nothing when
// neither variable is known.
std::optional<std::filesystem::path> RememberedPath(std::string_view xdg_state_home, std::string_view home);

// Reads the text of the file: lines "key = value" for scale, fullscreen, mute, recent and learner, "#"
// comments. The player writes the file, so a line it cannot read (a file from a later version,
// or damaged) is passed over without a word, and goes at the next write.
Remembered ParseRemembered(std::string_view text);

// The text of the file for `remembered`; a course path that a line cannot hold is left out.
std::string FormatRemembered(const Remembered& remembered);

// `remembered` with `course` as the course opened last: first in the list, once, the list cut
// to kMaxRecentCourses.
Remembered WithRecentCourse(Remembered remembered, const std::filesystem::path& course);

// The window settings that the learner's changes of a window make.
WindowSettings ChangedSettings(const platform::WindowChanges& changes);

// `remembered` with the settings the learner changed (those `changed` has) put over it.
Remembered WithChangedSettings(Remembered remembered, const WindowSettings& changed);

// The window settings a run opens with: `resolved` (the settings file under the command line)
// with what the learner changed last over the file's, and the command line's over both.
WindowSettings WithRemembered(const WindowSettings& resolved, const Remembered& remembered,
                              const WindowSettings& command_line);

// The file's contents; nothing remembered when it is missing or is no readable regular file.
Remembered ReadRemembered(const std::filesystem::path& path);

// Writes the file whole (its folder made when missing), a temporary file renamed over it.
platform::WriteResult WriteRemembered(const std::filesystem::path& path, const Remembered& remembered);

// The remembered state a window run keeps up to date: its file, and what the file holds now.
struct RememberedFile {
  std::filesystem::path path;
  Remembered state;
};

// Notes `course` as the course opened last and writes the file when that changes it; why it
// could not be written, when it could not.
std::optional<std::string> NoteOpenedCourse(RememberedFile& file, const std::filesystem::path& course);

// The learner whose record a run keeps: the one --learner names (`named`), else in a window the
// name given on the chooser last (`remembered`), else the login name.
std::string LearnerOfRun(const std::string& named, bool window, const Remembered& remembered);

// Notes `learner` as the learner's name and writes the file when that changes it; why it could
// not be written, when it could not.
std::optional<std::string> NoteLearner(RememberedFile& file, const std::string& learner);

// Notes the settings the learner changed and writes the file when that changes it; why it could
// not be written, when it could not.
std::optional<std::string> NoteChangedSettings(RememberedFile& file, const WindowSettings& changed);

}  // namespace slate::shell
