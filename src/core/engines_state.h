// State the lesson engines keep between runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace slate::engines {

// Chapters are hot-spot numbers, so counters cover 0..13.
inline constexpr int kChapterCounters = 14;

struct EnginesState {
  std::array<std::uint8_t, kChapterCounters> CompletionCounters{};  // counter 0 starts at 1
  std::uint8_t CheckCount = 0;
  // The running matching exercise's prefix, which names the messages of one pick.
  std::string MatchPrefix;
};

// The counter of a level; levels outside the table read 0.
std::uint8_t CounterOfLevel(const EnginesState& state, int level);

}  // namespace slate::engines
