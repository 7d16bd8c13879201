// The lesson chooser, drawn with the player's surface and small font in its four colours, laid
// out from the right in a language written from the right.
#include "shell/chooser.h"

#include <algorithm>
#include <system_error>

#include "core/runtime.h"
#include "gfx/font.h"
#include "gfx/surface.h"
#include "lang/words.h"
#include "platform/files/course_folder.h"
#include "platform/files/keys.h"
#include "shell/chooser_font.h"
#include "shell/screen_words.h"

namespace slate::shell {

using lang::Tr;

namespace {

// The four colours of the screen.
enum Colour : std::uint8_t { kBlack = 0, kCyan = 1, kMagenta = 2, kWhite = 3 };

// Layout, in screen pixels, as an English screen has it (a Hebrew one mirrors it: Placed).
// Text drawn at y covers the rows y - 1 to y + 5.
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
constexpr int kRight = gfx::kMaxX - kMargin;
constexpr ScreenSpan kLine{kMargin, kRight};
constexpr ScreenSpan kNumberColumn{kMargin + 6, kMargin + 22};
constexpr ScreenSpan kLabelColumn{kMargin + 24, 193};
constexpr ScreenSpan kDetailColumn{200, kRight - 2};
constexpr int kKeysY = 178;
constexpr int kPageKeysY = 189;
// The course's name in the title bar takes at most this many characters.
constexpr int kCourseChars = 30;

// The keys the chooser reads; an extended key is read as kExtendedCode plus its scan code.
using platform::kEnterKey;
using platform::kEscKey;
constexpr int kExtendedCode = 0x100;
constexpr int kLeftButton = 1;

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
  // The program's name is a name: it is not translated.
  DrawWords(rt, "SLATE", kTitleTextY, Placed(kLine), Side::kStart, kWhite);
  const ScreenSpan course{kRight - kGlyphWidth * kCourseChars + 1, kRight};
  DrawWords(rt, menu.course, kTitleTextY, Placed(course), Side::kEnd, kWhite);
}

void DrawRow(Runtime& rt, const ChooserMenu& menu, int row, bool selected) {
  const int top = RowTop(menu, row);
  const auto y1 = static_cast<std::int16_t>(top);
  const auto y2 = static_cast<std::int16_t>(top + kRowBoxHeight);
  gfx::FillBox(rt, kMargin, y1, kRight, y2, selected ? kMagenta : kBlack);
  gfx::SetColor(rt, selected ? kWhite : kCyan);
  gfx::Rectangle(rt, kMargin, y1, kRight, y2);
  const int y = top + kRowTextDy;
  // Rows are numbered across the pages, as they are typed.
  DrawWords(rt, std::to_string(row + 1), y, Placed(kNumberColumn), Side::kStart, selected ? kWhite : kCyan);
  const ChooserRow& r = menu.rows[static_cast<std::size_t>(row)];
  DrawWords(rt, r.label, y, Placed(kLabelColumn), Side::kStart, kWhite);
  DrawWords(rt, r.detail, y, Placed(kDetailColumn), Side::kStart, selected ? kWhite : kCyan);
}

void DrawHeading(Runtime& rt, const ChooserMenu& menu, int selected) {
  DrawWords(rt, menu.heading, kHeadingY, Placed(kLine), Side::kStart, kCyan);
  if (PageCount(menu) > 1) {
    DrawWords(rt, Tr("page %d of %d", PageOf(selected) + 1, PageCount(menu)), kHeadingY, Placed(kLine), Side::kEnd,
              kWhite);
  }
}

// The keys the screen answers, the page keys on a line of their own when there are pages.
void DrawFooter(Runtime& rt, const ChooserMenu& menu) {
  if (menu.rows.empty()) {
    DrawWords(rt, Tr("Esc: leave"), kKeysY, Placed(kLine), Side::kStart, kCyan);
    return;
  }
  DrawWords(rt, Tr("Up/Down: choose   Enter: start   Esc: leave"), kKeysY, Placed(kLine), Side::kStart, kCyan);
  const std::string number = Tr("or type a number, 1 to %d", menu.rows.size());
  const std::string keys = PageCount(menu) > 1 ? Tr("Left/Right: turn page   %s", number) : number;
  DrawWords(rt, keys, kPageKeysY, Placed(kLine), Side::kStart, kCyan);
}

// Reads one key from the buffer: its code, or kExtendedCode plus the scan code of an extended key.
int ReadKey(Runtime& rt) {
  const std::uint8_t code = rt.plat.ReadKey();
  if (code != platform::kExtendedKey) return code;
  return kExtendedCode + rt.plat.ReadKey();
}

// The arrow that turns to the next page: the one pointing the way the language reads.
bool NextPageKey(int key) {
  const bool right_to_left = lang::WritingDirection(lang::CurrentLanguage()) == lang::Direction::kRightToLeft;
  return key == kExtendedCode + (right_to_left ? platform::kLeftScan : platform::kRightScan);
}
bool PreviousPageKey(int key) {
  const bool right_to_left = lang::WritingDirection(lang::CurrentLanguage()) == lang::Direction::kRightToLeft;
  return key == kExtendedCode + (right_to_left ? platform::kRightScan : platform::kLeftScan);
}

// The row a key moves the highlight to.
int MovedSelection(const ChooserMenu& menu, int selected, int key) {
  if (menu.rows.empty()) return selected;
  const int last = static_cast<int>(menu.rows.size()) - 1;
  if (key == kExtendedCode + platform::kUpScan) return std::max(0, selected - 1);
  if (key == kExtendedCode + platform::kDownScan) return std::min(last, selected + 1);
  if (PreviousPageKey(key)) return std::max(0, selected - kChooserRowsPerPage);
  if (NextPageKey(key)) return std::min(last, selected + kChooserRowsPerPage);
  return selected;
}

}  // namespace

NumberTyped TypeDigit(int rows, int typed, int digit) {
  const int longer = typed * 10 + digit;
  const int number = longer >= 1 && longer <= rows ? longer : (digit >= 1 && digit <= rows ? digit : 0);
  if (number == 0) return {};
  // A number that no further digit can lengthen into a row is complete.
  return {number, number * 10 > rows};
}

namespace {

// What a key picks: the highlighted row for Enter, a row by its number once the number is
// complete, the end for Esc; nothing for any other key. `typed` is the number typed so far,
// which the key lengthens or ends.
std::optional<ChooserChoice> KeyChoice(const ChooserMenu& menu, int& selected, int& typed, int key) {
  if (key == kEscKey) return ChooserChoice{};
  if (menu.rows.empty()) return std::nullopt;
  if (key == kEnterKey) return menu.rows[static_cast<std::size_t>(selected)].choice;
  if (key < '0' || key > '9') {
    typed = 0;
    return std::nullopt;
  }
  const NumberTyped n = TypeDigit(static_cast<int>(menu.rows.size()), typed, key - '0');
  typed = n.complete ? 0 : n.number;
  if (n.number == 0) return std::nullopt;
  selected = n.number - 1;
  if (n.complete) return menu.rows[static_cast<std::size_t>(selected)].choice;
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
    menu.heading = Tr("Choose a lesson");
    return menu;
  }
  menu.heading = is_course ? Tr("This course has no lessons") : Tr("This folder holds no course");
  menu.notes = {Tr("A course folder holds %s and its lessons.", platform::kSharedDefinitions),
                Tr("Drop one on this window to open it.")};
  if (demo) {
    ChooserRow row{Tr("Open the demo course"), FolderName(*demo), {}};
    row.choice.kind = ChooserChoice::Kind::kFolder;
    row.choice.folder = *demo;
    menu.rows.push_back(std::move(row));
  }
  return menu;
}

void DrawChooser(Runtime& rt, const ChooserMenu& menu, int selected) {
  gfx::ClearDevice(rt);
  DrawTitle(rt, menu);
  DrawHeading(rt, menu, selected);
  for (std::size_t i = 0; i < menu.notes.size(); ++i)
    DrawWords(rt, menu.notes[i], kNotesY + kNoteSpacing * static_cast<int>(i), Placed(kLine), Side::kStart, kWhite);
  const int rows = static_cast<int>(menu.rows.size());
  const int first = PageOf(selected) * kChooserRowsPerPage;
  for (int row = first; row < std::min(rows, first + kChooserRowsPerPage); ++row) DrawRow(rt, menu, row, row == selected);
  DrawFooter(rt, menu);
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
  int typed = 0;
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
      if (auto choice = KeyChoice(menu, wanted, typed, key)) return *choice;
      wanted = MovedSelection(menu, wanted, key);
    }
    if (wanted != selected) {
      selected = wanted;
      DrawChooser(rt, menu, selected);
    }
  }
}

}  // namespace slate::shell
