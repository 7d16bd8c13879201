// Placeholder bodies until this file is written.
#include "gfx/font.h"

#include "shell/runtime.h"

namespace slate::gfx {
void LoadSmallFont([[maybe_unused]] Runtime& rt) { }
void DrawSmallText([[maybe_unused]] Runtime& rt, [[maybe_unused]] int x, [[maybe_unused]] int y, [[maybe_unused]] std::string_view s, [[maybe_unused]] int colour) { }
void DrawSmallChar([[maybe_unused]] Runtime& rt, [[maybe_unused]] int x, [[maybe_unused]] int y, [[maybe_unused]] std::uint8_t code) { }

}  // namespace slate::gfx
