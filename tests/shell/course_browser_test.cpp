// The course browser: its places and folder menus, and scripts that find a course through it
// (the demo, a recent course, a folder's course, a typed path) or leave it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "lang/words.h"
#include "platform/files/exit.h"
#include "shell/chooser_font.h"
#include "shell/course_browser.h"
#include "shell/own_screen.h"
#include "shell/path_entry.h"
#include "shell/places.h"
#include "support/golden.h"
#include "support/zip_builder.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

namespace fs = std::filesystem;
using testing::Rig;
using testing::TempDir;

// A folder of courses: alef and bet are courses, notes is not, .hidden is left out, and a file
// is no folder.
struct CourseTree {
  CourseTree() {
    dir.Write("courses/alef/QKEXP.DEF", "");
    dir.Write("courses/Bet/qkexp.def", "");
    dir.Write("courses/notes/readme.txt", "");
    dir.Write("courses/.hidden/QKEXP.DEF", "");
    dir.Write("courses/file.txt", "");
  }
  fs::path Courses() const { return dir.Path() / "courses"; }
  TempDir dir;
};

std::vector<std::string> Labels(const ChooserMenu& menu) {
  std::vector<std::string> labels;
  for (const ChooserRow& row : menu.rows) labels.push_back(row.label);
  return labels;
}

// The script lines that type `text`, a key a character (the blank by its name).
std::string Typed(const std::string& text) {
  std::string script;
  for (const char c : text) script += c == ' ' ? std::string("key SPACE\n") : std::string("key ") + c + "\n";
  return script;
}

TEST(CourseBrowserTest, AFolderShowsTheWayUpThenItsCoursesThenItsFolders) {
  CourseTree tree;
  const ChooserMenu menu = FolderMenu(tree.Courses());
  EXPECT_EQ(Labels(menu), (std::vector<std::string>{"Up to " + tree.dir.Path().filename().string(), "alef", "Bet", "notes"}));
  EXPECT_EQ(menu.rows[0].choice.kind, ChooserChoice::Kind::kLook);
  EXPECT_EQ(menu.rows[0].choice.folder, tree.dir.Path());
  EXPECT_EQ(menu.rows[1].choice.kind, ChooserChoice::Kind::kFolder);
  EXPECT_EQ(menu.rows[1].mark, "course");
  EXPECT_EQ(menu.rows[3].choice.kind, ChooserChoice::Kind::kLook);
  EXPECT_TRUE(menu.rows[3].mark.empty());
  EXPECT_EQ(menu.selected, 1);  // the first course
  EXPECT_TRUE(menu.notes.empty());
}

// A course file (a folder's course packed in a zip) is a course beside the folders; an archive
// that holds no course, and any other file, is not listed.
TEST(CourseBrowserTest, ACourseFileIsListedAndOpenedAsACourse) {
  CourseTree tree;
  tree.dir.Write("courses/gimel.slate", testing::BuildZip({testing::TextEntry("QKEXP.DEF", "")}));
  tree.dir.Write("courses/photos.zip", testing::BuildZip({testing::TextEntry("a.txt", "")}));
  const ChooserMenu menu = FolderMenu(tree.Courses());
  EXPECT_EQ(Labels(menu), (std::vector<std::string>{"Up to " + tree.dir.Path().filename().string(), "alef", "Bet",
                                                    "gimel.slate", "notes"}));
  EXPECT_EQ(menu.rows[3].choice.kind, ChooserChoice::Kind::kFolder);
  EXPECT_EQ(menu.rows[3].mark, "course");
  Places places;
  places.home = tree.dir.Path();
  Rig rig("key 1\nkey 2\nkey 4\n");  // home, its courses, the course file
  EXPECT_EQ(BrowseForCourse(rig.rt, places, "", false), tree.Courses() / "gimel.slate");
}

TEST(CourseBrowserTest, AFolderThatCannotBeReadOrHoldsNothingSaysSo) {
  TempDir dir;
  fs::create_directory(dir.Path() / "empty");
  const ChooserMenu empty = FolderMenu(dir.Path() / "empty");
  ASSERT_EQ(empty.notes.size(), 1u);
  EXPECT_EQ(empty.notes[0], "There is no course and no folder here.");
  const ChooserMenu gone = FolderMenu(dir.Path() / "gone");
  ASSERT_EQ(gone.notes.size(), 1u);
  EXPECT_EQ(gone.notes[0].rfind("This folder cannot be read: ", 0), 0u) << gone.notes[0];
  ASSERT_EQ(gone.rows.size(), 1u);  // the way up is still there
  const ChooserMenu root = FolderMenu("/");
  EXPECT_TRUE(root.rows.empty() || root.rows[0].label.rfind("Up to", 0) != 0);
}

TEST(CourseBrowserTest, AHugeFolderShowsItsFirstFoldersAndSaysHowManyAreLeft) {
  TempDir dir;
  for (std::size_t i = 0; i < kMaxFolderRows + 3; ++i) fs::create_directory(dir.Path() / ("f" + std::to_string(i)));
  const ChooserMenu menu = FolderMenu(dir.Path());
  EXPECT_EQ(menu.rows.size(), kMaxFolderRows + 1);  // and the way up
  ASSERT_EQ(menu.notes.size(), 1u);
  EXPECT_EQ(menu.notes[0], "3 more folders are not shown.");
}

TEST(CourseBrowserTest, ThePlacesComeInTheirOrderWithTheCourseOpenedLastHighlighted) {
  Places places;
  places.demo = "/usr/share/slate/demo";
  places.recent = {"/courses/alef", "/courses/bet"};
  places.home = "/home/u";
  places.media = {"/media/u/STICK"};
  const ChooserMenu menu = PlacesMenu(places);
  EXPECT_EQ(Labels(menu), (std::vector<std::string>{"The demo course", "alef", "bet", "Home folder", "STICK",
                                                    "Type a folder's path"}));
  EXPECT_EQ(menu.selected, 1);
  EXPECT_TRUE(menu.details);
  EXPECT_EQ(menu.rows[5].choice.kind, ChooserChoice::Kind::kType);
  // A first run: the demo first and highlighted.
  Places first;
  first.demo = places.demo;
  EXPECT_EQ(PlacesMenu(first).selected, 0);
  EXPECT_EQ(PlacesMenu(Places{}).rows.size(), 1u);  // nowhere to go but a typed path
}

// The browser's places over `tree`: the demo course, a recent course, the tree as home.
Places TreePlaces(const CourseTree& tree, const fs::path& demo) {
  Places places;
  places.demo = demo;
  places.recent = {tree.Courses() / "Bet"};
  places.home = tree.dir.Path();
  return places;
}

std::optional<fs::path> Browsed(const std::string& script, const Places& places) {
  Rig rig(script);
  return BrowseForCourse(rig.rt, places, "", false);
}

TEST(CourseBrowserTest, AScriptOpensACourseThroughTheBrowser) {
  CourseTree tree;
  TempDir installed;
  installed.Write("demo/QKEXP.DEF", "");
  const fs::path demo = installed.Path() / "demo";
  const Places places = TreePlaces(tree, demo);
  struct Case {
    const char* how;
    std::string script;
    fs::path opened;
  };
  const Case cases[] = {
      {"the demo by its number", "key 1\n", demo},
      {"the recent course, highlighted", "key ENTER\n", tree.Courses() / "Bet"},
      {"home, its folder of courses, its first course", "key 3\nkey 2\nkey ENTER\n", tree.Courses() / "alef"},
      {"a click on the demo's row", "click 100 35\n", demo},
      {"into a folder without courses and up again", "key 3\nkey 2\nkey 4\nkey 1\nkey 2\n", tree.Courses() / "alef"},
      {"a typed path of a course", "key 4\n" + Typed((tree.Courses() / "alef").string()) + "key ENTER\n",
       tree.Courses() / "alef"},
      {"a typed path of a folder, then a course in it", "key 4\n" + Typed(tree.Courses().string()) + "key ENTER\nkey 3\n",
       tree.Courses() / "Bet"},
      {"Esc in a folder goes back to the places", "key 3\nkey ESC\nkey 1\n", demo},
  };
  for (const Case& c : cases) {
    const auto opened = Browsed(c.script, places);
    ASSERT_TRUE(opened.has_value()) << c.how;
    EXPECT_EQ(fs::weakly_canonical(*opened), fs::weakly_canonical(c.opened)) << c.how;
  }
}

TEST(CourseBrowserTest, ATypedPathTakesBlanksAndIsMendedWithBackspace) {
  TempDir dir;
  dir.Write("my courses/alef/QKEXP.DEF", "");
  const std::string path = (dir.Path() / "my courses" / "alef").string();
  // Places: only the typed path. A wrong last letter, taken off again.
  const auto opened = Browsed("key 1\n" + Typed(path + "x") + "key BACKSPACE\nkey ENTER\n", Places{});
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(*opened, dir.Path() / "my courses" / "alef");
}

TEST(CourseBrowserTest, EscOnThePlacesLeavesAndATypedPathThatNamesNothingIsSaid) {
  CourseTree tree;
  const Places places = TreePlaces(tree, tree.dir.Path() / "demo");
  EXPECT_FALSE(Browsed("key ESC\n", places).has_value());
  EXPECT_FALSE(Browsed("key 4\nkey ESC\nkey ESC\n", places).has_value());  // the typed path, given up
  // The places come back (with a note), and Esc then leaves.
  EXPECT_FALSE(Browsed("key 4\n" + Typed("/no/such/folder") + "key ENTER\nkey ESC\n", places).has_value());
}

TEST(CourseBrowserTest, TypingAddsPrintableCharactersAndBackspaceTakesTheLastOff) {
  struct Case {
    std::string before;
    int key;
    std::string after;
  };
  const Case cases[] = {
      {"/ho", 'm', "/hom"},  {"/home", ' ', "/home "}, {"/home", kBackspaceKey, "/hom"}, {"", kBackspaceKey, ""},
      {"/a", 13, "/a"},      {"/a", kF1Key, "/a"},      {"/a", 0x85, "/a"},  // Enter, F1 and other bytes type nothing
      {std::string(kMaxTypedPath, 'a'), 'b', std::string(kMaxTypedPath, 'a')},
  };
  for (const Case& c : cases) EXPECT_EQ(TypedText(c.before, c.key), c.after) << c.before.substr(0, 10) << " " << c.key;
}

TEST(CourseBrowserTest, ATypedPathIsTakenFromHomeOrTheCurrentDirectory) {
  EXPECT_EQ(TypedFolder("~", "/home/u"), fs::path("/home/u"));
  EXPECT_EQ(TypedFolder("~/courses/../c", "/home/u"), fs::path("/home/u/c"));
  EXPECT_EQ(TypedFolder("/media/u/STICK/", "/home/u"), fs::path("/media/u/STICK/"));
  EXPECT_EQ(TypedFolder("alef", "/home/u"), (fs::current_path() / "alef").lexically_normal());
  EXPECT_EQ(TypedFolder("~other/x", "/home/u"), (fs::current_path() / "~other/x").lexically_normal());
}

TEST(CourseBrowserTest, MountedMediaAreTheFoldersUnderTheUsersMountPoints) {
  EXPECT_EQ(MediaRoots("dana"), (std::vector<fs::path>{"/media/dana", "/run/media/dana"}));
  EXPECT_TRUE(MediaRoots("").empty());
  EXPECT_TRUE(MediaRoots("../etc").empty());
  TempDir dir;
  dir.Write("media/dana/STICK/x", "");
  dir.Write("run/dana/DISC/x", "");
  dir.Write("media/dana/a-file", "");
  EXPECT_EQ(MediaFolders({dir.Path() / "media/dana", dir.Path() / "run/dana", dir.Path() / "none"}),
            (std::vector<fs::path>{dir.Path() / "media/dana/STICK", dir.Path() / "run/dana/DISC"}));
}

// The browser's first screen as a learner with a history sees it, in each language.
TEST(CourseBrowserTest, ThePlacesAreDrawnInEachLanguage) {
  for (const auto& [language, golden] : {std::pair{lang::Language::kEnglish, "browser-english"},
                                         std::pair{lang::Language::kHebrew, "browser-hebrew"}}) {
    lang::UseLanguage(language);
    Places places;
    places.demo = "/usr/share/slate/demo";
    places.recent = {"/home/dana/courses/alef-bet", "/media/dana/STICK/\xD7\xA9\xD7\x99\xD7\xA2\xD7\x95\xD7\xA8 2"};
    places.home = "/home/dana";
    places.media = {"/media/dana/STICK"};
    const ChooserMenu menu = PlacesMenu(places);
    Rig rig;
    gfx::UseSmallFont(rig.rt, kChooserFont);
    DrawChooser(rig.rt, menu, menu.selected);
    lang::UseLanguage(lang::Language::kEnglish);
    testing::ExpectScreenMatches(rig.plat.DisplayMemory(), rig.plat.BackgroundColour(), "screens", golden);
  }
}

}  // namespace
}  // namespace slate::shell
