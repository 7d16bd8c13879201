// Reading and writing input scripts: one event a line, "#" to the end of a line is a comment.
#include "platform/script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <limits>

#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/text_lines.h"

namespace slate::platform {
namespace {

// Turns script text into events and events back into text. ParseScript strips the comment from
// each line, trims it and hands it to ParseLine, which picks the kind by the verb and fills the
// fields that kind uses. In the line parsers a returned string is the problem and nullopt means
// success; the first problem ends the whole parse. FormatScript goes the other way through the
// same NamedKeys table, so both directions agree on key names. Words are views into the caller's
// text, and an event copies what it keeps.
struct NamedKey {
  std::string_view name;
  std::vector<std::uint8_t> codes;
};

// The named keys; every other key is written as its one printable character.
const std::array<NamedKey, 6>& NamedKeys() {
  // Names are written in this spelling but read in any letter case.
  static const std::array<NamedKey, 6> keys = {{
      {"ENTER", {kEnterKey}},
      {"ESC", {kEscKey}},
      {"UP", {kExtendedKey, kUpScan}},
      {"DOWN", {kExtendedKey, kDownScan}},
      {"LEFT", {kExtendedKey, kLeftScan}},
      {"RIGHT", {kExtendedKey, kRightScan}},
  }};
  return keys;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts keep bytes above 127 from reaching tolower as negative values, which it does not
    // accept.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the first blank-separated word of `rest`.
std::string_view NextWord(std::string_view& rest) {
  // What stays in `rest` begins at the blank after the word, so callers trim it again before
  // testing for leftovers. An empty word means that nothing was left.
  rest = Trim(rest);
  std::size_t end = 0;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

// The line without its comment. In a key line the character right after "key" is the key
// itself, so that "key #" types a "#".
std::string_view StripComment(std::string_view line) {
  std::string_view rest = line;
  std::string_view first = NextWord(rest);
  std::size_t search_from = 0;
  if (SameIgnoringCase(first, "key")) {
    std::string_view after = Trim(rest);
    // The views share the line's characters, so the pointer difference is an index into `line`. In
    // "key # # note" the key is at 4 and the search starts at 5, which finds the comment at 6 and
    // leaves "key # ".
    if (!after.empty()) search_from = static_cast<std::size_t>(after.data() - line.data()) + 1;
  }
  std::size_t hash = line.find('#', search_from);
  return hash == std::string_view::npos ? line : line.substr(0, hash);
}

// A decimal number within [low, high], or nothing.
std::optional<int> ParseNumber(std::string_view word, int low, int high) {
  if (word.empty()) return std::nullopt;
  for (char c : word) {
    // from_chars would take a leading minus, so signs are refused here.
    if (c < '0' || c > '9') return std::nullopt;
  }
  // Wider than int, so that 3000000000 is read whole and then refused by the range check; a number
  // too long even for this type fails through `ec`.
  long long value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return static_cast<int>(value);
}

// Reads the "X Y" of a pointer line into `event`; the problem on failure.
std::optional<std::string> ParsePoint(std::string_view rest, std::string_view verb, ScriptEvent& event) {
  std::string_view xs = NextWord(rest);
  std::string_view ys = NextWord(rest);
  if (xs.empty() || ys.empty()) return std::string(verb) + " needs X and Y";
  if (!Trim(rest).empty()) return std::string(verb) + " takes only X and Y";
  // The messages spell out the limits, so a change of the screen size must change their text too.
  auto x = ParseNumber(xs, 0, kScreenWidth - 1);
  if (!x) return "X must be a number from 0 to 319, not '" + std::string(xs) + "'";
  auto y = ParseNumber(ys, 0, kScreenHeight - 1);
  if (!y) return "Y must be a number from 0 to 199, not '" + std::string(ys) + "'";
  // The point is stored only after both numbers have passed.
  event.x = *x;
  event.y = *y;
  return std::nullopt;
}

// Parses one line without its comment into `event`; the problem on failure.
std::optional<std::string> ParseLine(std::string_view text, ScriptEvent& event) {
  std::string_view rest = text;
  std::string_view verb = NextWord(rest);
  if (SameIgnoringCase(verb, "click")) {
    event.kind = ScriptEvent::Kind::kClick;
    return ParsePoint(rest, "click", event);
  }
  if (SameIgnoringCase(verb, "rclick")) {
    event.kind = ScriptEvent::Kind::kRightClick;
    return ParsePoint(rest, "rclick", event);
  }
  if (SameIgnoringCase(verb, "move")) {
    event.kind = ScriptEvent::Kind::kMove;
    return ParsePoint(rest, "move", event);
  }
  if (SameIgnoringCase(verb, "key")) {
    event.kind = ScriptEvent::Kind::kKey;
    std::string_view name = NextWord(rest);
    if (name.empty()) return "key needs a key name";
    if (!Trim(rest).empty()) return "key takes one key name";
    for (const NamedKey& key : NamedKeys()) {
      if (SameIgnoringCase(name, key.name)) {
        event.key_codes = key.codes;
        return std::nullopt;
      }
    }
    // Unlike a named key, a character keeps its case: "key a" stores 97 and "key A" stores 65. The
    // table goes first, but its names are all longer than one character, so the two never compete.
    if (name.size() == 1 && IsCharacterKey(static_cast<unsigned char>(name[0]))) {
      event.key_codes = {static_cast<std::uint8_t>(name[0])};
      return std::nullopt;
    }
    return "unknown key '" + std::string(name) +
           "' (ENTER, ESC, UP, DOWN, LEFT, RIGHT or one printable character)";
  }
  if (SameIgnoringCase(verb, "wait")) {
    event.kind = ScriptEvent::Kind::kWait;
    std::string_view ms = NextWord(rest);
    if (ms.empty()) return "wait needs a time in milliseconds";
    if (!Trim(rest).empty()) return "wait takes one time";
    // Zero is a valid wait; the upper limit is what wait_ms can hold.
    auto value = ParseNumber(ms, 0, std::numeric_limits<int>::max());
    if (!value) return "wait time must be a number of milliseconds, not '" + std::string(ms) + "'";
    event.wait_ms = *value;
    return std::nullopt;
  }
  if (SameIgnoringCase(verb, "shot")) {
    event.kind = ScriptEvent::Kind::kShot;
    // The file is the rest of the line, so that names with blanks work.
    std::string_view file = Trim(rest);
    // StripComment has already cut the line at its first "#", so "shot a b.png # first" gives "a
    // b.png" and a file name cannot hold that character.
    if (file.empty()) return "shot needs a file name";
    event.file = std::string(file);
    return std::nullopt;
  }
  return "unknown event '" + std::string(verb) + "' (click, rclick, move, key, wait or shot)";
}

}  // namespace

// A script with only blank or comment lines gives an empty list, which is a success; nothing is
// returned only for a bad line, and the events read before it are dropped.
std::optional<std::vector<ScriptEvent>> ParseScript(std::string_view text, std::string* error) {
  std::vector<ScriptEvent> events;
  int line_number = 0;
  for (const std::string_view line : SplitLines(text)) {
    // Counted before blank lines are skipped, so messages and event.line match the line's place in
    // the text.
    ++line_number;
    std::string_view body = Trim(StripComment(line));
    if (body.empty()) continue;
    ScriptEvent event;
    event.line = line_number;
    if (auto problem = ParseLine(body, event)) {
      // `error` may be null when the caller does not want the message.
      if (error) *error = std::to_string(line_number) + ": " + *problem;
      return std::nullopt;
    }
    events.push_back(std::move(event));
  }
  return events;
}

// The events' own line numbers are not written; parsing the result numbers them afresh.
std::string FormatScript(const std::vector<ScriptEvent>& events) {
  std::string out;
  // Appends a verb and its numbers as one line.
  auto line = [&out](std::string_view verb, std::initializer_list<int> numbers) {
    out.append(verb);
    for (int n : numbers) out.append(" ").append(std::to_string(n));
    out.append("\n");
  };
  for (const ScriptEvent& e : events) {
    switch (e.kind) {
      case ScriptEvent::Kind::kClick: line("click", {e.x, e.y}); break;
      case ScriptEvent::Kind::kRightClick: line("rclick", {e.x, e.y}); break;
      case ScriptEvent::Kind::kMove: line("move", {e.x, e.y}); break;
      case ScriptEvent::Kind::kWait: line("wait", {e.wait_ms}); break;
      case ScriptEvent::Kind::kShot: out.append("shot ").append(e.file).append("\n"); break;
      case ScriptEvent::Kind::kKey: {
        std::string name;
        for (const NamedKey& key : NamedKeys()) {
          if (e.key_codes == key.codes) name = key.name;
        }
        // Reached only when no table entry has exactly these codes.
        if (name.empty() && e.key_codes.size() == 1 && IsCharacterKey(e.key_codes[0]))
          name.assign(1, static_cast<char>(e.key_codes[0]));
        if (!name.empty()) {
          out.append("key ").append(name).append("\n");
        } else {
          // A key that scripts cannot name is kept as a comment, so that the script still replays.
          out.append("# key");
          // Codes 0 and 59, when no table entry holds them, become "# key 0 59 cannot be written",
          // which ParseScript skips.
          for (std::uint8_t code : e.key_codes) out.append(" ").append(std::to_string(code));
          out.append(" cannot be written\n");
        }
        break;
      }
    }
  }
  return out;
}

}  // namespace slate::platform
