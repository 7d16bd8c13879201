// The lesson chooser: the player's own 320x200 screen that lists a course folder's lessons and
// lets the learner start one, with the mouse or the keyboard.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime_fwd.h"
#include "shell/course_list.h"

namespace slate::shell {

// What the learner chose.
struct ChooserChoice {
  enum class Kind { kLesson, kFolder, kLeave };
  Kind kind = Kind::kLeave;
  std::string lesson;            // kLesson: the lesson name for the command line
  std::filesystem::path folder;  // kFolder: another course folder to open
};

// One line of the list and what picking it means.
struct ChooserRow {
  std::string label;
  std::string detail;
  ChooserChoice choice;
};

// Everything the chooser shows.
struct ChooserMenu {
  std::string course;              // the folder's name, in the title bar
  std::string heading;
  std::vector<std::string> notes;  // lines under the heading, for a folder without lessons
  std::vector<ChooserRow> rows;
};

inline constexpr int kChooserRowsPerPage = 10;

// The menu for a folder: its lessons; for a folder without any, a note and the demo course
// when `demo` names one.
ChooserMenu MenuForFolder(const std::filesystem::path& folder, const std::vector<LessonEntry>& lessons,
                          bool is_course, const std::optional<std::filesystem::path>& demo);

// Shows the menu and waits for a choice: a click on a row or its number picks it (rows are
// numbered across the pages; with more than nine, a digit that may begin a longer number waits
// for the next), the up and down arrows move the highlight, the left and right ones turn the
// page (the one pointing the way the language reads to the next), Enter picks the highlighted
// row, Esc leaves.
ChooserChoice RunChooser(Runtime& rt, const ChooserMenu& menu);

// A number typed so far: the row it names (1 up, 0 for none), and whether it is complete.
struct NumberTyped {
  int number = 0;
  bool complete = false;
};
// The number that `digit` makes after `typed` (0 for none) in a list of `rows`: the longer number
// when it names a row, else the digit alone when it does, else none; complete when no further
// digit can lengthen it into a row.
NumberTyped TypeDigit(int rows, int typed, int digit);

// Draws the menu with row `selected` highlighted (its page is the one shown).
void DrawChooser(Runtime& rt, const ChooserMenu& menu, int selected);

// The row whose box holds the screen point on the page of row `selected`, or -1.
int ChooserRowAt(const ChooserMenu& menu, int selected, int x, int y);

// The name of a course folder as a person knows it: its last path component.
std::string FolderName(const std::filesystem::path& folder);

}  // namespace slate::shell
