// Placeholder bodies until this file is written.
#include "shell/screens.h"

#include "shell/runtime.h"

namespace slate::shell {
const std::array<std::string_view, 8> ScreenNameTable{};
void ShowOpeningScreen([[maybe_unused]] Runtime& rt) { }
void ShowCreditScreen([[maybe_unused]] Runtime& rt) { }
void ShowMainScreen([[maybe_unused]] Runtime& rt) { }
void RunClosingWindow([[maybe_unused]] Runtime& rt) { }
void ClearSlotOwners([[maybe_unused]] Runtime& rt) { }
void ToneClick([[maybe_unused]] Runtime& rt) { }
void ToneBeep([[maybe_unused]] Runtime& rt) { }
void ToneSweep([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::uint16_t count, [[maybe_unused]] std::int16_t base) { }

}  // namespace slate::shell
