// Window body commands (text, bars, pictures, images, palette, slots, nested windows) and hot
// spots.
#include "windows/commands.h"

#include <algorithm>
#include <limits>
#include <string>

#include "defs/lines.h"
#include "gfx/font.h"
#include "gfx/packed.h"
#include "gfx/pointer.h"
#include "gfx/shapes.h"
#include "gfx/surface.h"
#include "shell/runtime.h"
#include "shell/screens.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::windows {

namespace {

constexpr std::size_t kNameLength = 10;
constexpr std::size_t kFileNameLength = 30;
constexpr std::size_t kTitleLength = 40;

// Screen coordinates are 16-bit; sums of slot and offset are kept inside that range.
std::int16_t Coord(int v) {
  // A bare cast would wrap: a slot edge of 32760 plus an offset of 20 gives 32780, which would
  // turn into -32756, while the clamp keeps it at 32767.
  return static_cast<std::int16_t>(std::clamp<int>(v, std::numeric_limits<std::int16_t>::min(),
                                                   std::numeric_limits<std::int16_t>::max()));
}

// Colours are bytes, so a wider number loses its upper half: 300 becomes 44.
std::uint8_t Low8(std::int16_t v) { return static_cast<std::uint8_t>(v & 0xFF); }

// The index is used unchecked, so a run must carry one that lies inside the window table.
const defs::WindowDef& RunWindowDef(const Runtime& rt, const WindowRun& run) {
  return rt.defs.windows[static_cast<std::size_t>(run.index)];
}

const defs::FrameSlot& RunSlot(const Runtime& rt, const WindowRun& run) {
  return SlotOf(rt, RunWindowDef(rt, run));
}

// Windows count from 1. Taking the smaller of the count and the table size keeps the index inside
// the table even if WindowCount is larger.
bool ValidWindow(const Runtime& rt, std::int16_t index) {
  return index >= 1 && index <= std::min<int>(rt.defs.WindowCount, defs::kMaxWindows);
}

bool InList3(const Runtime& rt, int image) {
  return image >= 1 && image <= gfx::ShapeListCount(rt, 3);
}

}  // namespace

// A slot number out of range yields a shared default slot instead of an error. It is static, so
// the returned reference stays valid after the call.
const defs::FrameSlot& SlotOf(const Runtime& rt, const defs::WindowDef& w) {
  static constexpr defs::FrameSlot kOrigin{};
  if (w.SlotNo < 1 || w.SlotNo > defs::kSlotCount) return kOrigin;
  return rt.defs.slots[w.SlotNo];
}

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
  if (!line.empty())
    gfx::DrawSmallText(rt, s.X1 + 2, s.Y1 + run.text_line_y, line, gfx::GetColor(rt));
  // An empty line draws nothing but still moves down, leaving a blank row. With a LineStep of 15,
  // rows are 16 pixels apart.
  run.text_line_y += rt.win.LineStep + 1;
}

// The title is everything after the delimiter that ended the third field.
TextSpan BarTitleSpan(std::string_view line, int position) {
  int pos = position;
  for (int field = 0; field < 3; ++field) defs::NextNumber(line, pos, 0);
  if (pos < 0 || static_cast<std::size_t>(pos) >= line.size()) return {};
  std::string_view title = line.substr(static_cast<std::size_t>(pos));
  // The cut to 40 characters comes before the search for a comma, so a later comma plays no part.
  // "Intro,x" gives a span of 5 characters, its offset counted from the start of the line.
  title = title.substr(0, std::min(title.size(), kTitleLength));
  title = title.substr(0, std::min(title.size(), title.find(',')));
  return TextSpan{static_cast<std::size_t>(pos), title.size()};
}

void CommandBAR(Runtime& rt, WindowRun& run, int position, std::string_view line) {
  const defs::FrameSlot& s = RunSlot(rt, run);
  int pos = position;
  const std::uint8_t fill = Low8(defs::NextNumber(line, pos, 0));
  const std::uint8_t outline = Low8(defs::NextNumber(line, pos, 0));
  defs::NextNumber(line, pos, 1);  // read so that the title keeps its place; it has no effect
  // This starts again from `position`, not `pos`, because BarTitleSpan skips the three numbers
  // itself.
  const TextSpan span = BarTitleSpan(line, position);
  const std::string_view title = line.substr(span.begin, span.length);

  const int step = rt.win.LineStep;
  // The fill lies one pixel inside the outline on each side: with a step of 15 it covers rows Y1 +
  // 1 to Y1 + 15, and the outline takes rows Y1 and Y1 + 16.
  gfx::FillBox(rt, Coord(s.X1 + 2), Coord(s.Y1 + 1), Coord(s.X2 - 2), Coord(s.Y1 + step), fill);
  gfx::SetLineStyle(rt, 0, 0, 1);
  // The drawing colour is put back after the outline, so plain text lines that follow the bar keep
  // the colour they had.
  const int remembered = gfx::GetColor(rt);
  gfx::SetColor(rt, outline);
  gfx::Rectangle(rt, s.X1 + 1, s.Y1, s.X2 - 1, s.Y1 + step + 1);
  gfx::SetColor(rt, remembered);
  gfx::DrawSmallText(rt, (s.X1 + s.X2 + 4) / 2, s.Y1 + 2, title, 0);
  // The bar sits at the top of the slot wherever the text stands; only the text position moves
  // down by its height.
  run.text_line_y += step + 1;
}

void CommandTEX(Runtime& rt, [[maybe_unused]] WindowRun& run, int position, std::string_view line) {
  int pos = position;
  const std::uint8_t colour = Low8(defs::NextNumber(line, pos, 0));
  defs::NextNumber(line, pos, 0);  // the text size: no text of the player uses it
  const std::int16_t selector = defs::NextNumber(line, pos, 0);
  gfx::SetColor(rt, colour);
  // On a 640 by 480 screen (maxima 639 and 479) selectors 0 and 1 give steps of 7 and 15. Selector
  // 2 changes only the column step, to 10, and 3 only the line step, to 26. Any other selector
  // changes just the colour.
  switch (selector) {
    case 0:
    case 1:
      rt.win.ColumnStep = gfx::GetMaxX() / 80;
      rt.win.LineStep = gfx::GetMaxY() / 30;
      break;
    case 2:
      rt.win.ColumnStep = gfx::GetMaxX() / 60;
      break;
    case 3:
      rt.win.LineStep = gfx::GetMaxY() / 18;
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
  // A PIC line without a name blanks the screen. The remembered name must go too, or the next PIC
  // line for the same picture would be skipped and the screen stay blank.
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

  // The names of the loaded libraries are compared first, so a library already in list 1 or 2 is
  // not read again. "MAIN" selects list 3 without loading anything.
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
    // With lines naming A, B and C in turn, A stays in list 1, B goes to list 2 and C replaces B.
    // Naming B again then loads it afresh over C.
    list = rt.win.ShapeListName1.empty() ? 1 : 2;
    gfx::LoadShapeLibrary(rt, name, list);
    // Loading went through the packed reader that pictures use, so the picture on screen
    // must be decoded again by the next PIC line.
    rt.win.ScreenImageName.clear();
    (list == 1 ? rt.win.ShapeListName1 : rt.win.ShapeListName2) = name;
  }
  // Loading is already done by now, so a line with a nonzero hide or a shape number out of range
  // can still bring a library in without drawing.
  if (n >= 1 && n <= gfx::ShapeListCount(rt, list) && hide == 0) {
    const defs::FrameSlot& s = RunSlot(rt, run);
    gfx::PutShape(rt, list, n, s.X1 + x, s.Y1 + y);
  }
}

void CommandPAL(Runtime& rt, [[maybe_unused]] WindowRun& run, int position, std::string_view line) {
  int pos = position;
  // The fallback of 100 lies outside 0 to 15, so a line without an index changes no palette entry.
  const std::int16_t index = defs::NextNumber(line, pos, 100);
  const std::uint8_t colour = Low8(defs::NextNumber(line, pos, 0));
  if (index >= 0 && index <= 15) gfx::SetPalette(rt, index, colour);
}

void CommandPAI(Runtime& rt, [[maybe_unused]] WindowRun& run, int position, std::string_view line) {
  int pos = position;
  const std::int16_t x1 = defs::NextNumber(line, pos, 0);
  const std::int16_t y1 = defs::NextNumber(line, pos, 0);
  const std::int16_t x2 = defs::NextNumber(line, pos, 0);
  const std::int16_t y2 = defs::NextNumber(line, pos, 0);
  const std::uint8_t colour = Low8(defs::NextNumber(line, pos, 0));
  // The colour to be replaced is whatever the first corner shows at this moment. These are screen
  // coordinates: no slot origin is added, unlike in SPR.
  const std::uint8_t corner = gfx::GetPixel(rt, x1, y1);
  gfx::ReplaceColour(rt, static_cast<std::uint16_t>(x1), static_cast<std::uint16_t>(y1),
                     static_cast<std::uint16_t>(x2), static_cast<std::uint16_t>(y2), corner,
                     colour);
}

void CommandCLE(Runtime& rt, [[maybe_unused]] WindowRun& run, int position, std::string_view line) {
  int pos = position;
  const std::int16_t slot = defs::NextNumber(line, pos, 100);
  // A number outside the slot table is ignored. The slot is chosen by the line, not by the running
  // window, and the run's text position stays put.
  if (slot < 1 || slot > defs::kSlotCount) return;
  PaintSlotBox(rt, rt.defs.slots[static_cast<std::size_t>(slot)]);
}

void CommandSHO(Runtime& rt, [[maybe_unused]] WindowRun& run, int position, std::string_view line) {
  int pos = position;
  const std::string name = defs::Cut(defs::NextField(line, pos), kNameLength);
  std::int16_t shown = LookupWindow(rt, name, 1);
  // The nested window runs inside this call, so the outer window's next line waits for it to
  // return.
  RunWindow(rt, shown);
}

void CommandCHA(Runtime& rt, [[maybe_unused]] WindowRun& run, [[maybe_unused]] int position,
                std::string_view line) {
  constexpr std::string_view kMarker = "0,@";
  // The marker is searched for in the whole line, so `position` is not needed. "0,@UNIT2" stores
  // "UNIT2"; without the marker the earlier name stays.
  const std::size_t at = line.find(kMarker);
  if (at == std::string_view::npos) return;
  rt.shell.NextLessonName = defs::Cut(line.substr(at + kMarker.size()), kNameLength);
}

void DrawHotSpot(Runtime& rt, std::int16_t window, std::uint8_t k) {
  if (!ValidWindow(rt, window) || k < 1 || k > defs::kMaxHotSpots) return;
  const defs::WindowDef& w = rt.defs.windows[static_cast<std::size_t>(window)];
  if (w.MarkImageC < 0) return;  // the window's hot spots are never drawn
  if (rt.win.HotSpotsSilent != 0) {
    shell::ToneBeep(rt);
    return;
  }
  // The pointer is hidden before any drawing and not shown again here; that is left to the caller.
  gfx::MouseHide(rt);
  const defs::FrameSlot& s = SlotOf(rt, w);
  const defs::HotSpot& h = w.Hot[k];
  const std::int16_t x1 = Coord(s.X1 + h.X1);
  const std::int16_t y1 = Coord(s.Y1 + h.Y1);
  const std::int16_t x2 = Coord(s.X1 + h.X2);
  const std::int16_t y2 = Coord(s.Y1 + h.Y2);
  // Look decides in three ways. If list 3 holds 20 shapes, 5 draws a shape and no box, 50 draws a
  // box, and 120 draws neither.
  const bool image_look = InList3(rt, h.Look);
  if (h.Look < 100 && !image_look) {
    gfx::FillBox(rt, x1, y1, x2, y2, w.HotFillColor);
    gfx::SetLineStyle(rt, 0, 0, 1);
    gfx::SetColor(rt, w.HotFrameColor);
    gfx::Rectangle(rt, x1, y1, x2, y2);
  }
  if (h.Marked == 0) {
    // A look of 100 or more that names no image draws nothing: an invisible hot spot.
    if (image_look) gfx::PutShape(rt, 3, h.Look, x1, y1);
    return;
  }
  // Zero stands for no image, and InList3 rejects it. A letter without a case, such as a chain
  // digit not yet resolved, therefore only beeps.
  int image = 0;
  switch (h.MarkLetter) {
    case 'C':
      shell::ToneSweep(rt, 400, 1675);
      image = w.MarkImageC;
      break;
    case 'N':
      shell::ToneBeep(rt);
      image = w.MarkImageN;
      break;
    case 'S':
      shell::ToneSweep(rt, 400, 410);
      image = w.MarkImageS;
      break;
    case 'Q':
      shell::ToneSweep(rt, 400, 410);
      image = w.MarkImageQ;
      break;
    default:
      shell::ToneBeep(rt);
      break;
  }
  if (InList3(rt, image)) gfx::PutShape(rt, 3, image, x1, y1);
}

std::uint8_t HotSpotAt(const Runtime& rt, const defs::WindowDef& w, std::int16_t x,
                       std::int16_t y) {
  const defs::FrameSlot& s = SlotOf(rt, w);
  const int count = std::min<int>(w.HotCount, defs::kMaxHotSpots);
  for (int k = 1; k <= count; ++k) {
    const defs::HotSpot& h = w.Hot[static_cast<std::size_t>(k)];
    // Edges count as inside, and the lowest number wins where spots overlap. With a slot at X1 =
    // 100 and a spot from 10 to 20, x from 110 to 120 hits.
    if (s.X1 + h.X1 <= x && x <= s.X1 + h.X2 && s.Y1 + h.Y1 <= y && y <= s.Y1 + h.Y2) {
      return static_cast<std::uint8_t>(k);
    }
  }
  // Hot spots count from 1, which leaves 0 free to mean that none was hit.
  return 0;
}

}  // namespace slate::windows
