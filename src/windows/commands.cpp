// Window body commands: text, bars, pictures, images, palette, slots, variables, nested windows.
#include "windows/commands.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/runtime.h"
#include "defs/lines.h"
#include "defs/lookup.h"
#include "defs/window_table.h"
#include "gfx/font.h"
#include "gfx/packed.h"
#include "gfx/shapes.h"
#include "gfx/surface.h"
#include "vars/variables.h"
#include "windows/interpreter.h"

namespace slate::windows {

namespace {

constexpr std::size_t kFileNameLength = 30;
constexpr std::size_t kTitleLength = 40;


// The slot the running window draws into (a run always names a loaded window).
const defs::FrameSlot& RunSlot(const Runtime& rt, const WindowRun& run) {
  return defs::SlotOf(rt, *defs::WindowAt(rt, run.index));
}

}  // namespace

void PaintSlotBox(Runtime& rt, const defs::FrameSlot& s) {
  std::uint8_t colour = s.FillColor;
  if (colour == 0) colour = gfx::GetPixel(rt, s.X1 + 3, s.Y1 + 3);
  gfx::FillBox(rt, s.X1, s.Y1, s.X2, s.Y2, colour);
  if (s.FrameColor > 0) {
    gfx::SetLineStyle(rt, 0, 4, 1);
    gfx::SetColor(rt, s.FrameColor);
    gfx::Rectangle(rt, s.X1, s.Y1, s.X2, s.Y2);
  }
}

void PlainTextLine(Runtime& rt, WindowRun& run, std::string_view line) {
  const defs::FrameSlot& s = RunSlot(rt, run);
  if (!line.empty())
    gfx::DrawSmallText(rt, s.X1 + 2, s.Y1 + run.text_line_y, line, gfx::GetColor(rt));
  run.text_line_y += rt.win.LineStep + 1;
}

void CommandBAR(Runtime& rt, WindowRun& run, int position, std::string_view line) {
  const defs::FrameSlot& s = RunSlot(rt, run);
  int pos = position;
  const std::uint8_t fill = defs::Low8(defs::NextNumber(line, pos, 0));
  const std::uint8_t outline = defs::Low8(defs::NextNumber(line, pos, 0));
  defs::NextNumber(line, pos, 1);  // read so that the title keeps its place; it has no effect
  // The title is everything after the delimiter that ended the third field.
  std::string_view title;
  if (pos >= 0 && static_cast<std::size_t>(pos) < line.size())
    title = line.substr(static_cast<std::size_t>(pos));
  title = title.substr(0, std::min(title.size(), kTitleLength));
  title = title.substr(0, std::min(title.size(), title.find(',')));

  const int step = rt.win.LineStep;
  gfx::FillBox(rt, gfx::ScreenCoord(s.X1 + 2), gfx::ScreenCoord(s.Y1 + 1), gfx::ScreenCoord(s.X2 - 2), gfx::ScreenCoord(s.Y1 + step), fill);
  gfx::SetLineStyle(rt, 0, 0, 1);
  const int remembered = gfx::GetColor(rt);
  gfx::SetColor(rt, outline);
  gfx::Rectangle(rt, s.X1 + 1, s.Y1, s.X2 - 1, s.Y1 + step + 1);
  gfx::SetColor(rt, remembered);
  gfx::DrawSmallText(rt, (s.X1 + s.X2 + 4) / 2, s.Y1 + 2, title, 0);
  run.text_line_y += step + 1;
}

void CommandTEX(Runtime& rt, [[maybe_unused]] WindowRun& run, int position, std::string_view line) {
  int pos = position;
  const std::uint8_t colour = defs::Low8(defs::NextNumber(line, pos, 0));
  defs::NextNumber(line, pos, 0);  // the text size: no text of the player uses it
  const std::int16_t selector = defs::NextNumber(line, pos, 0);
  gfx::SetColor(rt, colour);
  switch (selector) {
    case 0:
    case 1:
      UseStandardTextSteps(rt.win);
      break;
    case 2:
      rt.win.ColumnStep = kWideColumnStep;
      break;
    case 3:
      rt.win.LineStep = kTallLineStep;
      break;
    default:
      break;
  }
}

void CommandPIC(Runtime& rt, [[maybe_unused]] WindowRun& run, int position, std::string_view line) {
  int pos = position;
  defs::NextNumber(line, pos, 0);  // x and y are read and not used
  defs::NextNumber(line, pos, 0);
  const std::string name = defs::Cut(defs::NextField(line, pos), kFileNameLength);
  defs::NextNumber(line, pos, 0);
  if (name.empty()) {
    gfx::ClearDevice(rt);
    rt.win.ScreenImageName.clear();
    return;
  }
  // The picture on screen is not decoded again, even when something was drawn over it.
  if (name == rt.win.ScreenImageName) return;
  rt.win.ScreenImageName = name;
  gfx::ShowScreenImage(rt, name);
}

void CommandSPR(Runtime& rt, WindowRun& run, int position, std::string_view line) {
  int pos = position;
  const std::int16_t x = defs::NextNumber(line, pos, 0);
  const std::int16_t y = defs::NextNumber(line, pos, 0);
  defs::NextNumber(line, pos, 0);  // two numbers read and not used
  defs::NextNumber(line, pos, 0);
  const std::string name =
      defs::Cut(defs::RemoveBlanks(defs::NextField(line, pos)), kFileNameLength);
  const std::int16_t n = defs::NextNumber(line, pos, 0);
  const std::int16_t hide = defs::NextNumber(line, pos, 0);
  if (name.empty()) return;

  int list = 0;
  if (name == rt.win.ShapeListName1) {
    list = 1;
  } else if (name == rt.win.ShapeListName2) {
    list = 2;
  } else if (name == "MAIN") {
    list = 3;
  } else {
    // List 1 keeps the first library for the run; list 2 takes each further one.
    if (!rt.win.ShapeListName2.empty()) {
      gfx::FreeShapeList(rt, 2);
      rt.win.ShapeListName2.clear();
    }
    list = rt.win.ShapeListName1.empty() ? 1 : 2;
    gfx::LoadShapeLibrary(rt, name, list);
    // Loading went through the packed reader that pictures use, so the picture on screen
    // must be decoded again by the next PIC line.
    rt.win.ScreenImageName.clear();
    (list == 1 ? rt.win.ShapeListName1 : rt.win.ShapeListName2) = name;
  }
  if (n >= 1 && n <= gfx::ShapeListCount(rt, list) && hide == 0) {
    const defs::FrameSlot& s = RunSlot(rt, run);
    gfx::PutShape(rt, list, n, s.X1 + x, s.Y1 + y);
  }
}

void CommandPAL(Runtime& rt, [[maybe_unused]] WindowRun& run, int position, std::string_view line) {
  int pos = position;
  const std::int16_t index = defs::NextNumber(line, pos, 100);
  const std::uint8_t colour = defs::Low8(defs::NextNumber(line, pos, 0));
  if (index >= 0 && index <= 15) gfx::SetPalette(rt, index, colour);
}

void CommandPAI(Runtime& rt, [[maybe_unused]] WindowRun& run, int position, std::string_view line) {
  int pos = position;
  const std::int16_t x1 = defs::NextNumber(line, pos, 0);
  const std::int16_t y1 = defs::NextNumber(line, pos, 0);
  const std::int16_t x2 = defs::NextNumber(line, pos, 0);
  const std::int16_t y2 = defs::NextNumber(line, pos, 0);
  const std::uint8_t colour = defs::Low8(defs::NextNumber(line, pos, 0));
  const std::uint8_t corner = gfx::GetPixel(rt, x1, y1);
  gfx::ReplaceColour(rt, static_cast<std::uint16_t>(x1), static_cast<std::uint16_t>(y1),
                     static_cast<std::uint16_t>(x2), static_cast<std::uint16_t>(y2), corner,
                     colour);
}

void CommandCLE(Runtime& rt, [[maybe_unused]] WindowRun& run, int position, std::string_view line) {
  int pos = position;
  const defs::FrameSlot* slot = defs::SlotAt(rt, defs::NextNumber(line, pos, 100));
  if (slot != nullptr) PaintSlotBox(rt, *slot);
}

void CommandASS(Runtime& rt, [[maybe_unused]] WindowRun& run, int position, std::string_view line) {
  vars::SetVariable(rt, line, position);
}

void CommandSHO(Runtime& rt, [[maybe_unused]] WindowRun& run, int position, std::string_view line) {
  int pos = position;
  const std::string name = defs::Cut(defs::NextField(line, pos), defs::kNameLength);
  RunWindow(rt, defs::LookupWindow(rt, name, 1));
}

void CommandCHA(Runtime& rt, [[maybe_unused]] WindowRun& run, [[maybe_unused]] int position,
                std::string_view line) {
  constexpr std::string_view kMarker = "0,@";
  const std::size_t at = line.find(kMarker);
  if (at == std::string_view::npos) return;
  rt.shell.NextLessonName = defs::Cut(line.substr(at + kMarker.size()), defs::kNameLength);
}

}  // namespace slate::windows
