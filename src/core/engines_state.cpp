// Reading the chapter counters by level.
#include "core/engines_state.h"

namespace slate::engines {

std::uint8_t CounterOfLevel(const EnginesState& state, int level) {
  if (level < 0 || level >= kChapterCounters) return 0;
  return state.CompletionCounters[static_cast<std::size_t>(level)];
}

}  // namespace slate::engines
