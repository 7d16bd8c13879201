// Reading and writing input scripts: one event a line, "#" to the end of a line is a comment.
#include "platform/files/script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>

#include "lang/words.h"
#include "platform/files/display_memory.h"
#include "platform/files/keys.h"
#include "platform/files/say.h"
#include "platform/files/text_lines.h"

namespace slate::platform {

using lang::Tr;
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The most of a word that a message quotes.
constexpr std::size_t kMaxQuoted = 40;

}  // namespace

// At most 40 characters, so that a line of any length gives a message of one screen line, and
// every byte that is not printable ASCII as \xNN, so that a script of random bytes can neither
// send the terminal commands nor put half a character on it.
std::string QuoteScriptWord(std::string_view word) {
  std::string out = "'";
  for (const char c : word.substr(0, kMaxQuoted)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= kFirstPrintable && byte < kDelete) {
      out += c;
    } else {
      AppendHexByte(out, byte);
    }
  }
  return out + (word.size() > kMaxQuoted ? "...'" : "'");
}

namespace {

bool SameKeys(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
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
    if (!after.empty()) search_from = static_cast<std::size_t>(after.data() - line.data()) + 1;
  }
  std::size_t hash = line.find('#', search_from);
  return hash == std::string_view::npos ? line : line.substr(0, hash);
}

// A decimal number within [low, high], or nothing.
std::optional<int> ParseNumber(std::string_view word, int low, int high) {
  if (word.empty()) return std::nullopt;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
  }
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
  if (xs.empty() || ys.empty()) return Tr("%s needs X and Y", verb);
  if (!Trim(rest).empty()) return Tr("%s takes only X and Y", verb);
  auto x = ParseNumber(xs, 0, kScreenWidth - 1);
  if (!x) return Tr("X must be a number from 0 to 319, not %s", QuoteScriptWord(xs));
  auto y = ParseNumber(ys, 0, kScreenHeight - 1);
  if (!y) return Tr("Y must be a number from 0 to 199, not %s", QuoteScriptWord(ys));
  event.x = static_cast<std::int16_t>(*x);
  event.y = static_cast<std::int16_t>(*y);
  return std::nullopt;
}

// Parses one line without its comment into `event` (a shot's file into `file`); the problem on
// failure.
std::optional<std::string> ParseLine(std::string_view text, ScriptEvent& event, std::string& file) {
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
    if (name.empty()) return Tr("key needs a key name");
    if (!Trim(rest).empty()) return Tr("key takes one key name");
    for (const NamedKey& key : kNamedKeys) {
      if (SameIgnoringCase(name, key.name)) {
        event.SetKeys(key.Codes());
        return std::nullopt;
      }
    }
    if (name.size() == 1 && IsCharacterKey(static_cast<unsigned char>(name[0]))) {
      const std::uint8_t code = static_cast<std::uint8_t>(name[0]);
      event.SetKeys(std::span<const std::uint8_t>(&code, 1));
      return std::nullopt;
    }
    return Tr("unknown key %s (ENTER, ESC, TAB, BACKTAB, UP, DOWN, LEFT, RIGHT, F1, BACKSPACE, SPACE or one printable "
                 "character)",
              QuoteScriptWord(name));
  }
  if (SameIgnoringCase(verb, "wait")) {
    event.kind = ScriptEvent::Kind::kWait;
    std::string_view ms = NextWord(rest);
    if (ms.empty()) return Tr("wait needs a time in milliseconds");
    if (!Trim(rest).empty()) return Tr("wait takes one time");
    auto value = ParseNumber(ms, 0, std::numeric_limits<int>::max());
    if (!value) return Tr("wait time must be a number of milliseconds, not %s", QuoteScriptWord(ms));
    event.wait_ms = *value;
    return std::nullopt;
  }
  if (SameIgnoringCase(verb, "shot")) {
    event.kind = ScriptEvent::Kind::kShot;
    // The file is the rest of the line, so that names with blanks work.
    std::string_view name = Trim(rest);
    if (name.empty()) return Tr("shot needs a file name");
    if (auto problem = ShotNameProblem(name)) return problem;
    file = std::string(name);
    return std::nullopt;
  }
  return Tr("unknown event %s (click, rclick, move, key, wait or shot)", QuoteScriptWord(verb));
}

// The script line of one event.
std::string FormatEvent(const Script& script, const ScriptEvent& e) {
  // A verb and its numbers as one line.
  auto line = [](std::string_view verb, std::initializer_list<int> numbers) {
    std::string out(verb);
    for (int n : numbers) out.append(" ").append(std::to_string(n));
    return out + "\n";
  };
  switch (e.kind) {
    case ScriptEvent::Kind::kClick: return line("click", {e.x, e.y});
    case ScriptEvent::Kind::kRightClick: return line("rclick", {e.x, e.y});
    case ScriptEvent::Kind::kMove: return line("move", {e.x, e.y});
    case ScriptEvent::Kind::kWait: return line("wait", {e.wait_ms});
    case ScriptEvent::Kind::kShot: return "shot " + script.ShotFile(e) + "\n";
    case ScriptEvent::Kind::kKey: break;
  }
  for (const NamedKey& key : kNamedKeys) {
    if (SameKeys(e.Keys(), key.Codes())) return "key " + std::string(key.name) + "\n";
  }
  if (e.key_count == 1 && IsCharacterKey(e.key_codes[0])) return "key " + std::string(1, static_cast<char>(e.key_codes[0])) + "\n";
  // A key that scripts cannot name is kept as a comment, so that the script still replays.
  std::string out = "# key";
  for (std::uint8_t code : e.Keys()) out.append(" ").append(std::to_string(code));
  return out + " cannot be written\n";
}

}  // namespace

// A script travels with a course, so its shots may write only below the working directory:
// never an absolute name, never "..", and never a NUL, which would cut the name short where the
// system sees it.
std::optional<std::string> ShotNameProblem(std::string_view file) {
  if (file.empty()) return Tr("shot needs a file name");
  if (file.find('\0') != std::string_view::npos)
    return Tr("the shot file %s holds a NUL byte, which no file name can hold", QuoteScriptWord(file));
  if (file.front() == '/')
    return Tr("the shot file %s is an absolute name; a shot is written below the working directory", QuoteScriptWord(file));
  std::size_t start = 0;
  while (start <= file.size()) {
    std::size_t end = file.find('/', start);
    if (end == std::string_view::npos) end = file.size();
    if (file.substr(start, end - start) == "..")
      return Tr("the shot file %s climbs out with \"..\"; a shot is written below the working directory",
                QuoteScriptWord(file));
    start = end + 1;
  }
  return std::nullopt;
}

bool IsPointerEvent(ScriptEvent::Kind kind) {
  return kind == ScriptEvent::Kind::kClick || kind == ScriptEvent::Kind::kRightClick || kind == ScriptEvent::Kind::kMove;
}

void ScriptEvent::SetKeys(std::span<const std::uint8_t> codes) {
  key_count = static_cast<std::uint8_t>(std::min(codes.size(), key_codes.size()));
  key_codes = {};
  std::copy_n(codes.begin(), key_count, key_codes.begin());
}

Script::Script(std::initializer_list<ScriptEvent> events) : events_(events) {}

void Script::AddShot(std::string file, std::uint32_t line) {
  ScriptEvent shot;
  shot.kind = ScriptEvent::Kind::kShot;
  shot.shot = static_cast<std::uint32_t>(shot_files_.size());
  shot.line = line;
  shot_files_.push_back(std::move(file));
  events_.push_back(shot);
}

void Script::Append(Script more) {
  const std::uint32_t first_shot = static_cast<std::uint32_t>(shot_files_.size());
  for (std::string& file : more.shot_files_) shot_files_.push_back(std::move(file));
  for (ScriptEvent event : more.events_) {
    if (event.kind == ScriptEvent::Kind::kShot) event.shot += first_shot;
    events_.push_back(event);
  }
}

const std::string& Script::ShotFile(const ScriptEvent& shot) const {
  static const std::string kNone;
  return shot.kind == ScriptEvent::Kind::kShot && shot.shot < shot_files_.size() ? shot_files_[shot.shot] : kNone;
}

bool ScriptParser::Fail(std::string problem) {
  if (error_.empty()) error_ = std::to_string(line_number_) + ": " + problem;
  return false;
}

bool ScriptParser::TakeLine(std::string_view line) {
  ++line_number_;
  if (line.size() > kMaxScriptLineBytes)
    return Fail(Tr("the line is longer than %d bytes", kMaxScriptLineBytes));
  const std::string_view body = Trim(StripComment(line));
  if (body.empty()) return true;
  ScriptEvent event;
  event.line = line_number_;
  std::string file;
  if (auto problem = ParseLine(body, event, file)) return Fail(*problem);
  if (!rules_.pointer_events && IsPointerEvent(event.kind))
    return Fail(Tr("pointer events cannot be used with --no-mouse (the pointer moves only by keys)"));
  if (event.kind == ScriptEvent::Kind::kShot) {
    script_.AddShot(std::move(file), line_number_);
  } else {
    script_.Add(event);
  }
  return true;
}

// Whole lines are read as soon as their end arrives; the start of the last one waits for the
// next piece, and is refused at once when it grows past a line's bound.
bool ScriptParser::Feed(std::string_view bytes) {
  if (!error_.empty()) return false;
  bytes_ += bytes.size();
  if (bytes_ > kMaxScriptBytes) {
    ++line_number_;
    return Fail(Tr("the script is larger than %d bytes", kMaxScriptBytes));
  }
  const std::size_t last_end = bytes.rfind('\n');
  if (last_end == std::string_view::npos) {
    pending_.append(bytes);
  } else {
    std::string whole = std::move(pending_);
    whole.append(bytes.substr(0, last_end + 1));
    pending_.assign(bytes.substr(last_end + 1));
    for (const std::string_view line : SplitLines(whole)) {
      if (!TakeLine(line)) return false;
    }
  }
  if (pending_.size() > kMaxScriptLineBytes) {
    ++line_number_;
    return Fail(Tr("the line is longer than %d bytes", kMaxScriptLineBytes));
  }
  return true;
}

std::optional<Script> ScriptParser::Finish() {
  if (error_.empty() && !pending_.empty()) TakeLine(pending_);
  pending_.clear();
  if (!error_.empty()) return std::nullopt;
  return std::move(script_);
}

std::optional<Script> ParseScript(std::string_view text, std::string* error, ScriptRules rules) {
  ScriptParser parser(rules);
  parser.Feed(text);
  std::optional<Script> script = parser.Finish();
  if (!script && error) *error = parser.Error();
  return script;
}

std::string FormatScript(const Script& script) {
  std::string out;
  for (const ScriptEvent& e : script) out += FormatEvent(script, e);
  return out;
}

}  // namespace slate::platform
