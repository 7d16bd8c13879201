// The window backend as a desktop program: a drag released away from its press drops the
// picture, a folder dropped on the window opens it, F12 saves into the pictures folder, and the
// title says so. SDL's dummy drivers stand in for the display.
#include <gtest/gtest.h>

#if SLATE_HAVE_SDL

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/files/course_folder.h"
#include "platform/sdl/sdl_window.h"
#include "sdl_dummy_window.h"
#include "support/rig.h"
#include "support/zip_builder.h"

namespace slate::platform::sdl {
namespace {

namespace fs = std::filesystem;

using Window = DummyWindow;

// Press at (50, 50), release at (x, y); the reads that follow, as (buttons, x, y).
std::vector<std::tuple<int, int, int>> PressAndRelease(Window& w, int x, int y, bool dragging, int reads = 3) {
  w.PushMouse(SDL_MOUSEBUTTONDOWN, 50, 50);
  w.PushMouse(SDL_MOUSEBUTTONUP, x, y);
  w.plat->SetDragging(dragging);
  std::vector<std::tuple<int, int, int>> out;
  for (int i = 0; i < reads; ++i) {
    const MouseState m = w.Read();
    out.emplace_back(m.buttons, m.x / 2, m.y);
  }
  return out;
}

TEST(SdlDesktopTest, AReleaseFarFromThePressDropsTheDraggedPictureAsAPressThere) {
  Window w;
  ASSERT_TRUE(w.plat);
  const auto reads = PressAndRelease(w, 80, 60, true);
  EXPECT_EQ(reads[0], std::make_tuple(1, 50, 50));  // the press picks the source
  EXPECT_EQ(std::get<0>(reads[1]), 0);
  EXPECT_EQ(reads[2], std::make_tuple(1, 80, 60));  // the release drops it
}

TEST(SdlDesktopTest, AReleaseNearThePressOrWithoutADragIsNoPress) {
  struct Case {
    int x, y;
    bool dragging;
  };
  for (const Case& c : {Case{53, 53, true}, Case{47, 50, true}, Case{80, 60, false}}) {
    Window w;
    ASSERT_TRUE(w.plat);
    const auto reads = PressAndRelease(w, c.x, c.y, c.dragging);
    EXPECT_EQ(reads[0], std::make_tuple(1, 50, 50));
    EXPECT_EQ(std::get<0>(reads[2]), 0) << c.x << "," << c.y << (c.dragging ? " dragging" : "");
  }
  // Four pixels away in one direction is far enough.
  Window w;
  EXPECT_EQ(PressAndRelease(w, 54, 50, true)[2], std::make_tuple(1, 54, 50));
}

TEST(SdlDesktopTest, ADropIsRecordedAsTheClickItBecame) {
  testing::TempDir dir;
  WindowOptions options;
  options.record_path = (dir.Path() / "session.script").string();
  Window w(options);
  ASSERT_TRUE(w.plat);
  PressAndRelease(w, 90, 70, true);
  ASSERT_GE(w.plat->Recorded().size(), 2u);
  const ScriptEvent& drop = w.plat->Recorded().back();
  EXPECT_EQ(drop.kind, ScriptEvent::Kind::kClick);
  EXPECT_EQ(drop.x, 90);
  EXPECT_EQ(drop.y, 70);
}

TEST(SdlDesktopTest, ACourseFolderDroppedOnTheWindowIsOpened) {
  testing::TempDir course;
  course.Write("qkexp.def", "");
  course.Write("LESSON.DEF", "");
  for (const fs::path& dropped : {course.Path(), course.Path() / "LESSON.DEF"}) {
    Window w;
    ASSERT_TRUE(w.plat);
    w.PushDrop(dropped.string());
    try {
      w.Read();
      ADD_FAILURE() << dropped << " was not opened";
    } catch (const OpenCourse& open) {
      EXPECT_EQ(open.folder, course.Path());
    }
  }
}

TEST(SdlDesktopTest, ACourseFileDroppedOnTheWindowIsOpenedAndABrokenOneIsRefusedInTheTitle) {
  testing::TempDir files;
  files.Write("course.slate", testing::BuildZip({testing::TextEntry("c/QKEXP.DEF", "")}));
  files.Write("broken.zip", "PK not really");
  {
    Window w;
    ASSERT_TRUE(w.plat);
    w.PushDrop((files.Path() / "course.slate").string());
    try {
      w.Read();
      ADD_FAILURE() << "the course file was not opened";
    } catch (const OpenCourse& open) {
      EXPECT_EQ(open.folder, files.Path() / "course.slate");
    }
  }
  Window w;
  ASSERT_TRUE(w.plat);
  w.PushDrop((files.Path() / "broken.zip").string());
  EXPECT_NO_THROW(w.Read());
  EXPECT_NE(w.Title().find("broken.zip: is not a zip archive"), std::string::npos) << w.Title();
}

TEST(SdlDesktopTest, AFolderThatIsNoCourseIsRefusedInTheTitle) {
  testing::TempDir other;
  Window w;
  ASSERT_TRUE(w.plat);
  w.plat->SetTitle("alef - L1.DEF");
  w.PushDrop(other.Path().string());
  EXPECT_NO_THROW(w.Read());
  EXPECT_NE(w.Title().find("not a course folder"), std::string::npos) << w.Title();
}

TEST(SdlDesktopTest, TheTitleNamesTheCourseAndLessonAndSaysWhenMuted) {
  WindowOptions options;
  options.mute = true;
  Window w(options);
  ASSERT_TRUE(w.plat);
  w.plat->SetTitle("alef - L1.DEF");
  EXPECT_EQ(w.Title(), "Slate - alef - L1.DEF (muted)");
}

// The pictures folder named by user-dirs.dirs under a config home of the test's own.
struct PicturesHome {
  PicturesHome() {
    home.Write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    fs::create_directory(home.Path() / "Pictures");
    old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.Path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
  }
  ~PicturesHome() { setenv("HOME", old_home.c_str(), 1); }
  testing::TempDir home;
  std::string old_home;
};

TEST(SdlDesktopTest, F12SavesIntoThePicturesFolderAndTheTitleSaysWhere) {
  PicturesHome pictures;
  Window w;
  ASSERT_TRUE(w.plat);
  w.PushKey(SDLK_F12);
  w.Read();
  std::vector<fs::path> saved;
  for (const auto& entry : fs::directory_iterator(pictures.home.Path() / "Pictures")) saved.push_back(entry.path());
  ASSERT_EQ(saved.size(), 1u);  // no temporary file is left beside it
  EXPECT_EQ(saved[0].extension(), ".png");
  EXPECT_EQ(saved[0].filename().string().rfind("slate-", 0), 0u);
  EXPECT_GT(fs::file_size(saved[0]), 0u);
  EXPECT_NE(w.Title().find("screen saved to " + saved[0].string()), std::string::npos) << w.Title();
}

// /proc takes no new files, not even from root.
TEST(SdlDesktopTest, F12IntoAFolderThatCannotBeWrittenSaysSoInTheTitle) {
  PicturesHome pictures;
  pictures.home.Write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/proc\"\n");
  Window w;
  ASSERT_TRUE(w.plat);
  w.PushKey(SDLK_F12);
  w.Read();
  EXPECT_NE(w.Title().find("cannot save the screen in /proc"), std::string::npos) << w.Title();
}

}  // namespace
}  // namespace slate::platform::sdl

#endif
