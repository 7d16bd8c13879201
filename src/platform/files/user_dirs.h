// The learner's own folders as the desktop names them (the XDG base directories and
// xdg-user-dirs): settings, what is kept between runs, saved screens.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace slate::platform {

// The folder of the learner's settings: $XDG_CONFIG_HOME when it holds an absolute path (the
// base directory rules ignore a relative one), else $HOME/.config; nothing when neither is known.
std::optional<std::filesystem::path> ConfigHome(std::string_view xdg_config_home, std::string_view home);

// The folder of what the learner's programs keep between runs (the learner record, the courses opened last): $XDG_STATE_HOME
// when it holds an absolute path, else $HOME/.local/state; nothing when neither is known.
std::optional<std::filesystem::path> StateHome(std::string_view xdg_state_home, std::string_view home);

// The pictures folder that the text of a user-dirs.dirs file names (XDG_PICTURES_DIR="..."
// with "$HOME" standing for `home`), or nothing when it names none or names the home folder
// itself, which the desktop's rules read as "no such folder".
std::optional<std::filesystem::path> ParsePicturesDir(std::string_view user_dirs, std::string_view home);

// The existing pictures folder from $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset),
// or nothing.
std::optional<std::filesystem::path> PicturesDir();

// Where a screen the learner saves (F12) goes: the pictures folder, else the current directory.
std::filesystem::path ScreenshotFolder();

}  // namespace slate::platform
