// The checker's look at conditions and the window names lines give: every term of a condition as
// the evaluator splits it, and why a name finds no window.
#include <set>

#include "check/checker.h"
#include "core/runtime.h"
#include "core/vars_state.h"
#include "defs/command_fields.h"
#include "defs/lines.h"
#include "defs/lookup.h"
#include "defs/window_table.h"
#include "lang/words.h"
#include "vars/conditions.h"

namespace slate::check {

using lang::Tr;

namespace {

// Bounds the text after "@" before CheckMarkTerm parses it as a number; the finding still quotes
// that text uncut.
constexpr std::size_t kHotNumberLength = 50;

// The comparison operators as authors write them: "= > < <> >= <=".
std::string OperatorList() {
  std::string list;
  // Starts at 1 because index 0 is the one CheckComparison takes to mean an unknown operator, so
  // it must not be offered to authors.
  for (std::size_t op = 1; op < vars::OperatorTable.size(); ++op) list += (list.empty() ? "" : " ") + std::string(vars::OperatorTable[op]);
  return list;
}

}  // namespace

// Walks the condition as the evaluator does, but looks at every term.
void Checker::CheckCondition(int lesson, const std::string& file, int line_no, std::string_view what,
                             const std::string& condition, int column) {
  // Terms beyond the length limit are not looked at. Both loops test at the end, so an empty
  // condition still reaches CheckTerm once.
  std::string rest = defs::Cut(condition, defs::kWindowConditionLength);
  do {
    // OR is split before AND, so AND binds tighter: "A AND B OR C" gives the lists "A AND B" and
    // "C", and then the terms A, B and C.
    std::string list = vars::TextBefore(rest, "OR");
    do {
      CheckTerm(lesson, file, line_no, what, vars::TextBefore(list, "AND"), column);
      list = vars::TextAfter(list, "AND");
    } while (!list.empty());
    rest = vars::TextAfter(rest, "OR");
  } while (!rest.empty());
  // A window whose name holds OR or AND is split there and can never be named.
  const std::string flat = defs::RemoveBlanks(condition);
  // Several windows may share a name; the set keeps it to one finding per name in a condition.
  std::set<std::string> named;
  for (std::int16_t i = 1; const defs::WindowDef* w = defs::WindowAt(rt_, i); ++i) {
    const std::string& name = w->Name;
    const bool splits = name.find("OR") != std::string::npos || name.find("AND") != std::string::npos;
    // Names that are exactly OR or AND are left out, since they would match every condition that
    // uses the operator. For a window FORM, "FORM AND X" is flattened to "FORMANDX", which
    // contains the name, while the split above saw "F" and "M".
    if (splits && name != "OR" && name != "AND" && flat.find(name) != std::string::npos && named.insert(name).second) {
      Warn(lesson, file, line_no,
           Tr("%s seems to name the window %s, but a condition is split at every OR and AND, so that name cannot be "
              "used",
              what, Quote(name)),
           column);
    }
  }
}

void Checker::CheckTerm(int lesson, const std::string& file, int line_no, std::string_view what,
                        std::string_view part, int column) {
  const std::string t = defs::RemoveBlanks(part);
  if (t.empty()) {
    Warn(lesson, file, line_no,
         Tr("%s has an empty term (at an AND or OR), which counts as a missing window and always holds", what),
         column);
    return;
  }
  // The bracket is tested before the "@", so a comparison with "@" somewhere inside it is never
  // taken for a mark term.
  if (t[0] == '[') return CheckComparison(lesson, file, line_no, what, t, column);
  if (const std::size_t at = t.find('@'); at != std::string::npos) {
    return CheckMarkTerm(lesson, file, line_no, what, t, at, column);
  }
  const std::string name = defs::Cut(t, defs::kNameLength);
  if (defs::LookupWindow(rt_, name, 1) == 0) {
    Warn(lesson, file, line_no,
         Tr("%s names %s, which is no window: a missing window counts as shown, so the term always holds%s", what,
            Quote(name), NearNote(name)),
         column);
  }
}

// The evaluator reads a comparison up to its first "]" and each of its parts as a whole number.
void Checker::CheckComparison(int lesson, const std::string& file, int line_no, std::string_view what,
                              std::string_view term, int column) {
  // Relies on CheckTerm having seen the opening bracket, which is dropped here. For "[1=3]X", u is
  // "1=3", shown is "[1=3]" and the rest, "X", is reported as not read.
  const std::string u = vars::TextBefore(term.substr(1), "]");
  const std::string shown = Quote("[" + u + "]");
  const vars::Comparison c = vars::SplitComparison(u);
  const auto warn = [&](const std::string& message) { Warn(lesson, file, line_no, message, column); };
  if (const std::string rest = vars::TextAfter(term, "]"); !rest.empty()) {
    warn(Tr("%s has %s after %s, which is not read: terms are joined by AND or OR", what, Quote(rest), shown));
  }
  // The operator and variable checks don't return, so one comparison can get several findings.
  if (c.op.empty()) {
    warn(Tr("%s has no operator in %s (one of %s): the comparison never holds", what, shown, OperatorList()));
  } else if (c.op_index == 0) {
    warn(Tr("%s compares with %s in %s, which is not one of %s: the comparison never holds", what, Quote(c.op), shown,
            OperatorList()));
  }
  if (!vars::NamesVariable(c)) {
    warn(Tr("%s compares variable %s in %s, which is not a variable number from 1 to %d: the comparison never holds",
            what, Quote(c.variable), shown, vars::kVariableCount));
  }
  std::int32_t value = 0;
  // With an unknown operator the comparison never holds whatever its value, so a bad value is not
  // reported as well. Only the success of the parse matters here; the number itself is unused.
  if (c.op_index == 0 || defs::ParseNumber(c.value, value)) return;
  warn(c.value.empty() ? Tr("%s compares with nothing in %s: the player compares with 0", what, shown)
                       : Tr("%s compares with %s, which is not a number, in %s: the player compares with 0", what,
                            Quote(c.value), shown));
}

void Checker::CheckMarkTerm(int lesson, const std::string& file, int line_no, std::string_view what,
                            std::string_view term, std::size_t at, int column) {
  // For "Q1@2" the name is "Q1" and the number is "2". A failed look-up gives index 0, for which
  // the null window below is the test.
  const std::string name = defs::Cut(term.substr(0, at), defs::kNameLength);
  const defs::WindowDef* w = defs::WindowAt(rt_, defs::LookupWindow(rt_, name, 1));
  if (w == nullptr) {
    Warn(lesson, file, line_no,
         Tr("%s asks for a mark of %s, which names no window: the term never holds%s", what, Quote(name), NearNote(name)),
         column);
    return;
  }
  const std::string_view number = term.substr(at + 1);
  std::int32_t k = 0;
  const int count = defs::HotSpotCount(*w);
  // The parse must come first, as k means something only when it succeeds. Hot spots count from 1,
  // so a window with none rejects every number.
  if (!defs::ParseNumber(defs::Cut(number, kHotNumberLength), k) || k < 1 || k > count) {
    Warn(lesson, file, line_no,
         Tr("%s asks for hot spot %s of %s, which has %d hot spots: the term never holds", what, Quote(number),
            Quote(name), count),
         column);
  }
}

// The player's look-up decides; the walk below only says why it failed.
std::string Checker::LookupProblem(std::string_view name, std::uint8_t start, Nearest which) {
  if (defs::LookupWindow(rt_, name, start) != 0) return {};
  const std::string wanted = defs::Cut(name, defs::kNameLength);
  std::string cut_note;
  if (name.size() > defs::kNameLength) cut_note = Tr(" (%s cut to 10 characters)", Quote(name));
  std::string current = wanted;
  // Holds the windows already passed through. With A leading to B and B back to A, the third
  // search finds A again and the insert fails, which ends a walk that would otherwise never stop.
  std::set<std::int16_t> visited;
  for (;;) {
    const std::int16_t found = defs::SearchWindows(rt_, current, start);
    if (found == 0) {
      // If current is still the wanted name, the finding speaks of that name alone; otherwise it
      // also gives the SEE target where the trail broke off.
      if (current == wanted) return Tr("%s%s names no window%s", Quote(wanted), cut_note, NearNote(wanted, which));
      return Tr("%s%s leads by SEE lines to %s, which names no window%s", Quote(wanted), cut_note, Quote(current),
                NearNote(current, which));
    }
    if (!visited.insert(found).second) return Tr("%s%s leads round a cycle of SEE lines", Quote(wanted), cut_note);
    const std::string target = defs::FindSeeTarget(rt_, found);
    // The walk goes on only from a window with slot 0 and a SEE target; anything else gets the
    // general message, as no closer reason is known.
    if (defs::WindowAt(rt_, found)->SlotNo != 0 || target.empty()) return Tr("%s%s cannot be found", Quote(wanted), cut_note);
    current = target;
  }
}

void Checker::WarnTarget(int lesson, const std::string& file, int line_no, std::string_view what, std::string_view name,
                         std::uint8_t start, int column) {
  if (name.empty()) {
    Warn(lesson, file, line_no, Tr("%s names no window: the field is empty", what), column);
    return;
  }
  // The problem text begins with the quoted name, so it reads on directly from `what`; an empty
  // result means the name was found.
  const std::string problem = LookupProblem(name, start);
  if (!problem.empty()) Warn(lesson, file, line_no, Tr("%s %s", what, problem), column);
}

}  // namespace slate::check
