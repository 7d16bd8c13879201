// Show a window by name and wait for a key: how the engines talk to the learner.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace slate {
struct Runtime;
}

namespace slate::input {

void ShowAndPick(Runtime& rt, std::string_view name, std::uint8_t& key, std::uint8_t& aux,
                 std::uint8_t mode);
// Repeats ShowAndPick in mode 1 until the key is one of `keys` or 27; returns that key.
std::uint8_t ShowUntilKey(Runtime& rt, std::string_view name, std::initializer_list<std::uint8_t> keys);
void ToolbarCommand(Runtime& rt, std::uint8_t button, std::uint8_t& key);
void RunMenuPresentation(Runtime& rt);

}  // namespace slate::input
