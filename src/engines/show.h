// How the engines talk to the learner: the main background, a window shown by name and waited
// on until a pick yields a key, the toolbar's three commands and the menu.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace slate {
struct Runtime;
}

namespace slate::engines {

// Draws the main background picture; in authoring mode the lesson's file name is written on it.
void ShowMainScreen(Runtime& rt);
void ShowAndPick(Runtime& rt, std::string_view name, std::uint8_t& key, std::uint8_t& aux,
                 std::uint8_t mode);
// Repeats ShowAndPick in mode 1 until the key is one of `keys` or 27; returns that key.
std::uint8_t ShowUntilKey(Runtime& rt, std::string_view name, std::initializer_list<std::uint8_t> keys);
void ToolbarCommand(Runtime& rt, std::uint8_t button, std::uint8_t& key);
void RunMenuPresentation(Runtime& rt);

}  // namespace slate::engines
