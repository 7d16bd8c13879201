// What a picked hot spot does: CON gate, hot-spot IFI, CHA redirection, plain pick.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/runtime_fwd.h"

namespace slate::input {

// What activating a hot spot gave.
struct Activation {
  std::int16_t window = 0;  // the window the wait goes on with: the picked one, or where the pick led
  std::uint8_t key = 0;     // the key the pick yields; 0 when the wait goes on
  // The hot spot's Marked value before the pick, given by the rules that report it.
  std::optional<std::uint8_t> prev_marked;
};

// Applies the first rule that takes the pick of hot spot `hot_spot` of `window`: a refusing CON
// gate (its window runs, key LeadsAway), a hot-spot IFI line that holds (its target runs, key
// LeadsAway, or its key when it has none), a CHA line for the hot spot's key (its target runs and
// the wait goes on there; in a presentation the key is handed back), or the plain pick (the hot
// spot is marked and drawn, its key returned). A window or hot spot outside the table yields 0.
Activation ActivateHotSpot(Runtime& rt, std::int16_t window, std::uint8_t hot_spot);
// The target of the window's first CHA line for key_letter; "@LESSON" names the next lesson
// instead (NextLessonName, which every call first clears) and counts as no target.
std::string FindChaTarget(Runtime& rt, std::int16_t window, std::uint8_t key_letter);

}  // namespace slate::input
