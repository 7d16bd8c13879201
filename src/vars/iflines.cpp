// Placeholder bodies until this file is written.
#include "vars/iflines.h"

#include "shell/runtime.h"

namespace slate::vars {
bool EvalIfLine([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::int16_t window, [[maybe_unused]] std::uint8_t hot_spot, [[maybe_unused]] std::string_view line, [[maybe_unused]] std::uint8_t& key, [[maybe_unused]] std::string& target) { return {}; }
std::string FindHotSpotLine([[maybe_unused]] const Runtime& rt, [[maybe_unused]] int kind, [[maybe_unused]] std::int16_t window, [[maybe_unused]] std::uint8_t hot_spot, [[maybe_unused]] std::uint8_t letter, [[maybe_unused]] std::uint8_t& key, [[maybe_unused]] std::string& target) { return {}; }
void MarkLineUsed([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::int16_t window, [[maybe_unused]] std::uint8_t hot_spot) { }
bool EvalConChain([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::int16_t window, [[maybe_unused]] std::uint8_t hot_spot, [[maybe_unused]] std::string& condition, [[maybe_unused]] std::string& target) { return {}; }
std::uint8_t ResolvedMark([[maybe_unused]] const Runtime& rt, [[maybe_unused]] std::int16_t window, [[maybe_unused]] std::uint8_t hot_spot) { return {}; }
std::uint8_t CountMarked([[maybe_unused]] const Runtime& rt, [[maybe_unused]] std::uint8_t letter, [[maybe_unused]] std::uint8_t marked_value, [[maybe_unused]] std::uint8_t needed) { return {}; }

}  // namespace slate::vars
