// Reading order and drawing order of a line through FriBidi. Drawing order loses which of
// several readings it came from, so the way back tries the plausible readings and keeps one
// that FriBidi turns into exactly the drawn text.
#include "common/bidi.h"

#include <fribidi.h>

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

}  // namespace

CodePoints ToDrawingOrder(const CodePoints& reading, Direction direction) {
  if (reading.empty()) return reading;
  const std::vector<FriBidiChar> in = Chars(reading);
  std::vector<FriBidiChar> out(in.size());
  FriBidiParType base = ParType(direction);
  if (fribidi_log2vis(in.data(), static_cast<FriBidiStrIndex>(in.size()), &base, out.data(), nullptr, nullptr,
                      nullptr) == 0)
    return reading;  // FriBidi fails only when memory runs out
  return CodePoints(out.begin(), out.end());
}

Direction ResolvedDirection(const CodePoints& reading, Direction direction) {
  if (direction != Direction::kAuto) return direction;
  const std::vector<FriBidiChar> in = Chars(reading);
  std::vector<FriBidiCharType> types(in.size());
  fribidi_get_bidi_types(in.data(), static_cast<FriBidiStrIndex>(in.size()), types.data());
  const FriBidiParType base = fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size()));
  return base == FRIBIDI_PAR_RTL ? Direction::kRightToLeft : Direction::kLeftToRight;
}

// Each candidate reading is FriBidi's reordering of the drawn text under one direction (the
// reordering undoes itself wherever the levels of the characters do not depend on their
// order); a candidate counts only when it draws exactly as given and, without a forced
// direction, is a line of that direction by its own first letter.
std::optional<CodePoints> ToReadingOrder(const CodePoints& drawn, Direction direction) {
  for (Direction d : PossibleDirections(drawn, direction)) {
    const CodePoints candidate = ToDrawingOrder(drawn, d);
    if (direction == Direction::kAuto && ResolvedDirection(candidate, Direction::kAuto) != d) continue;
    if (ToDrawingOrder(candidate, direction) == drawn) return candidate;
  }
  return std::nullopt;
}

CodePoints GuessReadingOrder(const CodePoints& drawn, Direction direction) {
  return ToDrawingOrder(drawn, PossibleDirections(drawn, direction).front());
}

}  // namespace slate::text
