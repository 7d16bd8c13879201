// The words a voice reads: the text unit's reading order, parted by the script of its letters.
#include "shell/spoken_words.h"

#include <string>
#include <vector>

#include "core/runtime.h"
#include "text/bidi.h"
#include "text/codepage.h"

namespace slate::shell {

namespace {

constexpr char32_t kBlank = U' ';

// The language a letter is written in, or none for the rest (digits, blanks, signs), which go
// with the words around them.
std::string_view TagOfLetter(char32_t c) {
  const bool hebrew = (c >= U'\u0590' && c <= U'\u05FF') || (c >= U'\uFB1D' && c <= U'\uFB4F');
  if (hebrew) return kHebrewTag;
  const bool latin = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'\u00C0' && c <= U'\u024F');
  if (latin) return kEnglishTag;
  return {};
}

// A run as it grows: `strong` once a letter has given it its language.
struct GrowingRun {
  text::CodePoints text;
  std::string_view tag;
  bool strong = false;
};

// The run's text without the blanks at its ends.
text::CodePoints Trimmed(const text::CodePoints& t) {
  std::size_t begin = 0, end = t.size();
  while (begin < end && t[begin] == kBlank) ++begin;
  while (end > begin && t[end - 1] == kBlank) --end;
  return t.substr(begin, end - begin);
}

}  // namespace

void Append(platform::Utterance& words, const platform::Utterance& more) { words.insert(words.end(), more.begin(), more.end()); }

platform::Utterance RunsOf(const text::ReadText& read) {
  const std::string_view unlettered = read.direction == text::Direction::kRightToLeft ? kHebrewTag : kEnglishTag;
  std::vector<GrowingRun> runs;
  for (const char32_t c : text::DecodeUtf8(read.utf8).text) {
    if (text::IsDirectionMark(c)) continue;
    const std::string_view tag = TagOfLetter(c);
    const bool letter = !tag.empty();
    if (runs.empty() || (letter && runs.back().strong && runs.back().tag != tag)) {
      runs.push_back(GrowingRun{text::CodePoints(1, c), letter ? tag : unlettered, letter});
      continue;
    }
    GrowingRun& last = runs.back();
    last.text += c;
    if (letter && !last.strong) {
      last.tag = tag;
      last.strong = true;
    }
  }
  platform::Utterance out;
  for (const GrowingRun& run : runs) {
    const text::CodePoints trimmed = Trimmed(run.text);
    if (!trimmed.empty()) out.push_back(platform::SpokenRun{text::EncodeUtf8(trimmed), std::string(run.tag)});
  }
  return out;
}

// The title is what tells the learner where they are: it comes first, as a screen reader
// announces it, whatever the window drew before it.
platform::Utterance WindowWords(const Runtime& rt, std::int16_t window) {
  platform::Utterance out;
  const auto texts = seen::TextsOf(rt, window);
  for (const seen::DrawnText::Kind kind : {seen::DrawnText::Kind::kTitle, seen::DrawnText::Kind::kLine}) {
    for (const seen::DrawnText& t : texts) {
      if (t.kind == kind) Append(out, RunsOf(text::ReadDrawn(t.bytes)));
    }
  }
  return out;
}

platform::Utterance ChoiceWords(const text::Choice& choice) {
  platform::Utterance out = RunsOf(choice.label);
  if (choice.mark != seen::Mark::kNone) Append(out, RunsOf(text::PlayerWords(text::MarkWord(choice.mark))));
  return out;
}

platform::Utterance MarkWords(const Runtime& rt, std::int16_t window, std::uint8_t hot_spot, seen::Mark mark) {
  platform::Utterance out = RunsOf(text::LabelOf(rt, window, hot_spot));
  Append(out, RunsOf(text::PlayerWords(text::MarkWord(mark))));
  return out;
}

platform::Utterance WaitedWindowWords(const Runtime& rt) {
  const std::int16_t window = rt.seen.waiting;
  if (window == 0) return {};
  platform::Utterance out = WindowWords(rt, window);
  for (const text::Choice& choice : text::ChoicesOf(rt, window)) Append(out, ChoiceWords(choice));
  return out;
}

}  // namespace slate::shell
