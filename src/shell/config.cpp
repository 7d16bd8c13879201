// The config file: a few window settings a learner wants every time, kept between runs.
#include "shell/config.h"

#include <array>
#include <charconv>
#include <system_error>

#include "lang/words.h"
#include "platform/files/input_file.h"
#include "platform/files/text_lines.h"
#include "platform/files/user_dirs.h"

namespace slate::shell {

using lang::Tr;

namespace {

// The carriage return counts as a blank, so one left at the end of a line does not become part of
// a value.
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view s) { return TrimEnd(TrimStart(s)); }

// The setting a key names, for the switches; nullptr for any other key.
std::optional<bool>* SwitchOf(WindowSettings& s, std::string_view key) {
  // The pointer leads into `s` itself, so what the caller writes through it lands in the settings.
  if (key == "aspect") return &s.aspect;
  if (key == "fullscreen") return &s.fullscreen;
  if (key == "fit") return &s.fit;
  if (key == "mute") return &s.mute;
  if (key == "speak") return &s.speak;
  return nullptr;
}

// Applies one "key = value" line; the reason when it cannot.
std::optional<std::string> ApplyLine(WindowSettings& s, std::string_view line) {
  // The split is at the first "=", so any later one stays in the value: "scale = 2 = 3" gives the
  // value "2 = 3", which ParseScale refuses.
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return Tr("expected \"key = value\"");
  const std::string_view key = Trim(line.substr(0, eq));
  const std::string_view value = Trim(line.substr(eq + 1));
  if (key == "scale") {
    const auto scale = ParseScale(value);
    // A refused scale returns before the assignment, so the scale of an earlier line stands.
    if (!scale) return NotAScale(key, value);
    s.scale = scale;
    return std::nullopt;
  }
  if (key == "lang") {
    s.language = lang::ParseLanguage(value);
    if (!s.language) return NotALanguage(key, value);
    return std::nullopt;
  }
  if (std::optional<bool>* setting = SwitchOf(s, key)) {
    const auto on = ParseSwitch(value);
    if (!on) return Tr("%s wants yes or no, not '%s'", key, value);
    *setting = on;
    return std::nullopt;
  }
  // This list is written out by hand: a key added above or in SwitchOf has to be added here too.
  return Tr("unknown key '%s' (known: %s)", key, "scale, aspect, fullscreen, fit, mute, speak, lang");
}

}  // namespace

std::string_view TrimStart(std::string_view s) {
  const std::size_t first = s.find_first_not_of(kBlanks);
  // For an empty or all-blank text the search gives npos, and substr(npos) would throw on an empty
  // or shorter text. The result views the caller's characters, which must outlive it.
  return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

std::string_view TrimEnd(std::string_view s) {
  const std::size_t last = s.find_last_not_of(kBlanks);
  return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}

// The words people write for a switch in config files.
std::optional<bool> ParseSwitch(std::string_view text) {
  static constexpr std::array<std::string_view, 4> kOn = {"yes", "true", "on", "1"};
  static constexpr std::array<std::string_view, 4> kOff = {"no", "false", "off", "0"};
  // The comparison is exact and heeds case, so "Yes" is no switch.
  for (std::string_view w : kOn)
    if (text == w) return true;
  for (std::string_view w : kOff)
    if (text == w) return false;
  return std::nullopt;
}

std::optional<int> ParseScale(std::string_view text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // from_chars stops at the first character that is no digit: "3x" reads as 3 with `end` at the
  // "x", so the check of `end` refuses it. Empty text and a number too large for an int come back
  // in `ec`.
  if (ec != std::errc() || end != text.data() + text.size() || n < kMinScale || n > kMaxScale) return std::nullopt;
  return n;
}

std::string NotALanguage(std::string_view name, std::string_view value) {
  std::string known;
  for (lang::Language l : lang::kLanguages) known += (known.empty() ? "" : ", ") + std::string(lang::Code(l));
  return Tr("%s wants a language the player speaks (%s), not '%s'", name, known, value);
}

std::string NotAScale(std::string_view name, std::string_view value) {
  return Tr("%s wants a whole number from %d to %d, not '%s'", name, kMinScale, kMaxScale, value);
}

ConfigFile ParseConfig(std::string_view text, std::string_view file_name) {
  ConfigFile out;
  int number = 0;
  for (std::string_view line : platform::SplitLines(text)) {
    // Counted before blank and comment lines are skipped, so a warning gives the line's place in
    // the file.
    ++number;
    // A "#" begins a comment wherever it stands: no value holds one.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    // Trimmed after the comment is cut: "mute = yes  # quiet" leaves "mute = yes", and a line with
    // only a comment becomes empty and is skipped.
    line = Trim(line);
    if (line.empty()) continue;
    if (auto why = ApplyLine(out.settings, line)) {
      out.warnings.push_back(Tr("%s:%d: %s; line ignored", file_name, number, *why));
    }
  }
  return out;
}

WindowSettings MergeSettings(const WindowSettings& base, const WindowSettings& over) {
  WindowSettings s = base;
  // These tests ask whether a setting is present, not whether it is true: a `mute` of false in
  // `over` still replaces true in `base`. A new field of WindowSettings needs its line here, or
  // the value in `over` is lost.
  if (over.scale) s.scale = over.scale;
  if (over.aspect) s.aspect = over.aspect;
  if (over.fullscreen) s.fullscreen = over.fullscreen;
  if (over.fit) s.fit = over.fit;
  if (over.mute) s.mute = over.mute;
  if (over.speak) s.speak = over.speak;
  if (over.language) s.language = over.language;
  return s;
}

std::optional<std::filesystem::path> DefaultConfigPath(std::string_view xdg_config_home, std::string_view home) {
  const auto config_home = platform::ConfigHome(xdg_config_home, home);
  if (!config_home) return std::nullopt;
  return *config_home / "slate" / "slate.conf";
}

std::optional<std::string> ReadConfigText(const std::filesystem::path& path) {
  const platform::InputResult read = platform::ReadInputFile(path, kMaxConfigBytes);
  if (!read.ok()) return std::nullopt;
  // Built from the whole byte range, so a zero byte does not cut the text short.
  return std::string(read.bytes.begin(), read.bytes.end());
}

}  // namespace slate::shell
