// The chooser: the player's own 320x200 screen of numbered rows, ten a page, that lets the
// learner pick one with the mouse or the keyboard. It lists a course's lessons (the lesson
// chooser) and the places and folders of the course browser.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime_fwd.h"
#include "shell/course_list.h"
#include "shell/screen_words.h"

namespace slate::shell {

// What the learner chose.
struct ChooserChoice {
  enum class Kind {
    kLesson,  // start `lesson`
    kFolder,  // open the course `folder`
    kBrowse,  // open the course browser
    kLook,    // show what the folder `folder` holds (in the browser)
    kType,     // type the path of a folder (in the browser)
    kLearner,  // give the learner's name (the L button)
    kLeave,    // leave the screen (Esc)
  };
  Kind kind = Kind::kLeave;
  std::string lesson;
  std::filesystem::path folder;
  int row = -1;  // the row it was picked on; -1 for a key or a button of the screen
};

// One line of the list and what picking it means. Its label is what the learner knows it by;
// its detail is shown only where the menu shows details (authoring mode's technical column, a
// place's folder); its mark, when it has one, stands at the row's end.
struct ChooserRow {
  std::string label;
  std::string detail;
  ChooserChoice choice;
  std::string mark;
  LineDirection label_direction = LineDirection::kOwn;
};

// Everything the chooser shows.
struct ChooserMenu {
  std::string course;              // the course or the place, in the title bar
  std::string heading;
  std::vector<std::string> notes;  // lines under the heading (a folder without lessons, a typed path refused)
  std::vector<ChooserRow> rows;
  bool details = false;            // the detail column is shown
  bool browser = false;            // the O key and its button open the course browser
  bool back = false;               // Esc goes back to the screen before (else it leaves)
  std::string enter_hint;          // what the keys line says Enter does; empty: "start"
  int selected = 0;                // the row highlighted first
  std::string learner;             // whose progress the marks are (UTF-8): the L button's words; empty: no button
};

inline constexpr int kChooserRowsPerPage = 10;

// The menu for a course folder: its lessons, each by its title (its title bar's text as the
// lesson draws it, else its name); for a folder without any, a note and the demo course when
// `demo` names one. Details (the lesson's name and first entry) are for authoring mode.
ChooserMenu MenuForFolder(const std::filesystem::path& folder, const std::vector<LessonEntry>& lessons,
                          bool is_course, const std::optional<std::filesystem::path>& demo);

// Shows the menu and waits for a choice: a click on a row or its number picks it (rows are
// numbered across the pages; with more than nine, a digit that may begin a longer number waits
// for the next), the up and down arrows move the highlight, the left and right ones turn the
// page (the one pointing the way the language reads to the next), Enter picks the highlighted
// row, O (with `browser`) asks for the course browser, L (with a `learner`) for the learner's
// name, F1 or ? shows the help and comes back, Esc leaves. Each of the keys at the foot of the
// screen has its button too.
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
