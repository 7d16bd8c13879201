// Input scripts: one event a line, as course authors and tests write them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace slate::platform {

// The largest script read, and its longest line: a script is typed or recorded, so more is a
// stream that never ends (the zero device, say) rather than a script.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;
inline constexpr std::size_t kMaxScriptLineBytes = 4096;

// One line of a script, in 20 bytes: a long script costs little more than its text.
struct ScriptEvent {
  enum class Kind : std::uint8_t { kClick, kRightClick, kMove, kKey, kWait, kShot };
  Kind kind = Kind::kMove;
  std::uint8_t key_count = 0;                // a key: 1 code, or 2 for 0 followed by a scan code
  std::array<std::uint8_t, 2> key_codes{};
  std::int16_t x = 0;                        // click, rclick, move: screen pixels
  std::int16_t y = 0;
  std::int32_t wait_ms = 0;                  // wait
  std::uint32_t shot = 0;                    // shot: the number of its file in the script's list
  std::uint32_t line = 0;                    // line number in the script, for messages

  // The codes a key event types.
  std::span<const std::uint8_t> Keys() const { return {key_codes.data(), key_count}; }
  // Makes this event type `codes` (at most two are kept).
  void SetKeys(std::span<const std::uint8_t> codes);
};
static_assert(sizeof(ScriptEvent) <= 20, "a script event stays small: a long script is mostly events");

// A script: its events in order, and the file names its shot lines give, which are kept once
// each beside the events instead of in them.
class Script {
 public:
  Script() = default;
  // A script of events that are no shots (tests and the recorder build scripts so).
  Script(std::initializer_list<ScriptEvent> events);

  // Adds an event at the end; a shot is added with AddShot.
  void Add(const ScriptEvent& event) { events_.push_back(event); }
  // Adds a shot line naming `file`.
  void AddShot(std::string file, std::uint32_t line);
  // Adds all of `more` after the events there are.
  void Append(Script more);
  // Takes the first event off (see front()).
  void PopFront() { events_.pop_front(); }
  // The file a shot event of this script names.
  const std::string& ShotFile(const ScriptEvent& shot) const;

  // The events, as a container.
  std::size_t size() const { return events_.size(); }
  bool empty() const { return events_.empty(); }
  const ScriptEvent& operator[](std::size_t i) const { return events_[i]; }
  const ScriptEvent& front() const { return events_.front(); }
  const ScriptEvent& back() const { return events_.back(); }
  std::deque<ScriptEvent>::const_iterator begin() const { return events_.begin(); }
  std::deque<ScriptEvent>::const_iterator end() const { return events_.end(); }

 private:
  // A deque grows without moving what it holds, so a long script never needs room twice.
  std::deque<ScriptEvent> events_;
  std::vector<std::string> shot_files_;
};

// A word of a script as the messages about it quote it: in single quotes, cut to 40 characters,
// every byte that is not printable ASCII as \xNN.
std::string QuoteScriptWord(std::string_view word);

// Why `file` cannot be a script's shot: it is empty, absolute, climbs with ".." or holds a NUL
// (a shot is written below the working directory); nothing when it can.
std::optional<std::string> ShotNameProblem(std::string_view file);

// Whether events of `kind` are the pointer's (click, rclick, move).
bool IsPointerEvent(ScriptEvent::Kind kind);

// What a script may hold beyond its grammar.
struct ScriptRules {
  bool pointer_events = true;  // false with --no-mouse: click, rclick and move are refused
};

// Reads a script given in pieces (as a file is read), so that a stream that never ends is
// refused once it passes the bounds above instead of being kept whole.
class ScriptParser {
 public:
  // A parser that holds the script to `rules`.
  explicit ScriptParser(ScriptRules rules = {}) : rules_(rules) {}

  // Takes the next bytes; false once the script is found bad (Error() says why).
  bool Feed(std::string_view bytes);
  // Ends the script (its last line needs no "\n"): the script, or nothing when it is bad.
  std::optional<Script> Finish();
  // "LINE: problem" with the 1-based line number; empty while the script is good.
  const std::string& Error() const { return error_; }

 private:
  // Reads one whole line; false when it is bad.
  bool TakeLine(std::string_view line);
  // Records the first problem.
  bool Fail(std::string problem);

  ScriptRules rules_;
  Script script_;
  std::string pending_;  // the start of a line whose end has not come yet
  std::size_t bytes_ = 0;
  std::uint32_t line_number_ = 0;
  std::string error_;
};

// Parses a whole script. On a bad line returns nothing and sets `error` to
// "LINE: problem" with the 1-based line number.
std::optional<Script> ParseScript(std::string_view text, std::string* error, ScriptRules rules = {});

// Writes events back as script text (used by --record).
std::string FormatScript(const Script& script);

}  // namespace slate::platform
