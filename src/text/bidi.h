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

// The characters of one line in the order the player draws them, left to right, as FriBidi
// reorders a one-line paragraph of that direction (brackets in right-to-left runs mirrored).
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

}  // namespace slate::text
