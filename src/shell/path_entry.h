// The typed path of the course browser: a line the learner types the path of a folder into.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "core/runtime_fwd.h"

namespace slate::shell {

// A typed path is at most this long, as a path of the system is.
inline constexpr std::size_t kMaxTypedPath = 4096;

// The text after `key` is typed into `text`: a printable character or the blank added (up to
// kMaxTypedPath), Backspace taking the last character off; any other key leaves it.
std::string TypedText(std::string text, int key);

// The folder a typed path names: a leading "~" is `home`, and a relative path is taken from the
// current directory.
std::filesystem::path TypedFolder(const std::string& typed, const std::string& home);

// Lets the learner type a path, from `start` on: Enter gives it, Esc gives nothing, F1 shows the
// help and comes back.
std::optional<std::string> TypePath(Runtime& rt, std::string start);

}  // namespace slate::shell
