// The lesson chooser, drawn with the player's surface and small font in its four colours.
#include "shell/chooser.h"

#include <algorithm>
#include <system_error>

#include "core/runtime.h"
#include "gfx/font.h"
#include "gfx/surface.h"
#include "platform/files/keys.h"
#include "shell/chooser_font.h"

namespace slate::shell {

namespace {

// The four colours of the screen.
enum Colour : std::uint8_t { kBlack = 0, kCyan = 1, kMagenta = 2, kWhite = 3 };

// Layout, in screen pixels. Text drawn at y covers the rows y - 1 to y + 5.
constexpr int kTitleBottom = 12;
constexpr int kTitleTextY = 4;
constexpr int kMargin = 8;
constexpr int kHeadingY = 20;
constexpr int kNotesY = 34;
constexpr int kNoteSpacing = 10;
constexpr int kListTop = 32;
constexpr int kRowHeight = 14;
constexpr int kRowBoxHeight = 11;
constexpr int kRowTextDy = 4;
constexpr int kNumberX = kMargin + 6;
constexpr int kLabelX = kMargin + 24;
constexpr int kDetailX = 200;
constexpr int kFooterY = 188;
constexpr int kCharWidth = 6;
constexpr int kRight = gfx::kMaxX - kMargin;

// The keys the chooser reads; an extended key is read as kExtendedCode plus its scan code.
using platform::kEnterKey;
using platform::kEscKey;
constexpr int kExtendedCode = 0x100;
constexpr int kLeftButton = 1;

// The font has capitals, digits and a few marks only: letters are raised, and bytes it cannot
// show (names in other scripts) become "?".
std::string ScreenText(std::string_view s, std::size_t max_chars) {
  std::string out;
  for (char c : s.substr(0, std::min(s.size(), max_chars))) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    out += static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126 ? '?' : c;
  }
  return out;
}

void Text(Runtime& rt, int x, int y, std::string_view s, Colour colour) {
  gfx::DrawSmallText(rt, x, y, ScreenText(s, static_cast<std::size_t>((gfx::kMaxX - x) / kCharWidth)), colour);
}

int PageOf(int row) { return row / kChooserRowsPerPage; }
int PageCount(const ChooserMenu& menu) {
  return std::max(1, (static_cast<int>(menu.rows.size()) + kChooserRowsPerPage - 1) / kChooserRowsPerPage);
}
// Rows sit below the notes, when there are any.
int ListTop(const ChooserMenu& menu) {
  return menu.notes.empty() ? kListTop : kNotesY + kNoteSpacing * static_cast<int>(menu.notes.size()) + kNoteSpacing;
}
int RowTop(const ChooserMenu& menu, int row) { return ListTop(menu) + (row % kChooserRowsPerPage) * kRowHeight; }

void DrawTitle(Runtime& rt, const ChooserMenu& menu) {
  gfx::FillBox(rt, 0, 0, gfx::kMaxX, kTitleBottom, kMagenta);
  Text(rt, kMargin, kTitleTextY, "SLATE", kWhite);
  const std::string course = ScreenText(menu.course, 30);
  Text(rt, kRight - kCharWidth * static_cast<int>(course.size()), kTitleTextY, course, kWhite);
}

void DrawRow(Runtime& rt, const ChooserMenu& menu, int row, bool selected) {
  const int top = RowTop(menu, row);
  const auto y1 = static_cast<std::int16_t>(top);
  const auto y2 = static_cast<std::int16_t>(top + kRowBoxHeight);
  gfx::FillBox(rt, kMargin, y1, kRight, y2, selected ? kMagenta : kBlack);
  gfx::SetColor(rt, selected ? kWhite : kCyan);
  gfx::Rectangle(rt, kMargin, y1, kRight, y2);
  const int n = row % kChooserRowsPerPage + 1;
  if (n <= 9) Text(rt, kNumberX, top + kRowTextDy, std::to_string(n), selected ? kWhite : kCyan);
  const ChooserRow& r = menu.rows[static_cast<std::size_t>(row)];
  Text(rt, kLabelX, top + kRowTextDy, ScreenText(r.label, static_cast<std::size_t>((kDetailX - kLabelX) / kCharWidth) - 1),
       kWhite);
  Text(rt, kDetailX, top + kRowTextDy, r.detail, selected ? kWhite : kCyan);
}

void DrawFooter(Runtime& rt, const ChooserMenu& menu, int selected) {
  const std::string keys = menu.rows.empty() ? "ESC: LEAVE" : "ARROWS: CHOOSE   ENTER: START   ESC: LEAVE";
  Text(rt, kMargin, kFooterY, keys, kCyan);
  if (PageCount(menu) > 1) {
    const std::string page = "PAGE " + std::to_string(PageOf(selected) + 1) + "/" + std::to_string(PageCount(menu));
    Text(rt, kRight - kCharWidth * static_cast<int>(page.size()), kFooterY, page, kWhite);
  }
}

// Reads one key from the buffer: its code, or kExtendedCode plus the scan code of an extended key.
int ReadKey(Runtime& rt) {
  const std::uint8_t code = rt.plat.ReadKey();
  if (code != platform::kExtendedKey) return code;
  return kExtendedCode + rt.plat.ReadKey();
}

// The row a key moves the highlight to.
int MovedSelection(const ChooserMenu& menu, int selected, int key) {
  if (menu.rows.empty()) return selected;
  const int last = static_cast<int>(menu.rows.size()) - 1;
  switch (key) {
    case kExtendedCode + platform::kUpScan: return std::max(0, selected - 1);
    case kExtendedCode + platform::kDownScan: return std::min(last, selected + 1);
    case kExtendedCode + platform::kLeftScan: return std::max(0, selected - kChooserRowsPerPage);
    case kExtendedCode + platform::kRightScan: return std::min(last, selected + kChooserRowsPerPage);
    default: return selected;
  }
}

// What a key picks: the highlighted row for Enter, a row of the page for a digit, the end for
// Esc; nothing for any other key.
std::optional<ChooserChoice> KeyChoice(const ChooserMenu& menu, int selected, int key) {
  if (key == kEscKey) return ChooserChoice{};
  if (menu.rows.empty()) return std::nullopt;
  if (key == kEnterKey) return menu.rows[static_cast<std::size_t>(selected)].choice;
  if (key >= '1' && key <= '9') {
    const int row = PageOf(selected) * kChooserRowsPerPage + (key - '1');
    if (row < static_cast<int>(menu.rows.size())) return menu.rows[static_cast<std::size_t>(row)].choice;
  }
  return std::nullopt;
}

}  // namespace

std::string FolderName(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(folder, ec).lexically_normal();
  if (ec) absolute = folder;
  // "demo/" and "demo/." name the folder demo.
  while (absolute.filename().empty() && absolute.has_parent_path() && absolute.parent_path() != absolute)
    absolute = absolute.parent_path();
  const std::string name = absolute.filename().string();
  return name.empty() ? absolute.string() : name;
}

ChooserMenu MenuForFolder(const std::filesystem::path& folder, const std::vector<LessonEntry>& lessons,
                          bool is_course, const std::optional<std::filesystem::path>& demo) {
  ChooserMenu menu;
  menu.course = FolderName(folder);
  for (const LessonEntry& l : lessons) {
    ChooserRow row{l.name, l.first_kind + " " + l.first_argument, {}};
    row.choice.kind = ChooserChoice::Kind::kLesson;
    row.choice.lesson = l.name;
    menu.rows.push_back(std::move(row));
  }
  if (!menu.rows.empty()) {
    menu.heading = "CHOOSE A LESSON";
    return menu;
  }
  menu.heading = is_course ? "THIS COURSE HAS NO LESSONS" : "THIS FOLDER HOLDS NO COURSE";
  menu.notes = {"A COURSE FOLDER HOLDS QKEXP.DEF AND ITS LESSONS.", "DROP ONE ON THIS WINDOW TO OPEN IT."};
  if (demo) {
    ChooserRow row{"OPEN THE DEMO COURSE", FolderName(*demo), {}};
    row.choice.kind = ChooserChoice::Kind::kFolder;
    row.choice.folder = *demo;
    menu.rows.push_back(std::move(row));
  }
  return menu;
}

void DrawChooser(Runtime& rt, const ChooserMenu& menu, int selected) {
  gfx::ClearDevice(rt);
  DrawTitle(rt, menu);
  Text(rt, kMargin, kHeadingY, menu.heading, kCyan);
  for (std::size_t i = 0; i < menu.notes.size(); ++i)
    Text(rt, kMargin, kNotesY + kNoteSpacing * static_cast<int>(i), menu.notes[i], kWhite);
  const int rows = static_cast<int>(menu.rows.size());
  const int first = PageOf(selected) * kChooserRowsPerPage;
  for (int row = first; row < std::min(rows, first + kChooserRowsPerPage); ++row) DrawRow(rt, menu, row, row == selected);
  DrawFooter(rt, menu, selected);
  rt.plat.Present();
}

int ChooserRowAt(const ChooserMenu& menu, int selected, int x, int y) {
  if (x < kMargin || x > kRight) return -1;
  const int first = PageOf(selected) * kChooserRowsPerPage;
  const int last = std::min(static_cast<int>(menu.rows.size()), first + kChooserRowsPerPage);
  for (int row = first; row < last; ++row) {
    const int top = RowTop(menu, row);
    if (y >= top && y <= top + kRowBoxHeight) return row;
  }
  return -1;
}

ChooserChoice RunChooser(Runtime& rt, const ChooserMenu& menu) {
  gfx::InitGraph(rt);
  gfx::UseSmallFont(rt, kChooserFont);
  const bool mouse = rt.plat.MouseReset();
  int selected = 0;
  DrawChooser(rt, menu, selected);
  if (mouse) rt.plat.MouseShowPointer();
  int last_x = -1;
  int last_y = -1;
  int last_buttons = 0;
  for (;;) {
    rt.plat.BeginPointerRead();
    const platform::MouseState m = rt.plat.MouseReadState();
    const int x = m.x / 2;
    const int y = m.y;
    int wanted = selected;
    // Only a pointer that moves takes the highlight, so one resting on a row does not fight
    // the arrow keys.
    if (mouse && last_x >= 0 && (x != last_x || y != last_y)) {
      if (const int row = ChooserRowAt(menu, selected, x, y); row >= 0) wanted = row;
    }
    const bool pressed = mouse && (m.buttons & kLeftButton) && !(last_buttons & kLeftButton);
    last_x = x;
    last_y = y;
    last_buttons = m.buttons;
    if (pressed) {
      if (const int row = ChooserRowAt(menu, selected, x, y); row >= 0) return menu.rows[static_cast<std::size_t>(row)].choice;
    }
    while (rt.plat.KeyWaiting()) {
      const int key = ReadKey(rt);
      if (auto choice = KeyChoice(menu, wanted, key)) return *choice;
      wanted = MovedSelection(menu, wanted, key);
    }
    if (wanted != selected) {
      selected = wanted;
      DrawChooser(rt, menu, selected);
    }
  }
}

}  // namespace slate::shell
