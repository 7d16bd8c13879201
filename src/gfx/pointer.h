// The mouse and the keyboard cross cursor behind one pointer interface.
#pragma once

#include <cstdint>

namespace slate {
struct Runtime;
}

namespace slate::gfx {

void MouseReset(Runtime& rt, std::int16_t& status, std::int16_t& buttons);
void MouseShow(Runtime& rt);
void MouseHide(Runtime& rt);
// Buttons (bit 0 left, bit 1 right) and position in screen pixels.
void MouseRead(Runtime& rt, std::int16_t& buttons, std::int16_t& x, std::int16_t& y);
void MouseMoveTo(Runtime& rt, std::int16_t x, std::int16_t y);
void KeyboardPointer(Runtime& rt, std::int16_t& buttons, std::int16_t& x, std::int16_t& y);
void ToggleSoftCursor(Runtime& rt);

}  // namespace slate::gfx
