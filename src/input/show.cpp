// Placeholder bodies until this file is written.
#include "input/show.h"

#include "shell/runtime.h"

namespace slate::input {
// Each function here returns at once without touching rt, so key and aux keep the values the
// caller passed in.
void ShowAndPick([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view name, [[maybe_unused]] std::uint8_t& key, [[maybe_unused]] std::uint8_t& aux, [[maybe_unused]] std::uint8_t mode) { }
// The empty braces value-initialise the result, so the caller gets 0 whatever keys holds.
std::uint8_t ShowUntilKey([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view name, [[maybe_unused]] std::initializer_list<std::uint8_t> keys) { return {}; }
void ToolbarCommand([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::uint8_t button, [[maybe_unused]] std::uint8_t& key) { }
void RunMenuPresentation([[maybe_unused]] Runtime& rt) { }

}  // namespace slate::input
