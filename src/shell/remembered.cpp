// The remembered state: a few lines in the settings file's form, kept by the player itself.
#include "shell/remembered.h"

#include <algorithm>
#include <system_error>

#include "lang/system_error.h"
#include "lang/words.h"
#include "platform/files/text_lines.h"
#include "platform/files/user_dirs.h"
#include "shell/progress.h"

namespace slate::shell {

using lang::Tr;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRecentKey = "recent";
constexpr std::string_view kLearnerKey = "learner";

// Applies one line; a line it cannot read changes nothing.
void ApplyLine(Remembered& r, std::string_view line) {
  // The first "=" ends the key, so a path may hold more of them: "recent = /c/a=b" gives the value
  // "/c/a=b".
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return;
  const std::string_view key = TrimEnd(TrimStart(line.substr(0, eq)));
  // A path keeps its blanks and its "#": only the blank after "=" and a carriage return go.
  std::string_view value = TrimStart(line.substr(eq + 1));
  if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
  if (key == kRecentKey) {
    // The file lists the course opened last first, so when it has more lines than the list may
    // hold, the oldest are the ones dropped. A relative path is passed over, since it would mean
    // another folder in another working directory.
    if (!value.empty() && value.front() == '/' && r.recent.size() < kMaxRecentCourses) r.recent.emplace_back(value);
    return;
  }
  value = TrimEnd(value);
  if (key == kLearnerKey) {
    // BadLearnerName gives a reason when the name is bad, so an empty result lets the name in. A
    // bad name leaves the one from an earlier line standing.
    if (!BadLearnerName(value)) r.learner = std::string(value);
    return;
  }
  if (key == "scale") {
    if (const auto scale = ParseScale(value)) r.window.scale = scale;
  } else if (key == "fullscreen") {
    if (const auto on = ParseSwitch(value)) r.window.fullscreen = on;
  } else if (key == "mute") {
    if (const auto on = ParseSwitch(value)) r.window.mute = on;
  }
}

std::string Switch(bool on) { return on ? "yes" : "no"; }

}  // namespace

std::optional<fs::path> RememberedPath(std::string_view xdg_state_home, std::string_view home) {
  const auto state = platform::StateHome(xdg_state_home, home);
  if (!state) return std::nullopt;
  return *state / "slate" / "remembered";
}

Remembered ParseRemembered(std::string_view text) {
  Remembered r;
  for (std::string_view line : platform::SplitLines(text)) {
    // Only a "#" that begins the line, after blanks, makes a comment; a later one stays in the
    // value. Taking substr(0, 1) also holds for an empty line, where front() would not.
    if (TrimStart(line).substr(0, 1) == "#") continue;
    ApplyLine(r, line);
  }
  return r;
}

std::string FormatRemembered(const Remembered& r) {
  // Keep compares two of these texts to decide whether to write, so the text must follow from `r`
  // alone: a time in it would make every note rewrite the file.
  std::string text = "# What slate remembers between runs: the window settings changed in its window, the\n"
                     "# courses opened last and the learner. slate rewrites this file; settings you choose go\n"
                     "# in slate.conf.\n";
  // A setting never changed in a window gets no line, so that at the next run the settings file
  // still decides it.
  if (r.window.scale) text += "scale = " + std::to_string(*r.window.scale) + "\n";
  if (r.window.fullscreen) text += "fullscreen = " + Switch(*r.window.fullscreen) + "\n";
  if (r.window.mute) text += "mute = " + Switch(*r.window.mute) + "\n";
  // A name is one line of text, blanks at its ends left out as the reading leaves them.
  if (!r.learner.empty() && !BadLearnerName(r.learner) && TrimEnd(TrimStart(r.learner)) == r.learner)
    text += std::string(kLearnerKey) + " = " + r.learner + "\n";
  for (const fs::path& course : r.recent) {
    const std::string path = course.string();
    // A line ends at a line break, and the value at the end of its line.
    if (path.empty() || path.front() != '/' || path.find_first_of("\r\n") != std::string::npos) continue;
    text += std::string(kRecentKey) + " = " + path + "\n";
  }
  return text;
}

Remembered WithRecentCourse(Remembered r, const fs::path& course) {
  std::error_code ec;
  fs::path absolute = fs::weakly_canonical(fs::absolute(course, ec), ec);
  // When the file system cannot resolve the path, it is tidied by its text alone, which leaves
  // symbolic links as they are and keeps a trailing slash.
  if (ec) absolute = fs::absolute(course, ec).lexically_normal();
  // "alef/" and "alef" are one course.
  if (absolute.filename().empty() && absolute.has_parent_path()) absolute = absolute.parent_path();
  // Taking the course out before putting it in front moves it rather than doubling it: with A, B,
  // C remembered, opening C gives C, A, B. A ninth course pushes out the one opened longest ago.
  r.recent.erase(std::remove(r.recent.begin(), r.recent.end(), absolute), r.recent.end());
  r.recent.insert(r.recent.begin(), absolute);
  if (r.recent.size() > kMaxRecentCourses) r.recent.resize(kMaxRecentCourses);
  return r;
}

WindowSettings ChangedSettings(const platform::WindowChanges& changes) {
  WindowSettings s;
  s.mute = changes.mute;
  s.fullscreen = changes.fullscreen;
  s.scale = changes.scale;
  return s;
}

Remembered WithChangedSettings(Remembered r, const WindowSettings& changed) {
  // Each test asks whether the setting was changed, not whether it is on: a mute switched off
  // holds false and still replaces a remembered true.
  if (changed.scale) r.window.scale = changed.scale;
  if (changed.fullscreen) r.window.fullscreen = changed.fullscreen;
  if (changed.mute) r.window.mute = changed.mute;
  return r;
}

WindowSettings WithRemembered(const WindowSettings& resolved, const Remembered& remembered,
                              const WindowSettings& command_line) {
  // `resolved` already has the command line in it, but the remembered settings go over that, so
  // the command line is put on again last. With scale 2 in the settings file, 3 remembered and 4
  // on the command line, the inner merge gives 3 and the outer 4; without the command line's
  // scale, 3 stays.
  return MergeSettings(MergeSettings(resolved, remembered.window), command_line);
}

Remembered ReadRemembered(const fs::path& path) {
  const auto text = ReadConfigText(path);
  return text ? ParseRemembered(*text) : Remembered{};
}

platform::WriteResult WriteRemembered(const fs::path& path, const Remembered& r) {
  std::error_code ec;
  // A folder that is already there is no error, so this runs before every write.
  fs::create_directories(path.parent_path(), ec);
  if (ec) {
    return {platform::WriteFailure::kIoError, Tr("cannot make the folder %s: %s", path.parent_path().string(), lang::SystemErrorText(ec.value()))};
  }
  return platform::WriteOutputFile(path, FormatRemembered(r));
}

namespace {

// Puts `next` in the file when it says more than the file does; why it could not be written.
std::optional<std::string> Keep(RememberedFile& file, Remembered next) {
  // The texts are compared rather than the fields, so a change that the file cannot hold, such as
  // a course path with a line break added to a short list, neither writes nor alters the state.
  if (FormatRemembered(next) == FormatRemembered(file.state)) return std::nullopt;
  // The state takes the new values before the write, so the run goes on with them even when the
  // file could not be written.
  file.state = std::move(next);
  const platform::WriteResult written = WriteRemembered(file.path, file.state);
  if (written.ok()) return std::nullopt;
  return Tr("cannot remember the courses and settings: %s", written.reason);
}

}  // namespace

std::optional<std::string> NoteOpenedCourse(RememberedFile& file, const fs::path& course) {
  return Keep(file, WithRecentCourse(file.state, course));
}

std::string LearnerOfRun(const std::string& named, bool window, const Remembered& remembered) {
  if (!named.empty()) return named;
  // A remembered name counts only in a window; a headless run without --learner takes the default
  // name, whatever was given on the chooser.
  return window && !remembered.learner.empty() ? remembered.learner : DefaultLearner();
}

std::optional<std::string> NoteLearner(RememberedFile& file, const std::string& learner) {
  // The change is made on a copy, because Keep needs the old state in `file` to tell whether
  // anything differs.
  Remembered next = file.state;
  next.learner = learner;
  return Keep(file, std::move(next));
}

std::optional<std::string> NoteChangedSettings(RememberedFile& file, const WindowSettings& changed) {
  return Keep(file, WithChangedSettings(file.state, changed));
}

}  // namespace slate::shell
