// The course browser: menus of places and folders shown by the chooser, and the typed path.
#include "shell/course_browser.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "lang/system_error.h"
#include "lang/words.h"
#include "platform/files/course_folder.h"
#include "platform/files/say.h"
#include "shell/course_list.h"
#include "shell/path_entry.h"
#include "shell/screen_words.h"

namespace slate::shell {

using lang::Tr;
using lang::TrN;

namespace {

namespace fs = std::filesystem;

// A place's folder in the detail column, and a folder's path in the heading, keep their end.
constexpr std::size_t kDetailChars = 18;
constexpr std::size_t kHeadingChars = 36;

// The path cut to its last `max_chars` characters behind "...", read from the left.
std::string ShortPath(const fs::path& path, std::size_t max_chars) {
  std::string text = path.string();
  // A limit of 3 or less would leave no room behind the dots, so the path then stays whole. With a
  // limit of 18, a path of 30 characters keeps its last 15, and the dots bring it to 18.
  if (CharacterCount(text) > max_chars && max_chars > 3) {
    std::string tail;
    std::size_t taken = 0;
    // Walks back byte by byte and counts a character only at a byte that is no UTF-8 continuation
    // byte (10xxxxxx), which is the character's first. The loop so stops with a whole character at
    // the front of `tail`, not with part of one.
    for (std::size_t i = text.size(); i-- > 0 && taken < max_chars - 3;) {
      tail.insert(tail.begin(), text[i]);
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++taken;
    }
    text = "..." + tail;
  }
  return PathWords(text);
}

ChooserRow Row(std::string label, std::string detail, ChooserChoice::Kind kind, fs::path folder,
               LineDirection direction) {
  ChooserRow row;
  row.label = std::move(label);
  row.detail = std::move(detail);
  row.choice.kind = kind;
  row.choice.folder = std::move(folder);
  row.label_direction = direction;
  return row;
}

// What a folder holds that the browser shows: the courses and the other folders, by name.
struct FolderContents {
  std::vector<fs::path> courses;
  std::vector<fs::path> folders;
  std::size_t left_out = 0;
  std::optional<std::string> problem;
};

// A folder that cannot be opened comes back with `problem` set and both lists empty. A failure
// later in the walk ends it with what was gathered so far and leaves `problem` unset.
FolderContents ReadFolder(const fs::path& folder) {
  FolderContents contents;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    contents.problem = lang::SystemErrorText(ec.value());
    return contents;
  }
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    // An error code of its own, so that an entry whose type cannot be read counts as no directory
    // and the walk's `ec` stays untouched.
    std::error_code type_ec;
    const bool directory = it->is_directory(type_ec);
    const bool course = platform::IsCourseFolder(it->path());
    if (!course && !directory) continue;
    // Courses and folders share the limit: of 503 entries that qualify, 500 are kept and
    // `left_out` ends at 3.
    if (contents.courses.size() + contents.folders.size() >= kMaxFolderRows) {
      ++contents.left_out;
      continue;
    }
    (course ? contents.courses : contents.folders).push_back(it->path());
  }
  const auto by_name = [](const fs::path& a, const fs::path& b) {
    return BeforeByName(a.filename().string(), b.filename().string());
  };
  // The directory iterator gives its entries in no set order.
  std::sort(contents.courses.begin(), contents.courses.end(), by_name);
  std::sort(contents.folders.begin(), contents.folders.end(), by_name);
  return contents;
}

// The browser's menus have the same keys: Enter opens.
ChooserMenu BrowserMenu(std::string place, std::string heading) {
  ChooserMenu menu;
  menu.course = std::move(place);
  menu.heading = std::move(heading);
  menu.enter_hint = Tr("Up/Down: choose   Enter: open");
  menu.back = true;
  return menu;
}

}  // namespace

ChooserMenu PlacesMenu(const Places& places) {
  ChooserMenu menu = BrowserMenu(Tr("Open a course"), Tr("Courses and places"));
  menu.details = true;
  using Kind = ChooserChoice::Kind;
  if (places.demo) {
    menu.rows.push_back(Row(Tr("The demo course"), ShortPath(*places.demo, kDetailChars), Kind::kFolder, *places.demo,
                            LineDirection::kLanguage));
  }
  for (const fs::path& course : places.recent) {
    // Holds only for the first recent course, when the rows are the demo alone or none: `selected`
    // becomes 1 with a demo and 0 without. A new row put above the recent courses must be counted
    // here too.
    if (menu.rows.size() == (places.demo ? 1u : 0u)) menu.selected = static_cast<int>(menu.rows.size());
    menu.rows.push_back(Row(FolderName(course), ShortPath(course.parent_path(), kDetailChars), Kind::kFolder, course,
                            LineDirection::kOwn));
  }
  if (places.home) {
    menu.rows.push_back(Row(Tr("Home folder"), ShortPath(*places.home, kDetailChars), Kind::kLook, *places.home,
                            LineDirection::kLanguage));
  }
  for (const fs::path& medium : places.media) {
    menu.rows.push_back(Row(FolderName(medium), ShortPath(medium, kDetailChars), Kind::kLook, medium, LineDirection::kOwn));
  }
  menu.rows.push_back(Row(Tr("Type a folder's path"), "", Kind::kType, {}, LineDirection::kLanguage));
  return menu;
}

ChooserMenu FolderMenu(const fs::path& folder) {
  ChooserMenu menu = BrowserMenu(FolderName(folder), ShortPath(folder, kHeadingChars));
  using Kind = ChooserChoice::Kind;
  const fs::path parent = folder.parent_path();
  // The root is its own parent, and a bare relative name has an empty one; neither gets a row up.
  if (!parent.empty() && parent != folder) {
    menu.rows.push_back(Row(Tr("Up to %s", FolderName(parent)), "", Kind::kLook, parent, LineDirection::kLanguage));
  }
  const FolderContents contents = ReadFolder(folder);
  // The row up, where there is one, is already in the menu, so an unreadable folder still offers a
  // way out.
  if (contents.problem) menu.notes.push_back(Tr("This folder cannot be read: %s", *contents.problem));
  for (const fs::path& course : contents.courses) {
    ChooserRow row = Row(course.filename().string(), "", Kind::kFolder, course, LineDirection::kOwn);
    row.mark = Tr("course");
    menu.rows.push_back(std::move(row));
  }
  for (const fs::path& inner : contents.folders) {
    menu.rows.push_back(Row(inner.filename().string(), "", Kind::kLook, inner, LineDirection::kOwn));
  }
  if (contents.left_out > 0) {
    menu.notes.push_back(TrN("%d more folder is not shown.", "%d more folders are not shown.", contents.left_out));
  }
  // An unreadable folder has empty lists too, and must not be called empty as well.
  if (!contents.problem && contents.courses.empty() && contents.folders.empty()) {
    menu.notes.push_back(Tr("There is no course and no folder here."));
  }
  // The first course is what the learner came for; else the first folder in.
  if (menu.rows.size() > 1 && !parent.empty()) menu.selected = 1;
  return menu;
}

std::optional<fs::path> BrowseForCourse(Runtime& rt, const Places& places, const std::string& note, bool back) {
  std::optional<fs::path> shown;  // the folder shown; nothing: the places
  std::string said = note;
  for (;;) {
    // Built anew on each turn, so a folder's rows come from the disk as it is now.
    ChooserMenu menu = shown ? FolderMenu(*shown) : PlacesMenu(places);
    if (!said.empty()) menu.notes.insert(menu.notes.begin(), said);
    if (!shown) menu.back = back;
    const ChooserChoice choice = RunChooser(rt, menu);
    said.clear();
    switch (choice.kind) {
      case ChooserChoice::Kind::kFolder:
        return choice.folder;
      case ChooserChoice::Kind::kLook:
        shown = choice.folder;
        break;
      case ChooserChoice::Kind::kType: {
        const auto typed = TypePath(rt, "");
        // Leaves the switch but not the loop: the same menu comes up again.
        if (!typed) break;
        const fs::path folder = TypedFolder(*typed, std::string(platform::EnvironmentValue("HOME")));
        std::error_code ec;
        // Asked before the plain directory test, because a course folder is opened at once and not
        // shown as one to look into.
        if (platform::IsCourseFolder(folder)) return folder;
        if (fs::is_directory(folder, ec)) {
          shown = folder;
        } else {
          // `shown` is left alone, so the next turn says this over the menu the learner typed
          // from.
          said = Tr("There is no folder %s", PathWords(*typed));
        }
        break;
      }
      case ChooserChoice::Kind::kLeave:
        // Leaving a folder, however deep, goes straight to the places; leaving the places ends the
        // browser.
        if (!shown) return std::nullopt;
        shown.reset();
        break;
      // The rows made in this browser carry only kFolder, kLook and kType; these kinds would just
      // show the menu again.
      case ChooserChoice::Kind::kLesson:
      case ChooserChoice::Kind::kBrowse:
      case ChooserChoice::Kind::kLearner:
        break;
    }
  }
}

}  // namespace slate::shell
