// The actions behind window body lines: one handler for each command that acts when its window
// runs (the command table in defs/commands.h says which), and the plain text line.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/defs_state.h"
#include "core/gfx_state.h"
#include "core/runtime_fwd.h"

namespace slate::windows {

// What one running window keeps while its lines run; every nested interpreter call has its own.
struct WindowRun {
  std::int16_t index = 0;
  int text_line_y = 4;  // TextLineY: where the next plain line goes, below the slot's top
  bool modal = false;
  gfx::Image saved;  // the area under a modal window's slot
};

// Where the text of a window in slot `s` begins: a plain line 2 pixels inside the slot's left
// edge, a BAR title at the middle of the box.
int TextLineX(const defs::FrameSlot& s);
int TitleX(const defs::FrameSlot& s);
// How many characters of a text line stay inside the slot's outline, and of a BAR title inside
// its bar. Text is neither wrapped nor cut, so the characters after these are drawn beyond.
int LineColumns(const defs::FrameSlot& s);
int TitleColumns(const defs::FrameSlot& s);

// Fills a slot's box in its own colour (or, when that is 0, the colour found just inside its
// top-left corner) and draws its outline when it has one.
void PaintSlotBox(Runtime& rt, const defs::FrameSlot& s);

// Each handler carries out one line of its command; `position` is the line's first "=", where
// its fields begin.

// Draws a non-empty line in the current colour at the run's text position; every line, empty or
// not, moves the position down one line step.
void PlainTextLine(Runtime& rt, WindowRun& run, std::string_view line);
// A title bar across the top of the slot, its title centred from the middle; the text below
// moves down a line.
void CommandBAR(Runtime& rt, WindowRun& run, int position, std::string_view line);
// Sets the drawing colour and, by the grid selector, the column or line step of the text.
void CommandTEX(Runtime& rt, WindowRun& run, int position, std::string_view line);
// Shows the named full-screen picture unless it is the one on screen; no name clears the screen.
void CommandPIC(Runtime& rt, WindowRun& run, int position, std::string_view line);
// Loads the named shape library into list 1 or 2 (MAIN is list 3) and puts one of its images
// in the slot.
void CommandSPR(Runtime& rt, WindowRun& run, int position, std::string_view line);
// Sets palette entry 0 to 15; other entries do nothing.
void CommandPAL(Runtime& rt, WindowRun& run, int position, std::string_view line);
// Recolours every pixel of the colour at the box's first corner within a screen box.
void CommandPAI(Runtime& rt, WindowRun& run, int position, std::string_view line);
// Paints another slot's box without forgetting the window it shows.
void CommandCLE(Runtime& rt, WindowRun& run, int position, std::string_view line);
// Sets a lesson variable.
void CommandASS(Runtime& rt, WindowRun& run, int position, std::string_view line);
// Runs the named window to its end before the next line.
void CommandSHO(Runtime& rt, WindowRun& run, int position, std::string_view line);
// Takes the next lesson's name from a "0,@" in the line.
void CommandCHA(Runtime& rt, WindowRun& run, int position, std::string_view line);

}  // namespace slate::windows
