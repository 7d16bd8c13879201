// The compact text of the learner's input.
#include "record/input_log.h"

#include <charconv>
#include <algorithm>
#include <climits>
#include <optional>

#include "lang/words.h"
#include "platform/files/display_memory.h"

namespace slate::record {

namespace {

using platform::ScriptEvent;

// Gives 0 for a kind that is no input, and AppendInput takes that as the sign to write nothing.
// The letters must stay the ones Token reads, or encoded text would not decode.
char LetterOf(ScriptEvent::Kind kind) {
  switch (kind) {
    case ScriptEvent::Kind::kClick: return 'c';
    case ScriptEvent::Kind::kRightClick: return 'r';
    case ScriptEvent::Kind::kMove: return 'm';
    case ScriptEvent::Kind::kKey: return 'k';
    default: return 0;
  }
}

// Reads a decimal number of at most `most` at text[pos]; nothing without a digit or above it.
std::optional<std::uint64_t> Number(std::string_view text, std::size_t& pos, std::uint64_t most) {
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data() + pos, text.data() + text.size(), v);
  // Read into an unsigned value, a number takes no sign and no leading blank, and one too big for
  // 64 bits is an error. On failure pos stays where it was.
  if (ec != std::errc() || v > most) return std::nullopt;
  pos = static_cast<std::size_t>(end - text.data());
  return v;
}

// One token; the problem when it is no event.
std::optional<TakenInput> Token(std::string_view token, std::string& problem) {
  std::size_t pos = 0;
  TakenInput in;
  // The time may be left out: "c33,18" starts with its letter and keeps after_ms at 0.
  if (!token.empty() && token[0] >= '0' && token[0] <= '9') {
    const auto after = Number(token, pos, INT32_MAX);
    if (!after) {
      problem = lang::Tr("a time out of range");
      return std::nullopt;
    }
    in.after_ms = *after;
  }
  // A token that is a time alone, such as "1200", ends here; the check also keeps the read of the
  // letter within the token.
  if (pos >= token.size()) {
    problem = lang::Tr("no event after the time");
    return std::nullopt;
  }
  const char letter = token[pos++];
  // The limit is chosen before the letter is known to be good: any letter but k gets the screen's
  // bounds, and an unknown one is refused further down.
  auto first = Number(token, pos, letter == 'k' ? 255 : platform::kScreenWidth - 1);
  std::optional<std::uint64_t> second;
  if (first && pos < token.size() && token[pos] == ',') {
    ++pos;
    second = Number(token, pos, letter == 'k' ? 255 : platform::kScreenHeight - 1);
    // A comma must bring a second number. Without a good one the first is dropped too, so "c33,"
    // fails the check below.
    if (!second) first.reset();
  }
  // Nothing may follow the numbers: "k13x" and "c1,2,3" stop short of the token's end.
  if (!first || pos != token.size()) {
    problem = lang::Tr("a bad event");
    return std::nullopt;
  }
  if (letter == 'k') {
    in.event.kind = ScriptEvent::Kind::kKey;
    const std::uint8_t codes[2] = {static_cast<std::uint8_t>(*first), static_cast<std::uint8_t>(second.value_or(0))};
    // The span's length tells one code from two, so the 0 filled in for a missing second code is
    // not passed on.
    in.event.SetKeys(std::span(codes, second ? 2 : 1));
    return in;
  }
  // A pointer event needs both coordinates, so "c33" is refused, as is a letter outside the
  // format.
  if (!second || (letter != 'c' && letter != 'r' && letter != 'm')) {
    problem = lang::Tr("a bad event");
    return std::nullopt;
  }
  in.event.kind = letter == 'c' ? ScriptEvent::Kind::kClick : letter == 'r' ? ScriptEvent::Kind::kRightClick
                                                                            : ScriptEvent::Kind::kMove;
  in.event.x = static_cast<std::int16_t>(*first);
  in.event.y = static_cast<std::int16_t>(*second);
  return in;
}

}  // namespace

void AppendInput(std::string& out, const TakenInput& input) {
  const char letter = LetterOf(input.event.kind);
  if (letter == 0) return;
  // The blank goes before a token and not after it, because DecodeInput refuses a text that ends
  // in a blank.
  if (!out.empty()) out += ' ';
  // A time of 0 is left out, which Token reads back as 0. A longer one is held to INT32_MAX, the
  // most that Token accepts.
  if (input.after_ms > 0) out += std::to_string(std::min<std::uint64_t>(input.after_ms, INT32_MAX));
  out += letter;
  if (input.event.kind == ScriptEvent::Kind::kKey) {
    const auto keys = input.event.Keys();
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (k > 0) out += ',';
      out += std::to_string(keys[k]);
    }
    return;
  }
  out += std::to_string(input.event.x);
  out += ',';
  out += std::to_string(input.event.y);
}

std::string EncodeInput(std::span<const TakenInput> events) {
  std::string text;
  for (const TakenInput& in : events) AppendInput(text, in);
  return text;
}

InputRead DecodeInput(std::string_view text) {
  InputRead read;
  std::size_t start = 0;
  std::size_t number = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    // This problem stands when no token lies between two blanks or before a leading one; Token
    // puts its own in its place.
    std::string problem = lang::Tr("an empty token");
    const std::optional<TakenInput> in = end > start ? Token(text.substr(start, end - start), problem) : std::nullopt;
    if (!in) {
      read.error = lang::Tr("token %d: %s", number, problem);
      return read;
    }
    read.events.push_back(*in);
    start = end + 1;
    // True only when the last character is a blank; the loop would otherwise end without noticing
    // it. For "k13 " the blank is at 3 and the size is 4, so token 2 is reported as empty.
    if (end + 1 == text.size()) {
      read.error = lang::Tr("token %d: %s", number + 1, lang::Tr("an empty token"));
      return read;
    }
  }
  return read;
}

platform::Script ReplayScript(std::span<const TakenInput> events) {
  platform::Script script;
  for (const TakenInput& in : events) {
    if (in.after_ms > 0) {
      ScriptEvent wait;
      wait.kind = ScriptEvent::Kind::kWait;
      // The script's wait is cast to 32 bits, so events that did not come through DecodeInput are
      // held to that range here.
      wait.wait_ms = static_cast<std::int32_t>(std::min<std::uint64_t>(in.after_ms, INT32_MAX));
      script.Add(wait);
    }
    script.Add(in.event);
  }
  return script;
}

}  // namespace slate::record
