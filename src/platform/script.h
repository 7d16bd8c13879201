// Input scripts: one event a line, as course authors and tests write them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace slate::platform {

struct ScriptEvent {
  enum class Kind { kClick, kRightClick, kMove, kKey, kWait, kShot };
  Kind kind = Kind::kMove;
  int x = 0;
  int y = 0;
  std::vector<std::uint8_t> key_codes;  // one code, or 0 followed by a scan code
  int wait_ms = 0;
  std::string file;  // shot
  int line = 0;      // line number in the script, for messages
};

// Parses a whole script. On a bad line returns nothing and sets `error` to
// "LINE: problem" with the 1-based line number.
std::optional<std::vector<ScriptEvent>> ParseScript(std::string_view text, std::string* error);

// Writes events back as script text (used by --record).
std::string FormatScript(const std::vector<ScriptEvent>& events);

}  // namespace slate::platform
