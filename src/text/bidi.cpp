// Reading order and drawing order of a line through FriBidi. Drawing order loses which of
// several readings it came from, so the way back tries the plausible readings and keeps one
// that FriBidi turns into exactly the drawn text.
#include "text/bidi.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

namespace slate::text {
namespace {

FriBidiParType ParType(Direction direction) {
  switch (direction) {
    case Direction::kLeftToRight: return FRIBIDI_PAR_LTR;
    case Direction::kRightToLeft: return FRIBIDI_PAR_RTL;
    case Direction::kAuto: break;
  }
  return FRIBIDI_PAR_ON;
}

std::vector<FriBidiChar> Chars(const CodePoints& text) { return std::vector<FriBidiChar>(text.begin(), text.end()); }

// How many strong letters of each direction a line holds, and which stand at its two ends.
struct StrongLetters {
  int left_to_right = 0;
  int right_to_left = 0;
  std::optional<Direction> leftmost;
  std::optional<Direction> rightmost;
};

StrongLetters CountStrong(const CodePoints& drawn) {
  StrongLetters s;
  for (char32_t c : drawn) {
    const FriBidiCharType type = fribidi_get_bidi_type(c);
    if (!FRIBIDI_IS_STRONG(type) || !FRIBIDI_IS_LETTER(type)) continue;
    const Direction d = FRIBIDI_IS_RTL(type) ? Direction::kRightToLeft : Direction::kLeftToRight;
    (d == Direction::kRightToLeft ? s.right_to_left : s.left_to_right) += 1;
    if (!s.leftmost) s.leftmost = d;
    s.rightmost = d;
  }
  return s;
}

// The paragraph directions that could have drawn the text, most likely first. A left-to-right
// line draws its first strong letter leftmost of all strong letters, a right-to-left line
// rightmost, so the ends rule out one direction unless a Latin letter stands leftmost and a
// Hebrew one rightmost.
std::vector<Direction> PossibleDirections(const CodePoints& drawn, Direction direction) {
  if (direction != Direction::kAuto) return {direction};
  const StrongLetters s = CountStrong(drawn);
  if (!s.leftmost) return {Direction::kLeftToRight};
  const bool can_be_ltr = s.leftmost == Direction::kLeftToRight;
  const bool can_be_rtl = s.rightmost == Direction::kRightToLeft;
  if (can_be_ltr && !can_be_rtl) return {Direction::kLeftToRight};
  if (can_be_rtl && !can_be_ltr) return {Direction::kRightToLeft};
  if (s.left_to_right > s.right_to_left) return {Direction::kLeftToRight, Direction::kRightToLeft};
  return {Direction::kRightToLeft, Direction::kLeftToRight};
}

// The levels FriBidi gives the characters of a paragraph of that direction.
std::vector<FriBidiLevel> Levels(const std::vector<FriBidiChar>& text, Direction direction,
                                 std::vector<FriBidiCharType>* types) {
  const auto n = static_cast<FriBidiStrIndex>(text.size());
  types->assign(text.size(), 0);
  fribidi_get_bidi_types(text.data(), n, types->data());
  std::vector<FriBidiBracketType> brackets(text.size());
  fribidi_get_bracket_types(text.data(), n, types->data(), brackets.data());
  std::vector<FriBidiLevel> levels(text.size(), 0);
  FriBidiParType base = ParType(direction);
  if (fribidi_get_par_embedding_levels_ex(types->data(), brackets.data(), n, &base, levels.data()) == 0) levels.clear();
  return levels;
}

// Puts characters of the given levels in the other order (the reversal of runs from the
// highest level down, which undoes itself), mirroring those at odd levels.
CodePoints Reorder(const std::vector<FriBidiChar>& text, std::vector<FriBidiLevel> levels) {
  CodePoints out(text.begin(), text.end());
  const FriBidiLevel highest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
  for (int level = highest; level >= 1; --level) {
    for (std::size_t i = 0; i < out.size();) {
      if (levels[i] < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < out.size() && levels[j] >= level) ++j;
      std::reverse(out.begin() + static_cast<std::ptrdiff_t>(i), out.begin() + static_cast<std::ptrdiff_t>(j));
      std::reverse(levels.begin() + static_cast<std::ptrdiff_t>(i), levels.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    FriBidiChar mirrored = 0;
    if ((levels[i] & 1) != 0 && fribidi_get_mirror_char(out[i], &mirrored)) out[i] = mirrored;
  }
  return out;
}

Direction Opposite(Direction d) {
  return d == Direction::kRightToLeft ? Direction::kLeftToRight : Direction::kRightToLeft;
}

bool IsNumberPart(FriBidiCharType t) { return t == FRIBIDI_TYPE_EN || t == FRIBIDI_TYPE_ES || t == FRIBIDI_TYPE_CS || t == FRIBIDI_TYPE_ET; }

// In a left-to-right line a number that follows Hebrew is drawn to the left of it, where it
// looks like a number of the Latin text before; this reading takes every number drawn just
// left of Hebrew (blanks between) as the Hebrew's own, as in "chapter 2" written in Hebrew.
std::optional<CodePoints> NumbersWithHebrew(const std::vector<FriBidiChar>& text) {
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiLevel> levels = Levels(text, Direction::kLeftToRight, &types);
  if (levels.empty()) return std::nullopt;
  bool changed = false;
  for (std::size_t i = 0; i < text.size();) {
    if (types[i] != FRIBIDI_TYPE_EN || levels[i] != 0) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && IsNumberPart(types[end]) && levels[end] == 0) ++end;
    std::size_t next = end;
    while (next < text.size() && types[next] == FRIBIDI_TYPE_WS && levels[next] == 0) ++next;
    if (next < text.size() && (levels[next] & 1) != 0) {
      std::fill(levels.begin() + static_cast<std::ptrdiff_t>(i), levels.begin() + static_cast<std::ptrdiff_t>(end), 2);
      std::fill(levels.begin() + static_cast<std::ptrdiff_t>(end), levels.begin() + static_cast<std::ptrdiff_t>(next), 1);
      changed = true;
    }
    i = next;
  }
  if (!changed) return std::nullopt;
  return Reorder(text, levels);
}

// The readings to try for text drawn in one direction, the preferred first.
std::vector<CodePoints> Candidates(const CodePoints& drawn, Direction d) {
  std::vector<CodePoints> out;
  if (d == Direction::kLeftToRight) {
    if (auto numbers = NumbersWithHebrew(Chars(drawn))) out.push_back(std::move(*numbers));
  }
  out.push_back(ToDrawingOrder(drawn, d));
  return out;
}

}  // namespace

CodePoints Reading::Written() const {
  if (!needs_mark) return text;
  CodePoints out(1, MarkOf(direction));
  return out + text;
}

CodePoints WithoutMarks(const CodePoints& text) {
  CodePoints out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (!IsDirectionMark(c)) out.push_back(c);
  }
  return out;
}

CodePoints ToDrawingOrder(const CodePoints& reading, Direction direction) {
  if (reading.empty()) return reading;
  const std::vector<FriBidiChar> in = Chars(reading);
  std::vector<FriBidiChar> out(in.size());
  FriBidiParType base = ParType(direction);
  if (fribidi_log2vis(in.data(), static_cast<FriBidiStrIndex>(in.size()), &base, out.data(), nullptr, nullptr,
                      nullptr) == 0)
    return WithoutMarks(reading);  // FriBidi fails only when memory runs out
  return WithoutMarks(CodePoints(out.begin(), out.end()));
}

Direction ResolvedDirection(const CodePoints& reading, Direction direction) {
  if (direction != Direction::kAuto) return direction;
  const std::vector<FriBidiChar> in = Chars(reading);
  std::vector<FriBidiCharType> types(in.size());
  fribidi_get_bidi_types(in.data(), static_cast<FriBidiStrIndex>(in.size()), types.data());
  const FriBidiParType base = fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size()));
  return base == FRIBIDI_PAR_RTL ? Direction::kRightToLeft : Direction::kLeftToRight;
}

// The candidate readings are FriBidi's reordering of the drawn text under one direction (the
// reordering undoes itself wherever the levels of the characters do not depend on their
// order), and before it, for left-to-right lines, the reading that keeps numbers with the
// Hebrew they are drawn beside; a candidate counts only when it draws exactly as given and, without a forced
// direction, is a line of that direction by its own first letter.
std::optional<CodePoints> ToReadingOrder(const CodePoints& drawn, Direction direction) {
  for (Direction d : PossibleDirections(drawn, direction)) {
    for (const CodePoints& candidate : Candidates(drawn, d)) {
      if (direction == Direction::kAuto && ResolvedDirection(candidate, Direction::kAuto) != d) continue;
      if (ToDrawingOrder(candidate, direction) == drawn) return candidate;
    }
  }
  return std::nullopt;
}

CodePoints GuessReadingOrder(const CodePoints& drawn, Direction direction) {
  return ToDrawingOrder(drawn, PossibleDirections(drawn, direction).front());
}

namespace {

// How unlikely a reading is as something an author wrote: a text that begins with punctuation
// that closes a sentence or a bracket, or ends with one that opens, reads so only when turned
// round the wrong way ("!GOODBYE" for "GOODBYE!").
int Unlikeliness(const CodePoints& text) {
  const CodePoints t = WithoutMarks(text);
  std::size_t first = 0, last = t.size();
  while (first < last && t[first] == U' ') ++first;
  while (last > first && t[last - 1] == U' ') --last;
  if (first == last) return 0;
  constexpr std::u32string_view kClosing = U".,;:!?)]}";
  constexpr std::u32string_view kOpening = U"([{";
  return (kClosing.find(t[first]) != std::u32string_view::npos ? 1 : 0) +
         (kOpening.find(t[last - 1]) != std::u32string_view::npos ? 1 : 0);
}

// Every reading that draws exactly as given without a forced direction, in the order they are
// preferred: those of their own direction first, then those that need their direction's mark;
// within each, the direction of most of the letters first.
std::vector<Reading> ExactReadings(const CodePoints& drawn) {
  std::vector<Direction> order = PossibleDirections(drawn, Direction::kAuto);
  if (order.size() == 1) order.push_back(Opposite(order.front()));
  std::vector<Reading> own, marked;
  for (Direction d : order) {
    for (CodePoints& candidate : Candidates(drawn, d)) {
      const bool needs_mark = ResolvedDirection(candidate, Direction::kAuto) != d;
      Reading r{std::move(candidate), d, needs_mark, true};
      if (ToDrawingOrder(r.Written(), Direction::kAuto) != drawn) continue;
      (needs_mark ? marked : own).push_back(std::move(r));
    }
  }
  for (Reading& r : marked) own.push_back(std::move(r));
  return own;
}

}  // namespace

// Among the exact readings the likeliest is taken: the first of those that neither begin with
// closing punctuation nor end with opening punctuation, else the first.
Reading ReadDrawnText(const CodePoints& drawn, Direction direction) {
  if (direction != Direction::kAuto) {
    if (auto exact = ToReadingOrder(drawn, direction)) return Reading{std::move(*exact), direction, false, true};
    return Reading{GuessReadingOrder(drawn, direction), direction, false, false};
  }
  std::vector<Reading> readings = ExactReadings(drawn);
  if (readings.empty()) {
    return Reading{GuessReadingOrder(drawn, Direction::kAuto), PossibleDirections(drawn, Direction::kAuto).front(),
                   false, false};
  }
  const auto likeliest = std::min_element(readings.begin(), readings.end(), [](const Reading& a, const Reading& b) {
    return Unlikeliness(a.text) < Unlikeliness(b.text);
  });
  return std::move(*likeliest);
}

}  // namespace slate::text
