// The order of Hebrew text: editors keep it in reading order, the player draws its bytes left
// to right, so a line is turned into the order it is drawn in with the Unicode bidirectional
// algorithm (FriBidi), and back.
#pragma once

#include <optional>

#include "text/codepage.h"

namespace slate::text {

// The direction of a line: that of its first strong letter (Hebrew: right to left, none:
// left to right), or one forced for every line.
enum class Direction { kAuto, kLeftToRight, kRightToLeft };

// The marks an author puts before a text to give the direction it is drawn in: they steer the
// order as strong letters of their direction do, and are not drawn themselves.
inline constexpr char32_t kLeftToRightMark = U'\u200E';
inline constexpr char32_t kRightToLeftMark = U'\u200F';

// Whether the character is one of the two direction marks.
inline constexpr bool IsDirectionMark(char32_t c) { return c == kLeftToRightMark || c == kRightToLeftMark; }
// The mark that announces a direction (left to right for kAuto, which needs none).
inline constexpr char32_t MarkOf(Direction d) { return d == Direction::kRightToLeft ? kRightToLeftMark : kLeftToRightMark; }
// The text without its direction marks.
CodePoints WithoutMarks(const CodePoints& text);

// The characters of one line in the order the player draws them, left to right, as FriBidi
// reorders a one-line paragraph of that direction (brackets in right-to-left runs mirrored).
// Direction marks in the line steer the order (a first mark gives the direction of an
// automatic one) and are left out of the result.
CodePoints ToDrawingOrder(const CodePoints& reading, Direction direction);

// The direction FriBidi gives the line: right to left or left to right, never automatic.
Direction ResolvedDirection(const CodePoints& reading, Direction direction);

// The line in reading order whose drawing order is `drawn`, when one is found; the text
// itself is exactly what ToDrawingOrder turns into `drawn` under the same direction. Where two
// readings draw the same (a Latin line ending in Hebrew and a Hebrew line ending in Latin),
// the direction of most of the line's letters is taken, right to left on a tie.
std::optional<CodePoints> ToReadingOrder(const CodePoints& drawn, Direction direction);

// The best guess at a reading order for drawn text that no reading turns into exactly (text
// laid out by hand or by another program): FriBidi's reordering applied to the drawn text.
CodePoints GuessReadingOrder(const CodePoints& drawn, Direction direction);

// How a drawn text reads, and in which direction.
struct Reading {
  CodePoints text;                                // in reading order, without marks
  Direction direction = Direction::kLeftToRight;  // the direction it reads in: never kAuto
  bool needs_mark = false;  // its own first letter gives the other direction: a mark must say this one
  bool exact = true;        // it draws exactly as given; false: the best guess (text laid out by hand)

  // The text as an editor keeps it: after the mark of its direction when it needs one.
  CodePoints Written() const;
};

// The reading of drawn text. With a forced direction, ToReadingOrder's in that direction. Without
// one, a reading that draws exactly as given: by its own direction when there is one, else in a
// direction its first letter does not give, which then needs that direction's mark (most of the
// letters' direction first), but one that begins with closing punctuation or ends with opening
// punctuation only when no other does; else the best guess.
Reading ReadDrawnText(const CodePoints& drawn, Direction direction);

}  // namespace slate::text
