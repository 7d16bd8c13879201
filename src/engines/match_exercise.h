// The matching exercise: drag source items onto destination items.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace slate {
struct Runtime;
}

namespace slate::engines {

struct PairPick {
  std::uint8_t key = 0;
  std::string pair;  // destination letter then source digit, or empty
  std::uint8_t source_hot_spot = 0;
  std::uint8_t dest_hot_spot = 0;
};

void RunMatchExercise(Runtime& rt, std::string_view prefix);
PairPick PickPair(Runtime& rt, std::int16_t source_window, std::int16_t dest_window);

}  // namespace slate::engines
