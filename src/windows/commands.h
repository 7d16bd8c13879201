// The actions behind window body lines, and the drawing and hit testing of hot spots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "defs/defs_state.h"
#include "gfx/gfx_state.h"

namespace slate {
struct Runtime;
}

namespace slate::windows {

// What one running window keeps while its lines run; every nested interpreter call has its own.
struct WindowRun {
  std::int16_t index = 0;
  int text_line_y = 4;  // TextLineY
  bool modal = false;
  gfx::Image saved;  // the area under a modal window's slot
  defs::StoreCursor cursor;
  std::uint16_t counter = 0;
};

// The frame slot a window is drawn in; a window without a valid slot (an overlay of slot 0)
// is placed at the screen origin.
const defs::FrameSlot& SlotOf(const Runtime& rt, const defs::WindowDef& w);
// Fills a slot's box in its own colour (or, when that is 0, the colour found just inside its
// top-left corner) and draws its outline when it has one.
void PaintSlotBox(Runtime& rt, const defs::FrameSlot& s);

// Where a BAR line's title lies in the line: after the separator that ends its third field
// (fields read from `position`), at most 40 characters and up to the first comma.
struct TextSpan {
  std::size_t begin = 0;
  std::size_t length = 0;
};
TextSpan BarTitleSpan(std::string_view line, int position);

void PlainTextLine(Runtime& rt, WindowRun& run, std::string_view line);
void CommandBAR(Runtime& rt, WindowRun& run, int position, std::string_view line);
void CommandTEX(Runtime& rt, WindowRun& run, int position, std::string_view line);
void CommandPIC(Runtime& rt, WindowRun& run, int position, std::string_view line);
void CommandSPR(Runtime& rt, WindowRun& run, int position, std::string_view line);
void CommandPAL(Runtime& rt, WindowRun& run, int position, std::string_view line);
void CommandPAI(Runtime& rt, WindowRun& run, int position, std::string_view line);
void CommandCLE(Runtime& rt, WindowRun& run, int position, std::string_view line);
void CommandSHO(Runtime& rt, WindowRun& run, int position, std::string_view line);
void CommandCHA(Runtime& rt, WindowRun& run, int position, std::string_view line);

void DrawHotSpot(Runtime& rt, std::int16_t window, std::uint8_t k);
std::uint8_t HotSpotAt(const Runtime& rt, const defs::WindowDef& w, std::int16_t x, std::int16_t y);

}  // namespace slate::windows
