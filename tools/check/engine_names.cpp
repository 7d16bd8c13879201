// The engines' names as tables of suffixes, one table an engine, read from the engines' rules.
#include "check/engine_names.h"

#include <array>

#include "defs/lines.h"
#include "defs/window_table.h"
#include "engines/show.h"
#include "lang/words.h"
#include "shell/lesson_path.h"

namespace slate::check {

using lang::Tr;
using lang::TrMark;

namespace {

// A suffix an engine adds to its prefix (or a whole name, for the few used without one). In a
// suffix and its role, "{k}" stands for each item digit 1 to 9, "{L}" and "{D}" for each
// destination letter A to I and source digit 1 to 9.
// The hints of a matching exercise are only for the n-th letter with the n-th digit.
enum class Pairs { kEvery, kNth };
// A row is a plain aggregate of views, so the tables below can be constexpr. The role stays the
// marked source text here. AddNames puts it through Tr when names are asked for, so one table
// serves whatever language the run uses.
struct Suffix {
  // AddNames looks for "{k}" first and for "{L}" second, so a row uses either the item mark or the
  // pair marks, not both. A "{D}" needs an "{L}" in the same text: without one the row counts as a
  // single name and its marks stay in it unfilled.
  std::string_view text;
  // True puts the entry's argument in front of the text through ComposedName; false takes the text
  // as the whole name, whatever the argument is.
  bool prefixed;
  std::string_view role;
  // Read only for rows whose text holds "{L}": kEvery gives 81 names (A1 to I9), kNth gives the
  // nine of A1, B2 and so on to I9.
  Pairs pairs = Pairs::kEvery;
};

// The size and element type are deduced from the rows, so each is spelled out as Suffix{...}. NES1
// stands here twice on purpose: with the prefix and without it, it is two different names with two
// roles. Six rows hold "{k}" and give nine names each, the other 22 give one, so a data exercise
// has 76 names. In YRS{k}{k} both marks take the same digit: item 4 answers with YRS4 before it is
// opened and YRS44 after.
constexpr std::array kDataSuffixes = {
    Suffix{"MAINDATA", true, TrMark("the selection window")},
    Suffix{"DATA", true, TrMark("the companion window")},
    Suffix{"FDAT{k}", true, TrMark("the data window of item {k}")},
    Suffix{"YDAT{k}1", true, TrMark("the first answer to a check while item {k} is open")},
    Suffix{"YDAT{k}2", true, TrMark("the second answer to a check while item {k} is open")},
    Suffix{"YDAT{k}3", true, TrMark("the third answer to a check while item {k} is open")},
    Suffix{"YG1", true, TrMark("the answer to the first check")},
    Suffix{"YG2", true, TrMark("the answer to the second check")},
    Suffix{"YG3", true, TrMark("the answer to the third check")},
    Suffix{"YRS{k}", true, TrMark("the answer on item {k} before it is opened")},
    Suffix{"YRS{k}{k}", true, TrMark("the answer on item {k} once it is opened")},
    Suffix{"YM", true, TrMark("the first review prompt")},
    Suffix{"YM1", true, TrMark("the second review prompt")},
    Suffix{"NES1", true, TrMark("the window that starts the answers again")},
    Suffix{"YD", true, TrMark("the last answer to a check")},
    Suffix{"YD1", true, TrMark("the answer to every later check")},
    Suffix{"FY", true, TrMark("the finish window")},
    Suffix{"FRS2", true, TrMark("the finish reminder for item 2")},
    Suffix{"FRS3", true, TrMark("the finish reminder for item 3")},
    Suffix{"FRS23", true, TrMark("the last finish reminder")},
    Suffix{"FYY", true, TrMark("the finish reminder before any check")},
    Suffix{"FNES1", true, TrMark("the finish reminder after a check")},
    Suffix{"EXIT", true, TrMark("the closing window")},
    Suffix{"CLAER", false, TrMark("the window shown on X")},
    Suffix{"FRS", false, TrMark("the window shown on H before any item is opened")},
    Suffix{"NES1", false, TrMark("a window to be shown before the exercise can finish")},
    Suffix{"NES2", false, TrMark("a window to be shown before the exercise can finish")},
    Suffix{"NES3", false, TrMark("a window to be shown before the exercise can finish")},
};

// C{L}{D} also stands twice: without the prefix for all 81 pairs, and with it for the nine n-th
// pairs only. In all, the two kEvery rows give 162 names, the three kNth rows 27 and the nine rows
// without marks one each, 198 together. The letter is the destination and the digit the source, so
// the pair C2 is destination item C with source item 2.
constexpr std::array kMatchSuffixes = {
    Suffix{"MATCH", true, TrMark("the frame of the exercise")},
    Suffix{"SOURCE", true, TrMark("the source window")},
    Suffix{"DEST", true, TrMark("the destination window")},
    Suffix{"C{L}{D}", false, TrMark("the window that makes the pair {L}{D} right")},
    Suffix{"{L}{D}", true, TrMark("the result of the pair {L}{D}")},
    Suffix{"FDABELS", true, TrMark("the notice of a source item already matched")},
    Suffix{"FDABELD", true, TrMark("the notice of a destination item already matched")},
    Suffix{"FDEST", true, TrMark("the notice of a drop beside the destination items")},
    Suffix{"C{L}{D}", true, TrMark("the window that holds back the hints for the pair {L}{D}"), Pairs::kNth},
    Suffix{"Y{L}{D}", true, TrMark("the first hint for the pair {L}{D}"), Pairs::kNth},
    Suffix{"Y{L}{D}{D}", true, TrMark("the second hint for the pair {L}{D}"), Pairs::kNth},
    Suffix{"YM", true, TrMark("the review prompt")},
    Suffix{"YMM", true, TrMark("the review reminder")},
    Suffix{"EXIT", true, TrMark("the closing window")},
};

// No row here holds a mark, so each gives exactly one name. ND4 and KR appear both with the
// prefix, as instruction windows, and without it, as windows an assessment asks for; dropping
// either row of a pair would lose a name. EXIT goes without the prefix here, while the data and
// matching tables compose it with theirs. Rows that share a role, such as the many assessments,
// differ only in the name looked for.
constexpr std::array kNumberedSuffixes = {
    Suffix{"TIT3", true, TrMark("the title")},
    Suffix{"0.3", true, TrMark("the question window")},
    Suffix{"F3.HERE", true, TrMark("the window shown again after a side window")},
    Suffix{"ND4", true, TrMark("the first instruction window")},
    Suffix{"KR", true, TrMark("the second instruction window")},
    Suffix{"F3.54", true, TrMark("the notice of an answer before the instructions")},
    Suffix{"F3.55", true, TrMark("the notice of an answer before the second instruction window")},
    Suffix{"F3.56", true, TrMark("the notice of an answer before the first instruction window")},
    Suffix{"F3.1", true, TrMark("the comment on the right answer with the key 1")},
    Suffix{"F3.2", true, TrMark("the comment on the right answer with the key 2")},
    Suffix{"F3.3", true, TrMark("the comment on the right answer with the key 3")},
    Suffix{"F3.7", true, TrMark("the comment on the wrong answer with the key 1")},
    Suffix{"F3.8", true, TrMark("the comment on the wrong answer with the key 2")},
    Suffix{"F3.9", true, TrMark("the comment on the wrong answer with the key 3")},
    Suffix{"F3.10", true, TrMark("the comment on the wrong answer with the key 4")},
    Suffix{"F3.11", true, TrMark("the comment on the wrong answer with the key 5")},
    Suffix{"F3.12", true, TrMark("the comment on the wrong answer with the key 6")},
    Suffix{"F3.DABEL", true, TrMark("the comment on an answer picked again")},
    Suffix{"F3.46", true, TrMark("the window of the right answer \"none of these\"")},
    Suffix{"F3.5Y", true, TrMark("the prompt after a second wrong answer")},
    Suffix{"F3.5Y2", true, TrMark("the check button's reminder")},
    Suffix{"F3.5", true, TrMark("the review prompt")},
    Suffix{"F3.6", true, TrMark("the menu button's reminder")},
    Suffix{"F3.40", true, TrMark("the comment on a Q answer picked again")},
    Suffix{"F3.41", true, TrMark("a comment on a Q answer")},
    Suffix{"F3.42", true, TrMark("a comment on a Q answer")},
    Suffix{"F3.43", true, TrMark("a comment on a Q answer")},
    Suffix{"F3.44", true, TrMark("a comment on a Q answer")},
    Suffix{"F3.45", true, TrMark("a comment on a Q answer")},
    Suffix{"F2.12", false, TrMark("the window that chooses a Q answer's comment")},
    Suffix{"F3.4", true, TrMark("the closing window once every answer is picked")},
    Suffix{"EXIT", false, TrMark("the closing window")},
    Suffix{"Y3.21", false, TrMark("a hint while the first instruction window is unread")},
    Suffix{"Y3.22", false, TrMark("a hint while the first instruction window is unread")},
    Suffix{"Y3.23", false, TrMark("a hint while the second instruction window is unread")},
    Suffix{"Y3.24", false, TrMark("a hint while the second instruction window is unread")},
    Suffix{"Y3.20", false, TrMark("the hint while an instruction window is unread")},
    Suffix{"Y3.1", true, TrMark("a hint")},
    Suffix{"Y3.2", true, TrMark("a hint")},
    Suffix{"Y3.3", true, TrMark("a hint")},
    Suffix{"Y3.4", true, TrMark("a hint")},
    Suffix{"Y3.5", true, TrMark("a hint")},
    Suffix{"Y3.6", true, TrMark("a hint")},
    Suffix{"Y3.7", true, TrMark("the review prompt of a check")},
    Suffix{"Y3.15", true, TrMark("the menu button's reminder")},
    Suffix{"Y31", true, TrMark("a later hint")},
    Suffix{"Y33", true, TrMark("a later hint")},
    Suffix{"Y35", true, TrMark("a later hint")},
    Suffix{"Y3.13", true, TrMark("the last hint about right answers")},
    Suffix{"Y3.8", true, TrMark("a hint about a wrong answer")},
    Suffix{"Y3.9", true, TrMark("a hint about a wrong answer")},
    Suffix{"Y3.10", true, TrMark("a hint about a wrong answer")},
    Suffix{"Y3.16", true, TrMark("a hint about a wrong answer")},
    Suffix{"Y3.17", true, TrMark("a hint about a wrong answer")},
    Suffix{"Y3.18", true, TrMark("a hint about a wrong answer")},
    Suffix{"Y3.11", true, TrMark("the closing hint about wrong answers")},
    Suffix{"Y3.12", true, TrMark("the hint of every later check")},
    Suffix{"D1", true, TrMark("a window the hints forget")},
    Suffix{"D2", true, TrMark("a window the hints forget")},
    Suffix{"D3", true, TrMark("a window the hints forget")},
    Suffix{"SUM1", true, TrMark("a window the hints forget")},
    Suffix{"SUM2", true, TrMark("a window the hints forget")},
    Suffix{"SUM3", true, TrMark("a window the hints forget")},
    Suffix{"F3.20", true, TrMark("the assessment when every right answer is picked")},
    Suffix{"F3.21", true, TrMark("the assessment when every right answer is picked")},
    Suffix{"F3.33", true, TrMark("the window waited on after the assessment")},
    Suffix{"F3.22", true, TrMark("an assessment")},
    Suffix{"F3.23", true, TrMark("an assessment")},
    Suffix{"F3.24", true, TrMark("an assessment")},
    Suffix{"F3.25", true, TrMark("an assessment")},
    Suffix{"F3.26", true, TrMark("an assessment")},
    Suffix{"F3.27", true, TrMark("an assessment")},
    Suffix{"F3.28", true, TrMark("an assessment")},
    Suffix{"DUMMY", true, TrMark("an assessment")},
    Suffix{"F3.50", true, TrMark("an assessment")},
    Suffix{"F3.51", true, TrMark("an assessment")},
    Suffix{"F3.52", true, TrMark("an assessment")},
    Suffix{"F3.53", true, TrMark("an assessment")},
    Suffix{"F3.57", true, TrMark("an assessment")},
    Suffix{"F3.58", true, TrMark("an assessment")},
    Suffix{"F3.59", true, TrMark("an assessment")},
    Suffix{"ND4", false, TrMark("a window an assessment asks for")},
    Suffix{"KR", false, TrMark("a window an assessment asks for")},
    Suffix{"ZR1", false, TrMark("a window an assessment asks for")},
    Suffix{"PETEK", false, TrMark("a window an assessment asks for")},
    Suffix{"F3.29", true, TrMark("an assessment")},
    Suffix{"F3.30", true, TrMark("an assessment")},
    Suffix{"F3.31", true, TrMark("the check button's reminder")},
};

// These marks have to match the spelling in the tables to the letter, in the texts and in the
// roles alike, since Replaced leaves anything it does not find as it stands.
constexpr std::string_view kItemDigit = "{k}";
constexpr std::string_view kPairLetter = "{L}";
constexpr std::string_view kPairDigit = "{D}";
// Nine is the most that one character can number: the digits are made as '1' plus an index from 0
// to 8, and a tenth item would give the character after '9'.
constexpr int kItems = 9;

// The text with every `mark` put as `value`.
std::string Replaced(std::string_view text, std::string_view mark, char value) {
  std::string out(text);
  // The value put in is one character long, so the search goes on at the next position, just past
  // it. With "YRS{k}{k}" and '4' the first mark is found at 3, giving "YRS4{k}", the second at 4,
  // giving "YRS44". A text without the mark comes back unchanged.
  for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1)) {
    out.replace(at, mark.size(), 1, value);
  }
  return out;
}

// The names of one suffix: one, or one for each item or pair it stands for.
void AddNames(std::vector<EngineName>& out, std::string_view prefix, const Suffix& s) {
  // Adds one finished name with its role. Both arguments must have their marks filled in already,
  // because the name is cut to length here and a mark still in it could be cut through.
  const auto add = [&](const std::string& text, const std::string& role) {
    out.push_back({s.prefixed ? ComposedName(prefix, text) : defs::Cut(text, defs::kNameLength), role});
  };
  // Only the text decides how many names a row gives; the role is not searched. A mark in the role
  // of a row whose text has none would therefore reach the message as written.
  const bool items = s.text.find(kItemDigit) != std::string_view::npos;
  const bool pairs = s.text.find(kPairLetter) != std::string_view::npos;
  // The role in the run's language, its marks then filled in.
  const std::string role = Tr(s.role);
  // A row without marks is done after one name; below this point the row stands for items or
  // pairs.
  if (!items && !pairs) return add(std::string(s.text), role);
  // The outer index is the item number for an item row and the destination letter for a pair row.
  for (int a = 0; a < kItems; ++a) {
    if (items) {
      const char k = static_cast<char>('1' + a);
      add(Replaced(s.text, kItemDigit, k), Replaced(role, kItemDigit, k));
      // An item row needs one name for each index, so it skips the pair loop below.
      continue;
    }
    for (int b = 0; b < kItems; ++b) {
      // Keeps only the diagonal, where letter and digit have the same rank: A1, B2, up to I9. The
      // hints of a pair such as A2 are not listed.
      if (s.pairs == Pairs::kNth && a != b) continue;
      const char l = static_cast<char>('A' + a), d = static_cast<char>('1' + b);
      // Letter and digit are filled in one after the other, the same way in the name and in the
      // role. For a = 1 and b = 1, "Y{L}{D}{D}" becomes "YB{D}{D}" and then "YB22", and its role
      // names the pair B2.
      add(Replaced(Replaced(s.text, kPairLetter, l), kPairDigit, d),
          Replaced(Replaced(role, kPairLetter, l), kPairDigit, d));
    }
  }
}

// A template because each table is an array of its own size. The names keep the order of the rows,
// and equal names are not merged, so a caller may meet one name with several roles.
template <std::size_t N>
std::vector<EngineName> NamesOf(const std::array<Suffix, N>& table, std::string_view prefix) {
  std::vector<EngineName> out;
  for (const Suffix& s : table) AddNames(out, prefix, s);
  return out;
}

}  // namespace

// Two cuts, in this order: the prefix is brought to the length of a window name before the suffix
// joins it, and the composed name is cut again. With a long prefix the second cut can take off the
// end of the suffix, so that different suffixes of one table end as the same name.
std::string ComposedName(std::string_view prefix, std::string_view suffix) {
  return defs::Cut(engines::Compose(defs::Cut(prefix, defs::kNameLength), suffix), defs::kNameLength);
}

// Maps the kind to the table of its engine and uses the argument as the prefix. The names are
// built anew on each call.
std::vector<EngineName> EngineNames(int kind, std::string_view argument) {
  switch (kind) {
    // A presentation has no table of suffixes: its argument is itself the name of the first page,
    // so the list holds that one name, cut to length.
    case shell::kSummaryEntry:
    case shell::kIntroEntry:
      return {{defs::Cut(argument, defs::kNameLength), Tr("the first page")}};
    case shell::kDataEntry:
      return NamesOf(kDataSuffixes, argument);
    case shell::kMatchEntry:
      return NamesOf(kMatchSuffixes, argument);
    case shell::kNumberedEntry:
      return NamesOf(kNumberedSuffixes, argument);
    // An empty list means that the entry starts no engine known here, not that something failed.
    default:
      return {};
  }
}

// These names depend on no prefix, so they are written out whole and do not pass through
// ComposedName.
std::vector<EngineName> RunNames() {
  std::vector<EngineName> out{{"CLOSE", Tr("the closing window of every run")},
                              {"MUM1", Tr("the course menu")},
                              {"FM", Tr("the notice of a key without a page")}};
  // Adds FM1 to FM9, one for each chapter digit; the plain FM above is a notice of its own. With
  // the three fixed names the list has twelve.
  for (char k = '1'; k <= '9'; ++k) out.push_back({std::string("FM") + k, Tr("the notice of held chapter %c", k)});
  return out;
}

// Uses the same grouping of kinds as EngineNames, so a kind added to one switch belongs in the
// other too. The argument is shown as given, not cut to the length of a name.
std::string EngineOf(int kind, std::string_view argument) {
  const std::string arg(argument);
  switch (kind) {
    case shell::kSummaryEntry:
    case shell::kIntroEntry:
      return Tr("the presentation %s", arg);
    case shell::kDataEntry:
      return Tr("the data exercise %s", arg);
    case shell::kMatchEntry:
      return Tr("the matching exercise %s", arg);
    case shell::kNumberedEntry:
      return Tr("the numbered exercise %s", arg);
    // Unlike EngineNames, which has nothing to list for other kinds, this still returns a phrase,
    // so a message can name any path entry.
    default:
      return Tr("the path entry %s", arg);
  }
}

}  // namespace slate::check
