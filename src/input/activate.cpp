// Placeholder bodies until this file is written.
#include "input/activate.h"

#include "shell/runtime.h"

namespace slate::input {
void ActivateHotSpot([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::int16_t& window, [[maybe_unused]] std::uint8_t hot_spot, [[maybe_unused]] std::uint8_t& key, [[maybe_unused]] std::uint8_t& prev_marked) { }
std::string FindChaTarget([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::int16_t window, [[maybe_unused]] std::uint8_t key_letter) { return {}; }
bool HasChaTarget([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::int16_t window, [[maybe_unused]] std::uint8_t key_letter, [[maybe_unused]] std::string& name) { return {}; }

}  // namespace slate::input
