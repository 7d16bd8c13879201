// The checker's look at what the learner sees of a window: its plain lines and title bar laid
// out as the interpreter lays them out (text is not clipped at its slot), measured against the
// slot's right edge and the hot spots drawn over them, with the glyphs of the course's font.
#include <algorithm>
#include <optional>
#include <utility>

#include "check/checker.h"
#include "check/columns.h"
#include "core/runtime.h"
#include "core/windows_state.h"
#include "defs/command_fields.h"
#include "defs/course_files.h"
#include "defs/lines.h"
#include "defs/window_table.h"
#include "gfx/font.h"
#include "gfx/shapes.h"
#include "lang/words.h"
#include "platform/files/display_memory.h"
#include "windows/commands.h"

namespace slate::check {

using lang::Tr;
using lang::TrN;

namespace {

constexpr int kAdvance = gfx::kGlyphColumns;
// A glyph's drawn columns are bits 7 (leftmost) to 2 of each of its rows.
constexpr std::uint8_t kGlyphColumnBits = 0xFC;
// Looks from 100 on draw nothing unless they name an image; below, a look is a box.
constexpr int kFirstInvisibleLook = 100;

std::string BoxText(const ScreenBox& b) {
  return "(" + std::to_string(b.x1) + "," + std::to_string(b.y1) + ")-(" + std::to_string(b.x2) + "," +
         std::to_string(b.y2) + ")";
}

// The index one past the last character that is not a blank, 0 for none.
std::size_t DrawnLength(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? 0 : last + 1;
}

// The part of a line or a title past a slot's edge, and how much of it the screen's edge cuts away.
// `what` says which it is: kLine or kTitle.
enum class Drawn { kLine, kTitle };
std::string PastTheEdge(std::string_view text, std::size_t fit, std::size_t length, int x, Drawn what) {
  const std::string_view beyond = text.substr(fit, length - fit);
  std::string out =
      Tr("; %s stands beyond it", QuoteDrawn(beyond.substr(std::min(beyond.find_first_not_of(' '), beyond.size()))));
  int off_screen = 0;
  for (std::size_t i = fit; i < length; ++i) {
    if (x + static_cast<int>(i) * kAdvance >= platform::kScreenWidth) ++off_screen;
  }
  if (off_screen > 0) {
    out += Tr(", %d of its characters off the screen, where nothing is drawn", off_screen);
  }
  if (HoldsHebrew(beyond)) {
    out += what == Drawn::kLine ? Tr(" (a Hebrew line loses its beginning there)")
                                : Tr(" (a Hebrew title loses its beginning there)");
  }
  return out;
}

}  // namespace

bool Checker::GlyphEmpty(std::uint8_t code) const {
  if (!font_) return false;
  for (std::size_t r = 0; r < gfx::kGlyphRows; ++r) {
    if (((*font_)[std::size_t{code} * gfx::kGlyphRows + r] & kGlyphColumnBits) != 0) return false;
  }
  return true;
}

void Checker::NoteGlyphs(const std::string& file, int line_no, const std::string& raw, std::string_view drawn,
                         int first_column) {
  std::set<std::uint8_t> on_this_line;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const auto code = static_cast<std::uint8_t>(drawn[i]);
    if (code == ' ' || !GlyphEmpty(code) || !on_this_line.insert(code).second) continue;
    BlankGlyph& g = blank_glyphs_[{file, code}];
    const int column = first_column > 0 ? first_column + static_cast<int>(i) : ExpandedColumn(raw, i);
    if (g.lines == 0) {
      g.line = line_no;
      g.column = column;
    }
    if (g.last_line != line_no) ++g.lines;
    g.last_line = line_no;
  }
}

void Checker::ReportGlyphs(int lesson) {
  for (const auto& [key, g] : blank_glyphs_) {
    const auto& [file, code] = key;
    const char c = static_cast<char>(code);
    const std::string what = code == '\t' ? Tr("a tab, which the player draws as the font's character 9 (not as "
                                               "blanks up to a tab stop)")
                                          : Quote(std::string_view(&c, 1));
    std::string message =
        Tr("%s has no glyph in %s, the course's font, so it is drawn blank here", what, gfx::kSmallFontFile);
    if (g.lines > 1) message += TrN(" and on %d other line", " and on %d other lines", static_cast<unsigned long>(g.lines - 1));
    Warn(lesson, file, g.line, message, g.column);
  }
}

void Checker::CheckLayout(int lesson, std::int16_t index, const defs::WindowSource& src) {
  const defs::WindowDef& w = *defs::WindowAt(rt_, index);
  const bool in_slot = defs::FindSlot(rt_, w) != nullptr && slots_[w.SlotNo].declared;
  // An overlay without a slot is drawn at the screen's corner; other windows without one never.
  if ((!in_slot && !defs::IsOverlay(w)) || foreign_text_.count(src.file)) return;
  int step = windows::kStandardLineStep;
  bool step_known = false;  // the spacing of the windows drawn before stays until a TEX line sets it
  int y = windows::WindowRun{}.text_line_y;
  bool y_known = true;
  std::size_t i = 0;
  for (const defs::StoredLine& stored : defs::StoredLines(rt_, w)) {
    const int line_no = StoredLineNumber(src, i);
    ++i;
    const std::string raw(stored.raw);
    const std::string line(stored.text());
    const defs::Classified c{stored.command, stored.equals};
    if (c.index == defs::kTEX) {
      const std::int16_t grid = defs::ReadTexFields(line, c.equals).grid;
      if (grid == 0 || grid == 1 || grid == 3) {
        step = grid == 3 ? windows::kTallLineStep : windows::kStandardLineStep;
        step_known = true;
      }
      continue;
    }
    // A window that SHO runs may set another spacing.
    if (c.index == defs::kSHO) step_known = false;
    if (c.index != defs::kPlain && c.index != defs::kBAR) continue;
    if (c.index == defs::kPlain) {
      NoteGlyphs(src.file, line_no, raw, line, 0);
      if (in_slot) CheckTextLine(lesson, index, src, line_no, raw, y, y_known);
    } else {
      const defs::BarFields bar = defs::ReadBarFields(line, c.equals);
      NoteGlyphs(src.file, line_no, raw, bar.title, ExpandedColumn(raw, bar.title_begin));
      if (in_slot) CheckBarTitle(lesson, index, src, line_no, raw);
    }
    y += step + 1;
    y_known = y_known && step_known;
  }
}

// The text's right end against the slot's, and its pixels against the boxes and images of the
// window's hot spots, which are drawn after it.
void Checker::CheckTextLine(int lesson, std::int16_t index, const defs::WindowSource& src, int line_no,
                            const std::string& raw, int y, bool y_known) {
  const defs::WindowDef& w = *defs::WindowAt(rt_, index);
  const defs::FrameSlot& s = *defs::FindSlot(rt_, w);
  const std::string text = defs::ExpandLead(raw);
  const std::size_t length = DrawnLength(text);
  if (length == 0) return;
  const int x = windows::TextLineX(s);
  const auto fit = static_cast<std::size_t>(windows::LineColumns(s));
  if (length > fit) {
    Warn(lesson, src.file, line_no,
         Tr("the text runs past the right edge of slot %d (x %d to %d): %d characters fit in it, this line draws %d%s",
            w.SlotNo, s.X1, s.X2, fit, length, PastTheEdge(text, fit, length, x, Drawn::kLine)),
         ExpandedColumn(raw, fit));
  }
  if (!y_known || !font_ || w.MarkImageC < 0) return;
  for (int k = 1; k <= defs::HotSpotCount(w); ++k) {
    const std::optional<DrawnSpot> spot = DrawnArea(w.Hot[static_cast<std::size_t>(k)], s);
    if (!spot) continue;
    const std::optional<std::pair<std::size_t, std::size_t>> hidden =
        HiddenCharacters(std::string_view(text).substr(0, length), x, s.Y1 + y, spot->box);
    if (!hidden) continue;
    const auto [first, last] = *hidden;
    std::string message = Tr("text drawn under hot spot %d, %s at %s, which hides %s", k, spot->look,
                             BoxText(spot->box), QuoteDrawn(text.substr(first, last - first + 1)));
    const std::size_t after_lead = raw.size() > 1 ? raw.find_first_not_of(' ', 1) : std::string::npos;
    if (after_lead != std::string::npos && after_lead > 1 && HoldsHebrew(text)) {
      message += Tr(": the %d blanks after the lead character, which end the Hebrew text in reading order, push it "
                    "there",
                    after_lead - 1);
    }
    Warn(lesson, src.file, line_no, message, ExpandedColumn(raw, first));
    return;
  }
}

std::optional<DrawnSpot> Checker::DrawnArea(const defs::HotSpot& h, const defs::FrameSlot& s) const {
  DrawnSpot spot{ScreenBox{s.X1 + h.X1, s.Y1 + h.Y1, s.X1 + h.X2, s.Y1 + h.Y2}, Tr("a box")};
  if (h.Look >= 1 && h.Look <= gfx::ShapeListCount(rt_, gfx::kMainShapeList)) {
    const gfx::Image& image = rt_.gfx.shape_lists[gfx::kMainShapeList].images[static_cast<std::size_t>(h.Look - 1)];
    if (image.size() < 4) return std::nullopt;
    // An image begins with its width and height less one, two little-endian words.
    spot.box.x2 = spot.box.x1 + (image[0] | image[1] << 8);
    spot.box.y2 = spot.box.y1 + (image[2] | image[3] << 8);
    spot.look = Tr("image %d of %s", h.Look, gfx::kMainLibraryFile);
    return spot;
  }
  // Drawn as nothing: text under it stays in sight (a word made clickable).
  if (h.Look >= kFirstInvisibleLook) return std::nullopt;
  return spot;
}

std::optional<std::pair<std::size_t, std::size_t>> Checker::HiddenCharacters(std::string_view text, int x, int y,
                                                                             const ScreenBox& box) const {
  std::size_t first = text.size(), last = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<std::uint8_t>(text[i]);
    for (std::size_t r = 0; r < gfx::kGlyphRows; ++r) {
      const std::uint8_t row = (*font_)[std::size_t{code} * gfx::kGlyphRows + r];
      for (int col = 0; col < kAdvance; ++col) {
        // Row 0 of a glyph stands one pixel above the text's y, as the font draws it.
        if ((row & (0x80 >> col)) == 0) continue;
        if (!box.Holds(x + static_cast<int>(i) * kAdvance + col, y + static_cast<int>(r) - 1)) continue;
        first = std::min(first, i);
        last = std::max(last, i);
      }
    }
  }
  if (first == text.size()) return std::nullopt;
  return std::make_pair(first, last);
}

// A title starts halfway across its slot, so only about half as many characters fit as the
// title may hold; what runs past the screen's edge is not drawn.
void Checker::CheckBarTitle(int lesson, std::int16_t index, const defs::WindowSource& src, int line_no,
                            const std::string& raw) {
  const defs::WindowDef& w = *defs::WindowAt(rt_, index);
  const defs::FrameSlot& s = *defs::FindSlot(rt_, w);
  const std::string line = defs::ExpandLead(raw);
  const defs::BarFields bar = defs::ReadBarFields(line, defs::ClassifyLine(line, true, defs::kCommandMarker).equals);
  const std::size_t length = DrawnLength(bar.title);
  const int x = windows::TitleX(s);
  const auto fit = static_cast<std::size_t>(windows::TitleColumns(s));
  if (length <= fit) return;
  Warn(lesson, src.file, line_no,
       Tr("the BAR title has %d characters, but it starts halfway across slot %d (at x %d) and only %d fit before "
          "the slot's right edge%s",
          length, w.SlotNo, x, fit, PastTheEdge(bar.title, fit, length, x, Drawn::kTitle)),
       ExpandedColumn(raw, bar.title_begin + fit));
}

}  // namespace slate::check
