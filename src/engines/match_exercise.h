// The matching exercise: drag source items onto destination items.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/runtime_fwd.h"

namespace slate::engines {

struct PairPick {
  std::uint8_t key = 0;
  std::string pair;  // destination letter then source digit, or empty
  std::uint8_t source_hot_spot = 0;
  std::uint8_t dest_hot_spot = 0;
};

// Runs the exercise named by `prefix` until every correct pair has been made; returns at
// once when its source or destination window does not exist.
void RunMatchExercise(Runtime& rt, std::string_view prefix);
// One pick of the learner: a source item dragged onto a destination item (key = the letter,
// pair set), a toolbar command ('X', 'Z' or none), or key 0 for a pick that makes no pair.
// Messages are named from the prefix of the running exercise (EnginesState::MatchPrefix).
PairPick PickPair(Runtime& rt, std::int16_t source_window, std::int16_t dest_window);

}  // namespace slate::engines
