// The engines' names as tables of suffixes, one table an engine, read from the engines' rules.
#include "check/engine_names.h"

#include <array>

#include "defs/lines.h"
#include "defs/window_table.h"
#include "engines/show.h"
#include "shell/lesson_path.h"

namespace slate::check {

namespace {

// A suffix an engine adds to its prefix (or a whole name, for the few used without one). In a
// suffix and its role, "{k}" stands for each item digit 1 to 9, "{L}" and "{D}" for each
// destination letter A to I and source digit 1 to 9.
// The hints of a matching exercise are only for the n-th letter with the n-th digit.
enum class Pairs { kEvery, kNth };
struct Suffix {
  std::string_view text;
  bool prefixed;
  std::string_view role;
  Pairs pairs = Pairs::kEvery;
};

constexpr std::array kDataSuffixes = {
    Suffix{"MAINDATA", true, "the selection window"},
    Suffix{"DATA", true, "the companion window"},
    Suffix{"FDAT{k}", true, "the data window of item {k}"},
    Suffix{"YDAT{k}1", true, "the first answer to a check while item {k} is open"},
    Suffix{"YDAT{k}2", true, "the second answer to a check while item {k} is open"},
    Suffix{"YDAT{k}3", true, "the third answer to a check while item {k} is open"},
    Suffix{"YG1", true, "the answer to the first check"},
    Suffix{"YG2", true, "the answer to the second check"},
    Suffix{"YG3", true, "the answer to the third check"},
    Suffix{"YRS{k}", true, "the answer on item {k} before it is opened"},
    Suffix{"YRS{k}{k}", true, "the answer on item {k} once it is opened"},
    Suffix{"YM", true, "the first review prompt"},
    Suffix{"YM1", true, "the second review prompt"},
    Suffix{"NES1", true, "the window that starts the answers again"},
    Suffix{"YD", true, "the last answer to a check"},
    Suffix{"YD1", true, "the answer to every later check"},
    Suffix{"FY", true, "the finish window"},
    Suffix{"FRS2", true, "the finish reminder for item 2"},
    Suffix{"FRS3", true, "the finish reminder for item 3"},
    Suffix{"FRS23", true, "the last finish reminder"},
    Suffix{"FYY", true, "the finish reminder before any check"},
    Suffix{"FNES1", true, "the finish reminder after a check"},
    Suffix{"EXIT", true, "the closing window"},
    Suffix{"CLAER", false, "the window shown on X"},
    Suffix{"FRS", false, "the window shown on H before any item is opened"},
    Suffix{"NES1", false, "a window to be shown before the exercise can finish"},
    Suffix{"NES2", false, "a window to be shown before the exercise can finish"},
    Suffix{"NES3", false, "a window to be shown before the exercise can finish"},
};

constexpr std::array kMatchSuffixes = {
    Suffix{"MATCH", true, "the frame of the exercise"},
    Suffix{"SOURCE", true, "the source window"},
    Suffix{"DEST", true, "the destination window"},
    Suffix{"C{L}{D}", false, "the window that makes the pair {L}{D} right"},
    Suffix{"{L}{D}", true, "the result of the pair {L}{D}"},
    Suffix{"FDABELS", true, "the notice of a source item already matched"},
    Suffix{"FDABELD", true, "the notice of a destination item already matched"},
    Suffix{"FDEST", true, "the notice of a drop beside the destination items"},
    Suffix{"C{L}{D}", true, "the window that holds back the hints for the pair {L}{D}", Pairs::kNth},
    Suffix{"Y{L}{D}", true, "the first hint for the pair {L}{D}", Pairs::kNth},
    Suffix{"Y{L}{D}{D}", true, "the second hint for the pair {L}{D}", Pairs::kNth},
    Suffix{"YM", true, "the review prompt"},
    Suffix{"YMM", true, "the review reminder"},
    Suffix{"EXIT", true, "the closing window"},
};

constexpr std::array kNumberedSuffixes = {
    Suffix{"TIT3", true, "the title"},
    Suffix{"0.3", true, "the question window"},
    Suffix{"F3.HERE", true, "the window shown again after a side window"},
    Suffix{"ND4", true, "the first instruction window"},
    Suffix{"KR", true, "the second instruction window"},
    Suffix{"F3.54", true, "the notice of an answer before the instructions"},
    Suffix{"F3.55", true, "the notice of an answer before the second instruction window"},
    Suffix{"F3.56", true, "the notice of an answer before the first instruction window"},
    Suffix{"F3.1", true, "the comment on the right answer with the key 1"},
    Suffix{"F3.2", true, "the comment on the right answer with the key 2"},
    Suffix{"F3.3", true, "the comment on the right answer with the key 3"},
    Suffix{"F3.7", true, "the comment on the wrong answer with the key 1"},
    Suffix{"F3.8", true, "the comment on the wrong answer with the key 2"},
    Suffix{"F3.9", true, "the comment on the wrong answer with the key 3"},
    Suffix{"F3.10", true, "the comment on the wrong answer with the key 4"},
    Suffix{"F3.11", true, "the comment on the wrong answer with the key 5"},
    Suffix{"F3.12", true, "the comment on the wrong answer with the key 6"},
    Suffix{"F3.DABEL", true, "the comment on an answer picked again"},
    Suffix{"F3.46", true, "the window of the right answer \"none of these\""},
    Suffix{"F3.5Y", true, "the prompt after a second wrong answer"},
    Suffix{"F3.5Y2", true, "the check button's reminder"},
    Suffix{"F3.5", true, "the review prompt"},
    Suffix{"F3.6", true, "the menu button's reminder"},
    Suffix{"F3.40", true, "the comment on a Q answer picked again"},
    Suffix{"F3.41", true, "a comment on a Q answer"},
    Suffix{"F3.42", true, "a comment on a Q answer"},
    Suffix{"F3.43", true, "a comment on a Q answer"},
    Suffix{"F3.44", true, "a comment on a Q answer"},
    Suffix{"F3.45", true, "a comment on a Q answer"},
    Suffix{"F2.12", false, "the window that chooses a Q answer's comment"},
    Suffix{"F3.4", true, "the closing window once every answer is picked"},
    Suffix{"EXIT", false, "the closing window"},
    Suffix{"Y3.21", false, "a hint while the first instruction window is unread"},
    Suffix{"Y3.22", false, "a hint while the first instruction window is unread"},
    Suffix{"Y3.23", false, "a hint while the second instruction window is unread"},
    Suffix{"Y3.24", false, "a hint while the second instruction window is unread"},
    Suffix{"Y3.20", false, "the hint while an instruction window is unread"},
    Suffix{"Y3.1", true, "a hint"},
    Suffix{"Y3.2", true, "a hint"},
    Suffix{"Y3.3", true, "a hint"},
    Suffix{"Y3.4", true, "a hint"},
    Suffix{"Y3.5", true, "a hint"},
    Suffix{"Y3.6", true, "a hint"},
    Suffix{"Y3.7", true, "the review prompt of a check"},
    Suffix{"Y3.15", true, "the menu button's reminder"},
    Suffix{"Y31", true, "a later hint"},
    Suffix{"Y33", true, "a later hint"},
    Suffix{"Y35", true, "a later hint"},
    Suffix{"Y3.13", true, "the last hint about right answers"},
    Suffix{"Y3.8", true, "a hint about a wrong answer"},
    Suffix{"Y3.9", true, "a hint about a wrong answer"},
    Suffix{"Y3.10", true, "a hint about a wrong answer"},
    Suffix{"Y3.16", true, "a hint about a wrong answer"},
    Suffix{"Y3.17", true, "a hint about a wrong answer"},
    Suffix{"Y3.18", true, "a hint about a wrong answer"},
    Suffix{"Y3.11", true, "the closing hint about wrong answers"},
    Suffix{"Y3.12", true, "the hint of every later check"},
    Suffix{"D1", true, "a window the hints forget"},
    Suffix{"D2", true, "a window the hints forget"},
    Suffix{"D3", true, "a window the hints forget"},
    Suffix{"SUM1", true, "a window the hints forget"},
    Suffix{"SUM2", true, "a window the hints forget"},
    Suffix{"SUM3", true, "a window the hints forget"},
    Suffix{"F3.20", true, "the assessment when every right answer is picked"},
    Suffix{"F3.21", true, "the assessment when every right answer is picked"},
    Suffix{"F3.33", true, "the window waited on after the assessment"},
    Suffix{"F3.22", true, "an assessment"},
    Suffix{"F3.23", true, "an assessment"},
    Suffix{"F3.24", true, "an assessment"},
    Suffix{"F3.25", true, "an assessment"},
    Suffix{"F3.26", true, "an assessment"},
    Suffix{"F3.27", true, "an assessment"},
    Suffix{"F3.28", true, "an assessment"},
    Suffix{"DUMMY", true, "an assessment"},
    Suffix{"F3.50", true, "an assessment"},
    Suffix{"F3.51", true, "an assessment"},
    Suffix{"F3.52", true, "an assessment"},
    Suffix{"F3.53", true, "an assessment"},
    Suffix{"F3.57", true, "an assessment"},
    Suffix{"F3.58", true, "an assessment"},
    Suffix{"F3.59", true, "an assessment"},
    Suffix{"ND4", false, "a window an assessment asks for"},
    Suffix{"KR", false, "a window an assessment asks for"},
    Suffix{"ZR1", false, "a window an assessment asks for"},
    Suffix{"PETEK", false, "a window an assessment asks for"},
    Suffix{"F3.29", true, "an assessment"},
    Suffix{"F3.30", true, "an assessment"},
    Suffix{"F3.31", true, "the check button's reminder"},
};

constexpr std::string_view kItemDigit = "{k}";
constexpr std::string_view kPairLetter = "{L}";
constexpr std::string_view kPairDigit = "{D}";
constexpr int kItems = 9;

// The text with every `mark` put as `value`.
std::string Replaced(std::string_view text, std::string_view mark, char value) {
  std::string out(text);
  for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1)) {
    out.replace(at, mark.size(), 1, value);
  }
  return out;
}

// The names of one suffix: one, or one for each item or pair it stands for.
void AddNames(std::vector<EngineName>& out, std::string_view prefix, const Suffix& s) {
  const auto add = [&](const std::string& text, const std::string& role) {
    out.push_back({s.prefixed ? ComposedName(prefix, text) : defs::Cut(text, defs::kNameLength), role});
  };
  const bool items = s.text.find(kItemDigit) != std::string_view::npos;
  const bool pairs = s.text.find(kPairLetter) != std::string_view::npos;
  if (!items && !pairs) return add(std::string(s.text), std::string(s.role));
  for (int a = 0; a < kItems; ++a) {
    if (items) {
      const char k = static_cast<char>('1' + a);
      add(Replaced(s.text, kItemDigit, k), Replaced(s.role, kItemDigit, k));
      continue;
    }
    for (int b = 0; b < kItems; ++b) {
      if (s.pairs == Pairs::kNth && a != b) continue;
      const char l = static_cast<char>('A' + a), d = static_cast<char>('1' + b);
      add(Replaced(Replaced(s.text, kPairLetter, l), kPairDigit, d),
          Replaced(Replaced(s.role, kPairLetter, l), kPairDigit, d));
    }
  }
}

template <std::size_t N>
std::vector<EngineName> NamesOf(const std::array<Suffix, N>& table, std::string_view prefix) {
  std::vector<EngineName> out;
  for (const Suffix& s : table) AddNames(out, prefix, s);
  return out;
}

}  // namespace

std::string ComposedName(std::string_view prefix, std::string_view suffix) {
  return defs::Cut(engines::Compose(defs::Cut(prefix, defs::kNameLength), suffix), defs::kNameLength);
}

std::vector<EngineName> EngineNames(int kind, std::string_view argument) {
  switch (kind) {
    case shell::kSummaryEntry:
    case shell::kIntroEntry:
      return {{defs::Cut(argument, defs::kNameLength), "the first page"}};
    case shell::kDataEntry:
      return NamesOf(kDataSuffixes, argument);
    case shell::kMatchEntry:
      return NamesOf(kMatchSuffixes, argument);
    case shell::kNumberedEntry:
      return NamesOf(kNumberedSuffixes, argument);
    default:
      return {};
  }
}

std::vector<EngineName> RunNames() {
  std::vector<EngineName> out{{"CLOSE", "the closing window of every run"},
                              {"MUM1", "the course menu"},
                              {"FM", "the notice of a key without a page"}};
  for (char k = '1'; k <= '9'; ++k)
    out.push_back({std::string("FM") + k, std::string("the notice of held chapter ") + k});
  return out;
}

std::string EngineOf(int kind, std::string_view argument) {
  const std::string arg(argument);
  switch (kind) {
    case shell::kSummaryEntry:
    case shell::kIntroEntry:
      return "the presentation " + arg;
    case shell::kDataEntry:
      return "the data exercise " + arg;
    case shell::kMatchEntry:
      return "the matching exercise " + arg;
    case shell::kNumberedEntry:
      return "the numbered exercise " + arg;
    default:
      return "the path entry " + arg;
  }
}

}  // namespace slate::check
