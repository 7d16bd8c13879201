// The chooser, drawn in the frame of the player's own screens: numbered rows, ten a page, and the
// keys at the foot of the screen.
#include "shell/chooser.h"

#include <algorithm>
#include <system_error>

#include "core/runtime.h"
#include "gfx/surface.h"
#include "lang/words.h"
#include "platform/files/course_folder.h"
#include "platform/files/keys.h"
#include "shell/help_screen.h"
#include "shell/own_screen.h"

namespace slate::shell {

using lang::Tr;

namespace {

// Layout, in screen pixels, as an English screen has it (a Hebrew one mirrors it: Placed).
constexpr int kNotesY = 34;
constexpr int kNoteSpacing = 10;
constexpr int kListTop = 30;
constexpr int kRowHeight = 13;
constexpr int kRowBoxHeight = 11;
constexpr int kRowTextDy = 4;
constexpr int kKeysY = 165;
constexpr ScreenSpan kNumberColumn{kScreenMargin + 6, kScreenMargin + 22};
constexpr int kLabelLeft = kScreenMargin + 24;
constexpr ScreenSpan kDetailColumn{200, kScreenRight - 2};
// A mark at a row's end takes at most this many characters.
constexpr int kMarkChars = 6;
// The learner's button shows this many characters of the name at most.
constexpr std::size_t kLearnerChars = 10;

using platform::kEnterKey;
using platform::kEscKey;

// What the buttons of a menu's screen are for.
enum ButtonUse { kHelpButton, kBrowserButton, kLearnerButton, kLeaveButton };

int PageOf(int row) { return row / kChooserRowsPerPage; }

// A name as the learner's button shows it: its first characters, and an ellipsis for the rest.
std::string ShortName(const std::string& utf8) {
  const std::size_t at = FirstCharactersBytes(utf8, kLearnerChars);
  return at < utf8.size() ? utf8.substr(0, at) + "..." : utf8;
}
int PageCount(const ChooserMenu& menu) {
  return std::max(1, (static_cast<int>(menu.rows.size()) + kChooserRowsPerPage - 1) / kChooserRowsPerPage);
}
// Rows sit below the notes, when there are any.
int ListTop(const ChooserMenu& menu) {
  return menu.notes.empty() ? kListTop : kNotesY + kNoteSpacing * static_cast<int>(menu.notes.size()) + kNoteSpacing;
}
int RowTop(const ChooserMenu& menu, int row) { return ListTop(menu) + (row % kChooserRowsPerPage) * kRowHeight; }

// The buttons at the foot of the menu's screen, and what each is for.
struct Buttons {
  std::vector<ScreenButton> buttons;
  std::vector<ButtonUse> uses;
};
Buttons ButtonsOf(const ChooserMenu& menu) {
  Buttons b;
  b.buttons.push_back({"F1", Tr("Help"), {kF1Key, '?'}});
  b.uses.push_back(kHelpButton);
  if (menu.browser) {
    b.buttons.push_back({"O", Tr("Open a course"), {'O', 'o'}});
    b.uses.push_back(kBrowserButton);
  }
  if (!menu.learner.empty()) {
    b.buttons.push_back({"L", ShortName(menu.learner), {'L', 'l'}});
    b.uses.push_back(kLearnerButton);
  }
  b.buttons.push_back({"Esc", menu.back ? Tr("Back") : Tr("Leave"), {kEscKey, kNoKey}});
  b.uses.push_back(kLeaveButton);
  return b;
}

void DrawRow(Runtime& rt, const ChooserMenu& menu, int row, bool selected) {
  const int top = RowTop(menu, row);
  const auto y1 = static_cast<std::int16_t>(top);
  const auto y2 = static_cast<std::int16_t>(top + kRowBoxHeight);
  gfx::FillBox(rt, kScreenMargin, y1, kScreenRight, y2, selected ? kMagenta : kBlack);
  gfx::SetColor(rt, selected ? kWhite : kCyan);
  gfx::Rectangle(rt, kScreenMargin, y1, kScreenRight, y2);
  const int y = top + kRowTextDy;
  const int shade = selected ? kWhite : kCyan;
  // Rows are numbered across the pages, as they are typed.
  DrawWords(rt, std::to_string(row + 1), y, Placed(kNumberColumn), Side::kStart, shade);
  const ChooserRow& r = menu.rows[static_cast<std::size_t>(row)];
  const int mark_room = r.mark.empty() ? 0 : kGlyphWidth * kMarkChars + kGlyphWidth;
  const int label_right = (menu.details ? kDetailColumn.left - 7 : kScreenRight - 2) - mark_room;
  DrawWords(rt, r.label, y, Placed({kLabelLeft, label_right}), Side::kStart, kWhite, r.label_direction);
  if (menu.details) {
    const ScreenSpan detail{kDetailColumn.left, kDetailColumn.right - mark_room};
    DrawWords(rt, r.detail, y, Placed(detail), Side::kStart, shade, LineDirection::kOwn);
  }
  if (!r.mark.empty()) {
    const ScreenSpan mark{kScreenRight - 2 - kGlyphWidth * kMarkChars, kScreenRight - 2};
    DrawWords(rt, r.mark, y, Placed(mark), Side::kEnd, shade);
  }
}

void DrawHeading(Runtime& rt, const ChooserMenu& menu, int selected) {
  DrawWords(rt, menu.heading, kHeadingY, Placed(kScreenLine), Side::kStart, kCyan);
  if (PageCount(menu) > 1) {
    DrawWords(rt, Tr("page %d of %d", PageOf(selected) + 1, PageCount(menu)), kHeadingY, Placed(kScreenLine),
              Side::kEnd, kWhite);
  }
}

// The keys the list answers, the page keys with the numbers when there are pages, and the
// buttons.
void DrawFooter(Runtime& rt, const ChooserMenu& menu) {
  if (!menu.rows.empty()) {
    const std::string moves = menu.enter_hint.empty() ? Tr("Up/Down: choose   Enter: start") : menu.enter_hint;
    DrawWords(rt, moves, kKeysY, Placed(kScreenLine), Side::kStart, kCyan);
    const std::string number = Tr("or type a number, 1 to %d", menu.rows.size());
    const std::string keys = PageCount(menu) > 1 ? Tr("Left/Right: turn page   %s", number) : number;
    DrawWords(rt, keys, kHintY, Placed(kScreenLine), Side::kStart, kCyan);
  }
  DrawButtons(rt, ButtonsOf(menu).buttons);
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

// What picking row `row` means.
ChooserChoice RowChoice(const ChooserMenu& menu, int row) {
  ChooserChoice choice = menu.rows[static_cast<std::size_t>(row)].choice;
  choice.row = row;
  return choice;
}

// What a button does outside the screen: nothing for the help, which the chooser shows itself.
std::optional<ChooserChoice> ButtonChoice(ButtonUse use) {
  ChooserChoice choice;
  if (use == kHelpButton) return std::nullopt;
  choice.kind = use == kBrowserButton   ? ChooserChoice::Kind::kBrowse
                : use == kLearnerButton ? ChooserChoice::Kind::kLearner
                                        : ChooserChoice::Kind::kLeave;
  return choice;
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

// What a key of the list picks: the highlighted row for Enter, a row by its number once the
// number is complete; nothing for any other key. `typed` is the number typed so far, which the
// key lengthens or ends.
std::optional<ChooserChoice> KeyChoice(const ChooserMenu& menu, int& selected, int& typed, int key) {
  if (menu.rows.empty()) return std::nullopt;
  if (key == kEnterKey) return RowChoice(menu, selected);
  if (key < '0' || key > '9') {
    typed = 0;
    return std::nullopt;
  }
  const NumberTyped n = TypeDigit(static_cast<int>(menu.rows.size()), typed, key - '0');
  typed = n.complete ? 0 : n.number;
  if (n.number == 0) return std::nullopt;
  selected = n.number - 1;
  if (n.complete) return RowChoice(menu, selected);
  return std::nullopt;
}

// What a lesson's row says: its title as the lesson draws it, without the blanks that centre it
// in its bar, else its name.
std::string LessonLabel(const LessonEntry& lesson) {
  if (lesson.title.empty() || lesson.title == lesson.name) return lesson.name;
  const std::size_t first = lesson.title.find_first_not_of(' ');
  if (first == std::string::npos) return lesson.name;
  const std::size_t last = lesson.title.find_last_not_of(' ');
  return LessonWords(lesson.title.substr(first, last - first + 1));
}

}  // namespace

std::string FolderName(const std::filesystem::path& folder) {
  std::error_code ec;
  // Made absolute first, so that "." gets the name of the working directory.
  std::filesystem::path absolute = std::filesystem::absolute(folder, ec).lexically_normal();
  if (ec) absolute = folder;
  // "demo/" and "demo/." name the folder demo.
  while (absolute.filename().empty() && absolute.has_parent_path() && absolute.parent_path() != absolute)
    absolute = absolute.parent_path();
  const std::string name = absolute.filename().string();
  // The root has no last component, so it is shown as the whole path.
  return name.empty() ? absolute.string() : name;
}

ChooserMenu MenuForFolder(const std::filesystem::path& folder, const std::vector<LessonEntry>& lessons,
                          bool is_course, const std::optional<std::filesystem::path>& demo) {
  ChooserMenu menu;
  menu.course = FolderName(folder);
  for (const LessonEntry& l : lessons) {
    ChooserRow row;
    row.label = LessonLabel(l);
    row.detail = l.name + " " + l.first_kind + " " + l.first_argument;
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
    ChooserRow row;
    row.label = Tr("Open the demo course");
    row.detail = FolderName(*demo);
    row.label_direction = LineDirection::kLanguage;
    row.choice.kind = ChooserChoice::Kind::kFolder;
    row.choice.folder = *demo;
    menu.rows.push_back(std::move(row));
  }
  return menu;
}

void DrawChooser(Runtime& rt, const ChooserMenu& menu, int selected) {
  DrawScreenFrame(rt, menu.course);
  DrawHeading(rt, menu, selected);
  for (std::size_t i = 0; i < menu.notes.size(); ++i) {
    DrawWords(rt, menu.notes[i], kNotesY + kNoteSpacing * static_cast<int>(i), Placed(kScreenLine), Side::kStart,
              kWhite);
  }
  const int rows = static_cast<int>(menu.rows.size());
  const int first = PageOf(selected) * kChooserRowsPerPage;
  for (int row = first; row < std::min(rows, first + kChooserRowsPerPage); ++row) DrawRow(rt, menu, row, row == selected);
  DrawFooter(rt, menu);
  rt.plat.Present();
}

int ChooserRowAt(const ChooserMenu& menu, int selected, int x, int y) {
  if (x < kScreenMargin || x > kScreenRight) return -1;
  const int first = PageOf(selected) * kChooserRowsPerPage;
  const int last = std::min(static_cast<int>(menu.rows.size()), first + kChooserRowsPerPage);
  for (int row = first; row < last; ++row) {
    const int top = RowTop(menu, row);
    if (y >= top && y <= top + kRowBoxHeight) return row;
  }
  return -1;
}

ChooserChoice RunChooser(Runtime& rt, const ChooserMenu& menu) {
  StartOwnScreen(rt);
  const Buttons buttons = ButtonsOf(menu);
  const int rows = static_cast<int>(menu.rows.size());
  int selected = rows > 0 ? std::clamp(menu.selected, 0, rows - 1) : 0;
  DrawChooser(rt, menu, selected);
  ScreenReader reader(rt);
  int typed = 0;
  for (;;) {
    const ScreenInput in = reader.Read();
    int wanted = selected;
    if (in.moved) {
      if (const int row = ChooserRowAt(menu, selected, in.moved->x, in.moved->y); row >= 0) wanted = row;
    }
    int button = -1;
    if (in.pressed) {
      if (const int row = ChooserRowAt(menu, selected, in.pressed->x, in.pressed->y); row >= 0) return RowChoice(menu, row);
      button = ButtonAt(buttons.buttons, *in.pressed);
    }
    for (const int key : in.keys) {
      if (button >= 0) break;
      button = ButtonForKey(buttons.buttons, key);
      if (button >= 0) break;
      if (auto choice = KeyChoice(menu, wanted, typed, key)) return *choice;
      wanted = MovedSelection(menu, wanted, key);
    }
    if (button >= 0) {
      if (auto choice = ButtonChoice(buttons.uses[static_cast<std::size_t>(button)])) return *choice;
      RunHelpScreen(rt);
      typed = 0;
      DrawChooser(rt, menu, wanted);
      selected = wanted;
      continue;
    }
    if (wanted != selected) {
      selected = wanted;
      DrawChooser(rt, menu, selected);
    }
  }
}

}  // namespace slate::shell
