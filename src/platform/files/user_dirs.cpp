// The learner's base directories and the pictures folder of xdg-user-dirs.
#include "platform/files/user_dirs.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/files/say.h"
#include "platform/files/text_lines.h"

namespace slate::platform {

namespace {

constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
constexpr std::string_view kHome = "$HOME";
// The file is a few lines; a larger one is not what it claims to be.
constexpr std::size_t kMaxUserDirsBytes = 16 * 1024;

// "/home/u/" and "/home/u" are one folder.
std::filesystem::path Normal(const std::filesystem::path& p) {
  std::filesystem::path n = p.lexically_normal();
  return n.has_parent_path() && n.filename().empty() ? n.parent_path() : n;
}

}  // namespace

namespace {

// A base directory: the variable's value when it is an absolute path (the rules ignore a relative
// one), else `under_home` in the home folder.
std::optional<std::filesystem::path> BaseDirectory(std::string_view value, std::string_view home,
                                                   std::string_view under_home) {
  if (!value.empty() && value.front() == '/') return std::filesystem::path(value);
  if (!home.empty()) return std::filesystem::path(home) / under_home;
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> ConfigHome(std::string_view xdg_config_home, std::string_view home) {
  return BaseDirectory(xdg_config_home, home, ".config");
}

std::optional<std::filesystem::path> StateHome(std::string_view xdg_state_home, std::string_view home) {
  return BaseDirectory(xdg_state_home, home, ".local/state");
}

std::optional<std::filesystem::path> ParsePicturesDir(std::string_view user_dirs, std::string_view home) {
  std::optional<std::filesystem::path> found;
  for (std::string_view line : SplitLines(user_dirs)) {
    if (line.substr(0, kKey.size()) != kKey) continue;
    line.remove_prefix(kKey.size());
    // The value is quoted, and either absolute or relative to $HOME.
    if (line.size() < 2 || line.front() != '"' || line.find('"', 1) == std::string_view::npos) continue;
    std::string_view value = line.substr(1, line.find('"', 1) - 1);
    std::string path;
    if (value.substr(0, kHome.size()) == kHome) {
      if (home.empty()) continue;
      path = std::string(home) + std::string(value.substr(kHome.size()));
    } else if (!value.empty() && value.front() == '/') {
      path = std::string(value);
    } else {
      continue;
    }
    const std::filesystem::path normal = Normal(path);
    found = home.empty() || normal != Normal(std::string(home)) ? std::optional(normal) : std::nullopt;
  }
  return found;
}

std::optional<std::filesystem::path> PicturesDir() {
  const std::string_view home = EnvironmentValue("HOME");
  const auto config = ConfigHome(EnvironmentValue("XDG_CONFIG_HOME"), home);
  if (!config) return std::nullopt;
  const std::filesystem::path file = *config / "user-dirs.dirs";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  // The file's first kMaxUserDirsBytes, through the C library (a file stream would bring the
  // C++ locales into the browser's player, a tenth of its size).
  std::string text(kMaxUserDirsBytes, '\0');
  std::FILE* in = std::fopen(file.c_str(), "rb");
  text.resize(in ? std::fread(text.data(), 1, text.size(), in) : 0);
  if (in) std::fclose(in);
  auto dir = ParsePicturesDir(text, home);
  if (!dir || !std::filesystem::is_directory(*dir, ec)) return std::nullopt;
  return dir;
}

std::filesystem::path ScreenshotFolder() {
  std::error_code ec;
  return PicturesDir().value_or(std::filesystem::current_path(ec));
}

}  // namespace slate::platform
