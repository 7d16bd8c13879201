// Where a script's shot may be written. A script is data that travels with a course, so its
// shots go below the working directory by a name the script's rule allows, through no symbolic
// link, and over no file that is not a PNG (a shot replaces only an earlier shot).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace slate::platform {

// Why the way to the relative name `file` may not be taken: one of its directories, or the file
// itself, is a symbolic link (said with both names); nothing when none is.
std::optional<std::string> ShotPathProblem(std::string_view file);

// Why a script's shot may not be written to `file` now: its name breaks the script's rule, a
// symbolic link lies on its way, or a file that is not a PNG stands there; nothing when it may.
std::optional<std::string> ShotTargetProblem(const std::string& file);

}  // namespace slate::platform
