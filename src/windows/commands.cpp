// Window body commands: text, bars, pictures, images, palette, slots, variables, nested windows.
#include "windows/commands.h"

#include <string>

#include "core/runtime.h"
#include "defs/command_fields.h"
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

// The slot the running window draws into (a run always names a loaded window).
const defs::FrameSlot& RunSlot(const Runtime& rt, const WindowRun& run) {
  return defs::SlotOf(rt, *defs::WindowAt(rt, run.index));
}

// A character takes kGlyphColumns pixels, and its letter all of them but the last, which fonts
// leave clear to part the letters.
constexpr int kLetterWidth = gfx::kGlyphColumns - 1;

// How many characters drawn from `first_x` on keep their letters at or left of `last_x`.
int ColumnsBetween(int first_x, int last_x) {
  const int room = last_x - first_x - kLetterWidth + 1;
  return room < 0 ? 0 : room / gfx::kGlyphColumns + 1;
}

}  // namespace

int TextLineX(const defs::FrameSlot& s) { return s.X1 + 2; }

int TitleX(const defs::FrameSlot& s) { return (s.X1 + s.X2 + 4) / 2; }

// A line stays inside the outline, the slot's edge; a title inside the bar's fill, which ends
// 2 pixels short of it.
int LineColumns(const defs::FrameSlot& s) { return ColumnsBetween(TextLineX(s), s.X2 - 1); }

int TitleColumns(const defs::FrameSlot& s) { return ColumnsBetween(TitleX(s), s.X2 - 2); }

void PaintSlotBox(Runtime& rt, const defs::FrameSlot& s) {
  std::uint8_t colour = s.FillColor;
  // Fill colour 0 means the colour already on the screen, sampled just inside the corner. It has
  // to be read before FillBox paints over it.
  if (colour == 0) colour = gfx::GetPixel(rt, s.X1 + 3, s.Y1 + 3);
  gfx::FillBox(rt, s.X1, s.Y1, s.X2, s.Y2, colour);
  // The frame comes after the fill because both cover the same rectangle. Its colour stays current
  // afterwards, so text drawn with GetColor takes it until another colour is set.
  if (s.FrameColor > 0) {
    gfx::SetLineStyle(rt, 0, 4, 1);
    gfx::SetColor(rt, s.FrameColor);
    gfx::Rectangle(rt, s.X1, s.Y1, s.X2, s.Y2);
  }
}

void PlainTextLine(Runtime& rt, WindowRun& run, std::string_view line) {
  const defs::FrameSlot& s = RunSlot(rt, run);
  if (!line.empty()) {
    gfx::DrawSmallText(rt, TextLineX(s), s.Y1 + run.text_line_y, line, gfx::GetColor(rt));
    seen::NoteText(rt, run.index, seen::DrawnText::Kind::kLine, line, TextLineX(s), s.Y1 + run.text_line_y);
  }
  run.text_line_y += rt.win.LineStep + 1;
}

void CommandBAR(Runtime& rt, WindowRun& run, int position, std::string_view line) {
  const defs::FrameSlot& s = RunSlot(rt, run);
  const defs::BarFields bar = defs::ReadBarFields(line, position);
  const int step = rt.win.LineStep;
  gfx::FillBox(rt, gfx::ScreenCoord(s.X1 + 2), gfx::ScreenCoord(s.Y1 + 1), gfx::ScreenCoord(s.X2 - 2),
               gfx::ScreenCoord(s.Y1 + step), bar.fill);
  gfx::SetLineStyle(rt, 0, 0, 1);
  const int remembered = gfx::GetColor(rt);
  gfx::SetColor(rt, bar.outline);
  gfx::Rectangle(rt, s.X1 + 1, s.Y1, s.X2 - 1, s.Y1 + step + 1);
  gfx::SetColor(rt, remembered);
  gfx::DrawSmallText(rt, TitleX(s), s.Y1 + 2, bar.title, 0);
  if (!bar.title.empty()) seen::NoteText(rt, run.index, seen::DrawnText::Kind::kTitle, bar.title, TitleX(s), s.Y1 + 2);
  run.text_line_y += step + 1;
}

void CommandTEX(Runtime& rt, [[maybe_unused]] WindowRun& run, int position, std::string_view line) {
  const defs::TexFields tex = defs::ReadTexFields(line, position);
  gfx::SetColor(rt, tex.colour);
  switch (tex.grid) {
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
  const std::string name = defs::ReadPicFields(line, position).file;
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

namespace {

// The image list a SPR line's library is in, loading it when it is none of theirs: list 1 keeps
// the first library for the run, list 2 takes each further one.
int ListOfLibrary(Runtime& rt, const std::string& name) {
  if (name == rt.win.ShapeListName1) return gfx::kSprFirstList;
  if (name == rt.win.ShapeListName2) return gfx::kSprSecondList;
  if (name == defs::kMainLibraryName) return gfx::kMainShapeList;
  if (!rt.win.ShapeListName2.empty()) {
    gfx::FreeShapeList(rt, gfx::kSprSecondList);
    rt.win.ShapeListName2.clear();
  }
  const int list = rt.win.ShapeListName1.empty() ? gfx::kSprFirstList : gfx::kSprSecondList;
  gfx::LoadShapeLibrary(rt, name, list);
  // A library load forgets which picture is on screen, as it did when libraries shared the
  // picture reader: the next PIC line decodes its picture again.
  rt.win.ScreenImageName.clear();
  (list == gfx::kSprFirstList ? rt.win.ShapeListName1 : rt.win.ShapeListName2) = name;
  return list;
}

}  // namespace

void CommandSPR(Runtime& rt, WindowRun& run, int position, std::string_view line) {
  const defs::SprFields spr = defs::ReadSprFields(line, position);
  if (spr.library.empty()) return;
  const int list = ListOfLibrary(rt, spr.library);
  if (spr.image >= 1 && spr.image <= gfx::ShapeListCount(rt, list) && spr.hide == 0) {
    const defs::FrameSlot& s = RunSlot(rt, run);
    gfx::PutShape(rt, list, spr.image, s.X1 + spr.x, s.Y1 + spr.y);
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
  RunWindow(rt, defs::LookupWindow(rt, defs::ReadWindowName(line, position), 1));
}

void CommandCHA(Runtime& rt, [[maybe_unused]] WindowRun& run, [[maybe_unused]] int position,
                std::string_view line) {
  if (auto lesson = defs::ReadChaLessonMark(line)) rt.shell.NextLessonName = std::move(*lesson);
}

}  // namespace slate::windows
