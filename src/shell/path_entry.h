// The lines the learner types on the player's own screens: the path of a folder (the course
// browser's), the learner's name (the chooser's).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "core/runtime_fwd.h"
#include "shell/screen_words.h"

namespace slate::shell {

// A typed path is at most this long, as a path of the system is.
inline constexpr std::size_t kMaxTypedPath = 4096;

// The text after `key` is typed into `text`: a printable character or the blank added (up to
// `most` characters), Backspace taking the last character off; any other key leaves it.
std::string TypedText(std::string text, int key, std::size_t most = kMaxTypedPath);

// What a typed line is for, as its screen says it: the place in the title bar, the heading, the
// note under the field, the word of the Enter button, the way the line reads, and its most
// characters.
struct LineEntry {
  std::string place;
  std::string heading;
  std::string note;
  std::string enter;
  LineDirection direction = LineDirection::kLeftToRight;
  std::size_t most = kMaxTypedPath;
};

// Lets the learner type a line, from `start` on: Enter gives it, Esc gives nothing, F1 shows the
// help and comes back. A line too long for its field shows its end.
std::optional<std::string> TypeLine(Runtime& rt, const LineEntry& entry, std::string start);

// The folder a typed path names: a leading "~" is `home`, and a relative path is taken from the
// current directory.
std::filesystem::path TypedFolder(const std::string& typed, const std::string& home);

// Lets the learner type a path, from `start` on: Enter gives it, Esc gives nothing, F1 shows the
// help and comes back.
std::optional<std::string> TypePath(Runtime& rt, std::string start);

}  // namespace slate::shell
