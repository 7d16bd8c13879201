// Course directory look-up: letter case, separators and containment.
#include <gtest/gtest.h>

#include "platform/course_dir.h"
#include "support/rig.h"

namespace slate::platform {
namespace {

TEST(CourseDirTest, FindsFilesWithoutRegardToLetterCase) {
  testing::TempDir d;
  // The stored name mixes cases and neither look-up below spells it exactly, so an exact match
  // cannot pass.
  d.Write("Lesson1.DEF", "x");
  CourseDir dir(d.Path());
  EXPECT_TRUE(dir.Exists("LESSON1.def"));
  EXPECT_TRUE(dir.Exists("lesson1.DEF"));
  EXPECT_FALSE(dir.Exists("LESSON2.DEF"));
}

TEST(CourseDirTest, ReadsBackslashAsDirectorySeparator) {
  testing::TempDir d;
  d.Write("pics/Open.scr", "abc");
  CourseDir dir(d.Path());
  // Folder and file name both differ in case from the disk, so each part of the path has to be
  // matched that way, not just the last.
  auto bytes = dir.Read("PICS\\OPEN.SCR");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->size(), 3u);
}

TEST(CourseDirTest, RefusesAbsoluteNamesAndClimbingOut) {
  testing::TempDir outer;
  // This file really exists next to the course folder, so the climbing names are refused for
  // leaving it, not for naming nothing.
  outer.Write("secret.txt", "s");
  outer.Write("course/a.def", "a");
  CourseDir dir(outer.Path() / "course");
  for (const char* name : {"../secret.txt", "..\\secret.txt", "/etc/passwd", "C:\\x.def", "sub/../../secret.txt"}) {
    EXPECT_FALSE(dir.Exists(name)) << name;
    EXPECT_FALSE(dir.Read(name).has_value()) << name;
  }
  // Shows that the directory does answer for a file inside it.
  EXPECT_TRUE(dir.Exists("a.def"));
}

TEST(CourseDirTest, DirectoriesAreNotFiles) {
  testing::TempDir d;
  d.Write("sub/x", "1");
  CourseDir dir(d.Path());
  EXPECT_FALSE(dir.Read("sub").has_value());
}

}  // namespace
}  // namespace slate::platform
