// The fixed full-screen pictures, the closing window and the speaker tones.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace slate {
struct Runtime;
}

namespace slate::shell {

extern const std::array<std::string_view, 8> ScreenNameTable;  // 1..7; index 0 unused

void ShowOpeningScreen(Runtime& rt);
void ShowCreditScreen(Runtime& rt);
void ShowMainScreen(Runtime& rt);
void RunClosingWindow(Runtime& rt);
void ClearSlotOwners(Runtime& rt);

void ToneClick(Runtime& rt);
void ToneBeep(Runtime& rt);
void ToneSweep(Runtime& rt, std::uint16_t count, std::int16_t base);

}  // namespace slate::shell
