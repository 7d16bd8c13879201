// The checker's look for windows that nothing reaches: a window is shown only when something
// names it (a path entry, an engine's composed name, a SHO, CHA, IFI, CON or SEE line, or a
// condition), so a window no name reaches is most likely a misspelt one, and the name the
// course looks for in vain next to it is the one the author meant.
#include <algorithm>
#include <climits>

#include "check/checker.h"
#include "check/engine_names.h"
#include "check/nearest.h"
#include "core/runtime.h"
#include "defs/command_fields.h"
#include "defs/course_files.h"
#include "defs/lines.h"
#include "defs/lookup.h"
#include "defs/window_table.h"
#include "lang/words.h"
#include "vars/conditions.h"

namespace slate::check {

using lang::Tr;

namespace {

bool HoldsControl(std::string_view name) { return std::any_of(name.begin(), name.end(), IsControl); }

// The window names a condition's terms give, split as the evaluator splits it.
std::vector<std::string> ConditionNames(const std::string& condition) {
  std::vector<std::string> names;
  std::string rest = condition;
  do {
    std::string list = vars::TextBefore(rest, "OR");
    do {
      const std::string t = defs::RemoveBlanks(vars::TextBefore(list, "AND"));
      if (!t.empty() && t[0] != '[') names.push_back(defs::Cut(t.substr(0, t.find('@')), defs::kNameLength));
      list = vars::TextAfter(list, "AND");
    } while (!list.empty());
    rest = vars::TextAfter(rest, "OR");
  } while (!rest.empty());
  return names;
}

// The window names one stored line gives, and what kind of line gives them.
std::pair<std::string, std::vector<std::string>> NamesOfLine(std::string_view line) {
  const defs::Classified c = defs::ClassifyLine(line, true, defs::kCommandMarker);
  switch (c.index) {
    case defs::kSHO:
      return {Tr("a SHO line"), {defs::ReadWindowName(line, c.equals)}};
    case defs::kSEE:
      return {Tr("a SEE line"), {defs::ReadWindowName(line, c.equals)}};
    case defs::kCHA: {
      const std::string target = defs::ReadChaFields(line, c.equals).target;
      if (!target.empty() && target[0] == '@') return {};
      return {Tr("a CHA line"), {target}};
    }
    case defs::kIFI:
    case defs::kCON: {
      // A window-level IFI line reads from its "=", as a hot spot's does; both give a target.
      const defs::ConditionFields f = defs::ReadConditionFields(line, c.equals);
      std::vector<std::string> names = ConditionNames(f.condition);
      names.push_back(f.target);
      return {c.index == defs::kIFI ? Tr("an IFI line") : Tr("a CON line"), names};
    }
    default:
      return {};
  }
}

}  // namespace

void Checker::NoteWanted(std::map<std::string, std::vector<Seeker>>& wanted, std::int16_t index) {
  const defs::WindowDef& w = *defs::WindowAt(rt_, index);
  const defs::WindowSource& src = rt_.defs.sources[static_cast<std::size_t>(index)];
  std::size_t i = 0;
  for (const defs::StoredLine& stored : defs::StoredLines(rt_, w)) {
    const int line_no = StoredLineNumber(src, i);
    ++i;
    const auto [who, names] = NamesOfLine(defs::ExpandLead(stored.raw));
    for (const std::string& name : names) {
      if (name.empty()) continue;
      const Seeker seeker{who, "", Display(src.file), line_no};
      wanted[defs::Cut(name, defs::kNameLength)].push_back(seeker);
      // A name with a tab in it is said at its line; the window it was meant to name is reached.
      if (const std::string visible = WithoutControls(name); visible != name) {
        wanted[defs::Cut(visible, defs::kNameLength)].push_back(seeker);
      }
    }
  }
}

std::map<std::string, std::vector<Seeker>> Checker::WantedNames() {
  std::map<std::string, std::vector<Seeker>> wanted;
  for (const EngineName& n : RunNames()) wanted[n.name].push_back({Tr("every run"), n.role, "", 0});
  for (const PathUse& use : path_uses_) {
    for (const EngineName& n : EngineNames(use.kind, use.argument)) {
      wanted[n.name].push_back({EngineOf(use.kind, use.argument), n.role, use.file, use.line});
    }
  }
  for (std::int16_t i = 1; defs::WindowAt(rt_, i) != nullptr; ++i) NoteWanted(wanted, i);
  return wanted;
}

bool Checker::Unreached(const defs::WindowDef& w) const { return reach_known_ && !wanted_.count(w.Name); }

std::int16_t Checker::NearestWindow(std::string_view name, Nearest which) const {
  std::int16_t best = 0;
  std::pair<bool, int> best_rank{true, INT_MAX};  // reached, then edits: the smallest wins
  for (std::int16_t i = 1; const defs::WindowDef* w = defs::WindowAt(rt_, i); ++i) {
    if (!NearEnough(name, w->Name)) continue;
    const bool reached = !Unreached(*w);
    if (reached && which == Nearest::kUnreached) continue;
    const std::pair<bool, int> rank{reached, EditDistance(name, w->Name)};
    if (rank < best_rank) best = i, best_rank = rank;
  }
  return best;
}

std::string Checker::NearNote(std::string_view name, Nearest which) const {
  const std::int16_t near = NearestWindow(name, which);
  if (near == 0) return {};
  const defs::WindowSource& src = rt_.defs.sources[static_cast<std::size_t>(near)];
  return Tr("; the nearest window name is %s (%s line %d)", Quote(defs::WindowAt(rt_, near)->Name), Display(src.file),
            src.win_line);
}

namespace {

// A name and who looks for it, for the finding about the window that was likely meant: "is it
// meant to be "Q1F3.1", the comment on ..., which the numbered exercise Q1 looks for (L1.DEF
// line 1)?".
std::string Meant(const std::string& name, const std::vector<Seeker>& seekers) {
  const Seeker& first = seekers.front();
  std::string out = first.role.empty()
                        ? Tr("; is it meant to be %s which %s looks for", Quote(name), first.who)
                        : Tr("; is it meant to be %s, %s, which %s looks for", Quote(name), first.role, first.who);
  if (first.line > 0) out += Tr(" (%s line %d)", first.file, first.line);
  if (seekers.size() > 1) out += Tr(" with %d more", seekers.size() - 1);
  return out + "?";
}

}  // namespace

void Checker::CheckReach(int lesson) {
  // The names looked for that find no window, the likely ones first: those the engines will
  // certainly ask for with this lesson's answers, items and pairs, then those lines give.
  const auto rank = [&](const std::string& name, const std::vector<Seeker>& seekers) {
    if (expected_missing_.count(name)) return 0;
    return seekers.front().role.empty() ? 1 : 2;
  };
  std::set<std::string> reported;
  for (std::int16_t i = 1; const defs::WindowDef* w = defs::WindowAt(rt_, i); ++i) {
    const defs::WindowSource& src = rt_.defs.sources[static_cast<std::size_t>(i)];
    // A name with a tab or another control character is said at its WIN line.
    if (src.file.empty() || w->Name.empty() || !Unreached(*w) || HoldsControl(w->Name)) continue;
    if (!reported.insert(w->Name).second) continue;
    std::string message =
        Tr("window %s is never shown: no path entry, engine, SHO, CHA, IFI, CON or SEE line or condition names it",
           Quote(w->Name));
    const std::pair<const std::string, std::vector<Seeker>>* meant = nullptr;
    std::pair<int, int> meant_rank{INT_MAX, INT_MAX};
    for (const auto& entry : wanted_) {
      if (!NearEnough(w->Name, entry.first) || defs::SearchWindows(rt_, entry.first, 1) != 0) continue;
      const std::pair<int, int> r{rank(entry.first, entry.second), EditDistance(w->Name, entry.first)};
      if (r < meant_rank) meant = &entry, meant_rank = r;
    }
    if (meant != nullptr) message += Meant(meant->first, meant->second);
    Finding f{Display(src.file), src.win_line, Severity::kWarning, message};
    if (i < rt_.defs.IncludeEnd) {
      held_.push_back({lesson, std::move(f)});
    } else {
      report_.InLesson(lesson, std::move(f));
    }
  }
}

}  // namespace slate::check
