// The condition language: OR of AND lists of variable comparisons, hot-spot marks and window names.
#include "vars/conditions.h"

#include <algorithm>

#include "defs/lines.h"
#include "core/runtime.h"
#include "windows/slots.h"

namespace slate::vars {

const std::array<std::string_view, 7> OperatorTable{"", "=", ">", "<", "<>", ">=", "<="};

namespace {

constexpr std::size_t kConditionMax = 255;
constexpr std::size_t kNameMax = 10;
constexpr std::size_t kPartMax = 10;
constexpr std::size_t kHotNumberMax = 50;

bool IsOperatorChar(char c) { return c == '<' || c == '=' || c == '>'; }

// A text that does not read as a number counts as 0; numbers keep their low 16 bits as fields do.
std::int16_t ReadInteger(std::string_view text) {
  std::int32_t value = 0;
  if (!defs::ParseNumber(text, value)) return 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu));
}

// Hot spot k of the window named before the "@" carries its mark.
bool HotSpotMarked(Runtime& rt, std::string_view name, std::string_view number) {
  const std::int16_t w = windows::LookupWindow(rt, defs::Cut(name, kNameMax), 1);
  if (w <= 0 || w > defs::kMaxWindows) return false;
  std::int32_t k = 0;
  if (!defs::ParseNumber(defs::Cut(number, kHotNumberMax), k)) return false;
  const defs::WindowDef& win = rt.defs.windows[static_cast<std::size_t>(w)];
  const int count = std::min<int>(win.HotCount, defs::kMaxHotSpots);
  if (k < 1 || k > count) return false;
  return win.Hot[static_cast<std::size_t>(k)].Marked != 0;
}

}  // namespace

std::string TextBefore(std::string_view s, std::string_view word) {
  const std::size_t p = s.find(word);
  return std::string(p == std::string_view::npos ? s : s.substr(0, p));
}

std::string TextAfter(std::string_view s, std::string_view word) {
  const std::size_t p = s.find(word);
  return p == std::string_view::npos ? std::string() : std::string(s.substr(p + word.size()));
}

// "OR" is a plain substring, found even inside names; the first AND list that holds ends it.
bool EvalCondition(Runtime& rt, std::string_view text, bool& name_term_seen) {
  name_term_seen = false;
  std::string rest = defs::Cut(text, kConditionMax);
  bool result = false;
  do {
    result = EvalAllOf(rt, TextBefore(rest, "OR"), name_term_seen);
    rest = TextAfter(rest, "OR");
  } while (!result && !rest.empty());
  return result;
}

// The first term that does not hold ends the list.
bool EvalAllOf(Runtime& rt, std::string_view text, bool& name_term_seen) {
  std::string rest(text);
  bool result = true;
  do {
    result = EvalTerm(rt, TextBefore(rest, "AND"), name_term_seen);
    rest = TextAfter(rest, "AND");
  } while (result && !rest.empty());
  return result;
}

bool EvalTerm(Runtime& rt, std::string_view part, bool& name_term_seen) {
  const std::string t = defs::RemoveBlanks(part);
  if (!t.empty() && t[0] == '[') return CompareVariable(rt, TextBefore(std::string_view(t).substr(1), "]"));
  const std::size_t at = t.find('@');
  if (at != std::string::npos) return HotSpotMarked(rt, std::string_view(t).substr(0, at), std::string_view(t).substr(at + 1));
  const bool result = ShownOrMissing(rt, t);
  if (result) name_term_seen = true;
  return result;
}

// Splits into left, operator and right by a three-state walk: once past the operator
// characters, everything (another "=" included) belongs to the right part.
bool CompareVariable(const Runtime& rt, std::string_view u) {
  std::array<std::string, 4> parts;  // by state 1..3
  int state = 1;
  for (char c : defs::Cut(u, kConditionMax)) {
    if (IsOperatorChar(c)) {
      state = 2;
    } else if (state >= 2) {
      state = 3;
    }
    if (parts[static_cast<std::size_t>(state)].size() < kPartMax) parts[static_cast<std::size_t>(state)].push_back(c);
  }
  const int n = ReadInteger(parts[1]);
  const std::int16_t v = ReadInteger(parts[3]);
  int op = 1;
  while (op <= 6 && OperatorTable[static_cast<std::size_t>(op)] != parts[2]) ++op;
  // A variable number outside the table names no variable: the comparison does not hold.
  if (op > 6 || n < 1 || n > kVariableCount) return false;
  const std::int16_t x = rt.vars.VarTable[static_cast<std::size_t>(n)];
  switch (op) {
    case 1: return x == v;
    case 2: return x > v;
    case 3: return x < v;
    case 4: return x != v;
    case 5: return x >= v;
    default: return x <= v;
  }
}

bool ShownOrMissing(Runtime& rt, std::string_view name) {
  const std::int16_t w = windows::LookupWindow(rt, defs::Cut(name, kNameMax), 1);
  if (w <= 0 || w > defs::kMaxWindows) return true;
  return rt.defs.windows[static_cast<std::size_t>(w)].Shown != 0;
}

// Searching after CurrentWindow - 1 looks at the current window first, then onwards.
void ForgetShown(Runtime& rt, std::string_view name) {
  const auto start = static_cast<std::uint8_t>(rt.input.CurrentWindow - 1);
  const std::int16_t w = windows::LookupWindow(rt, defs::Cut(name, kNameMax), start);
  if (w <= 0 || w > defs::kMaxWindows) return;
  rt.defs.windows[static_cast<std::size_t>(w)].Shown = 0;
}

}  // namespace slate::vars
