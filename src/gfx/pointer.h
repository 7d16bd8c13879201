// The mouse and the keyboard cross cursor behind one pointer interface.
#pragma once

#include <cstdint>

#include "core/runtime_fwd.h"

namespace slate::gfx {

// What the mouse driver's reset answers: status -1 and two buttons with a mouse, 0 and 0 without.
struct MouseStatus {
  std::int16_t status = 0;
  std::int16_t buttons = 0;
};

// One pointer read: the buttons down (bit 0 left, bit 1 right) and the position in screen pixels.
struct PointerRead {
  std::int16_t buttons = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// Resets the mouse driver and says whether a mouse answers.
MouseStatus MouseReset(Runtime& rt);
// Shows the pointer: the driver's, or without a mouse the cross cursor drawn into the screen.
void MouseShow(Runtime& rt);
// Hides the pointer; the cross cursor is taken off the screen.
void MouseHide(Runtime& rt);
// Reads the pointer once; every read first lets the platform apply waiting input, and a waiting
// key (or the lack of a mouse) makes it a keyboard read.
PointerRead MouseRead(Runtime& rt);
// Puts the driver's pointer at (x, y) in mouse units.
void MouseMoveTo(Runtime& rt, std::int16_t x, std::int16_t y);
// A keyboard read: an arrow key moves the pointer five units, stopping at the edges, Tab and
// Shift+Tab put it on the next or the previous hot spot of the window waited on, Enter is the
// left button; the cross cursor is drawn at the new place. With a mouse the driver's pointer is
// moved, and from the first key that moves it until the mouse moves the cross stands in for it.
PointerRead KeyboardPointer(Runtime& rt);
// Draws the cross cursor or takes it away (inverting twice puts every pixel back); nothing while
// the driver's pointer is the one shown.
void ToggleSoftCursor(Runtime& rt);

}  // namespace slate::gfx
