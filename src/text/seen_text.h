// What the learner sees, in words and in reading order: the texts of the record of what the
// learner sees turned round as they read, the hot spots of a window with a label each, and the
// player's own few words for what has no text of the lesson's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime_fwd.h"
#include "core/seen_state.h"
#include "text/bidi.h"

namespace slate::text {

// A text as the learner reads it: UTF-8 in reading order, and the direction it reads in.
struct ReadText {
  std::string utf8;
  Direction direction = Direction::kLeftToRight;  // never kAuto
};

// The code-page bytes the player drew, left to right, as the learner reads them; the blanks at
// their ends are left out.
ReadText ReadDrawn(std::string_view drawn);
// One of the player's own words, with the direction it reads in.
ReadText PlayerWords(std::string utf8);

// The player's own words, all of them here, in the learner's language (the catalogs of po/): the
// label of a hot spot that has no text drawn inside or beside it, and the exercises' marks, each
// a word without blanks.
std::string AnswerWords(int number);  // "answer 3"
std::string MarkWord(seen::Mark mark);  // "right", "wrong", "matched"; empty for none

// A hot spot of a window as the learner can find it: where to point, what it says, its mark.
// Its key letter is the lesson's own business and is never offered.
struct Choice {
  std::uint8_t number = 0;
  std::int16_t x = 0;  // the centre of its box on the screen
  std::int16_t y = 0;
  seen::Mark mark = seen::Mark::kNone;
  ReadText label;
};

// The label of a hot spot: the texts of its window's drawing that lie wholly inside its box, top
// to bottom; else the piece of text nearest to it on its row (pieces of a line are parted by
// four blanks or more, as columns are), when one is near; else AnswerWords of its number.
ReadText LabelOf(const Runtime& rt, std::int16_t window, std::uint8_t hot_spot);
// The window's counted hot spots, in their order, each with its centre, mark and label.
std::vector<Choice> ChoicesOf(const Runtime& rt, std::int16_t window);

}  // namespace slate::text
