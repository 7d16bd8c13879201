// Remembered window settings: the config file slate.conf and the command line over it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lang/language.h"
#include "platform/machine/window_platform.h"

namespace slate::shell {

// The window's scale and its range are the window's own (platform/machine/window_platform.h).
using platform::kDefaultScale;
using platform::kMaxScale;
using platform::kMinScale;

// Window settings as one source gives them; a setting the source does not name stays empty.
struct WindowSettings {
  std::optional<int> scale;
  std::optional<bool> aspect;
  std::optional<bool> fullscreen;
  std::optional<bool> fit;
  std::optional<bool> mute;
  std::optional<bool> speak;
  // The language of the player's own words: no window's, but a setting that the file and the
  // command line give alike, the command line first.
  std::optional<lang::Language> language;
};

// What a config file says, and one warning ("FILE:LINE: ...") for each line it ignores.
struct ConfigFile {
  WindowSettings settings;
  std::vector<std::string> warnings;
};

// Reads the text of a config file named `file_name` (for the warnings): lines "key = value",
// blank lines and "#" comments; a later line for the same key wins.
ConfigFile ParseConfig(std::string_view text, std::string_view file_name);

// The settings of `over` where it has them, else those of `base`.
WindowSettings MergeSettings(const WindowSettings& base, const WindowSettings& over);

// Where the config file is looked for: $XDG_CONFIG_HOME/slate/slate.conf when that variable
// holds an absolute path, else $HOME/.config/slate/slate.conf; nothing when neither is known.
std::optional<std::filesystem::path> DefaultConfigPath(std::string_view xdg_config_home, std::string_view home);

// Config files are a few lines; anything larger is not one.
inline constexpr std::uintmax_t kMaxConfigBytes = 64 * 1024;

// The text of a config file, or nothing when it is not a readable regular file of at most
// kMaxConfigBytes (a directory, a device, a missing file).
std::optional<std::string> ReadConfigText(const std::filesystem::path& path);

// The text without the blanks (spaces, tabs, carriage returns) at its start, or at its end, as the
// lines of a settings file are read.
std::string_view TrimStart(std::string_view s);
std::string_view TrimEnd(std::string_view s);

// A switch as a config file writes it (yes, true, on, 1 or no, false, off, 0); nothing for
// any other word.
std::optional<bool> ParseSwitch(std::string_view text);

// A scale from the command line or a config file; nothing unless it is a whole number within
// kMinScale..kMaxScale.
std::optional<int> ParseScale(std::string_view text);

// Why `value`, given to the setting called `name` (--scale, scale), is no scale.
std::string NotAScale(std::string_view name, std::string_view value);

// Why `value`, given to the setting called `name` (--lang, lang), names no language the
// player speaks.
std::string NotALanguage(std::string_view name, std::string_view value);

}  // namespace slate::shell
