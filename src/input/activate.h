// What a picked hot spot does: CON gate, hot-spot IFI, CHA redirection, plain pick.
#pragma once

#include <cstdint>
#include <string>

namespace slate {
struct Runtime;
}

namespace slate::input {

void ActivateHotSpot(Runtime& rt, std::int16_t& window, std::uint8_t hot_spot, std::uint8_t& key,
                     std::uint8_t& prev_marked);
std::string FindChaTarget(Runtime& rt, std::int16_t window, std::uint8_t key_letter);
bool HasChaTarget(Runtime& rt, std::int16_t window, std::uint8_t key_letter, std::string& name);

}  // namespace slate::input
