// Placeholder bodies until this file is written.
#include "gfx/pointer.h"

#include "shell/runtime.h"

namespace slate::gfx {
void MouseReset([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::int16_t& status, [[maybe_unused]] std::int16_t& buttons) { }
void MouseShow([[maybe_unused]] Runtime& rt) { }
void MouseHide([[maybe_unused]] Runtime& rt) { }
void MouseRead([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::int16_t& buttons, [[maybe_unused]] std::int16_t& x, [[maybe_unused]] std::int16_t& y) { }
void MouseMoveTo([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::int16_t x, [[maybe_unused]] std::int16_t y) { }
void KeyboardPointer([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::int16_t& buttons, [[maybe_unused]] std::int16_t& x, [[maybe_unused]] std::int16_t& y) { }
void ToggleSoftCursor([[maybe_unused]] Runtime& rt) { }

}  // namespace slate::gfx
