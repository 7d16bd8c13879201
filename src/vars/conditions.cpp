// The condition language: OR of AND lists of variable comparisons, hot-spot marks and window names.
#include "vars/conditions.h"

#include "core/runtime.h"
#include "defs/lines.h"
#include "defs/lookup.h"
#include "defs/window_table.h"

namespace slate::vars {

const std::array<std::string_view, 7> OperatorTable{"", "=", ">", "<", "<>", ">=", "<="};

namespace {

constexpr std::size_t kConditionMax = 255;
constexpr std::size_t kPartMax = 10;
constexpr std::size_t kHotNumberMax = 50;

bool IsOperatorChar(char c) { return c == '<' || c == '=' || c == '>'; }

// Hot spot k of the window named before the "@" carries its mark.
bool HotSpotMarked(Runtime& rt, std::string_view name, std::string_view number) {
  const defs::WindowDef* w = defs::WindowAt(rt, defs::LookupWindow(rt, name, 1));
  if (w == nullptr) return false;
  std::int32_t k = 0;
  if (!defs::ParseNumber(defs::Cut(number, kHotNumberMax), k)) return false;
  if (k < 1 || k > defs::HotSpotCount(*w)) return false;
  return w->Hot[static_cast<std::size_t>(k)].Marked != 0;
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
Comparison SplitComparison(std::string_view u) {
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
  Comparison out{parts[1], parts[2], parts[3], 0, defs::NumberOr0(parts[1]), defs::NumberOr0(parts[3])};
  for (std::size_t op = 1; op < OperatorTable.size() && out.op_index == 0; ++op) {
    if (OperatorTable[op] == out.op) out.op_index = static_cast<int>(op);
  }
  return out;
}

bool NamesVariable(const Comparison& c) { return c.variable_number >= 1 && c.variable_number <= kVariableCount; }

bool CompareVariable(const Runtime& rt, std::string_view u) {
  const Comparison c = SplitComparison(u);
  // A variable number outside the table names no variable: the comparison does not hold.
  if (c.op_index == 0 || !NamesVariable(c)) return false;
  const std::int16_t x = rt.vars.VarTable[static_cast<std::size_t>(c.variable_number)];
  const std::int16_t v = c.number;
  switch (c.op_index) {
    case 1: return x == v;
    case 2: return x > v;
    case 3: return x < v;
    case 4: return x != v;
    case 5: return x >= v;
    default: return x <= v;
  }
}

bool ShownOrMissing(Runtime& rt, std::string_view name) {
  const defs::WindowDef* w = defs::WindowAt(rt, defs::LookupWindow(rt, name, 1));
  return w == nullptr || w->Shown != 0;
}

// Searching after CurrentWindow - 1 looks at the current window first, then onwards.
void ForgetShown(Runtime& rt, std::string_view name) {
  const auto start = static_cast<std::uint8_t>(rt.input.CurrentWindow - 1);
  defs::WindowDef* w = defs::WindowAt(rt, defs::LookupWindow(rt, name, start));
  if (w != nullptr) w->Shown = 0;
}

}  // namespace slate::vars
