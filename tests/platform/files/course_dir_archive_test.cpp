// The course directory of a course file: the same look-up rules as a folder's, over the
// archive's listing, and nothing ever written.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/files/course_dir.h"
#include "platform/files/course_folder.h"
#include "support/rig.h"
#include "support/zip_builder.h"

namespace slate::platform {
namespace {

using testing::BuildZip;
using testing::TempDir;
using testing::TextEntry;

// No file called course.zip exists on disk: the name only serves for resolved paths and messages,
// and every byte comes from the archive in memory. A refused archive fails the check and leaves a
// directory without files.
CourseDir ArchiveDir(const std::vector<testing::ZipEntry>& entries) {
  ArchiveRead read = ReadArchive(BuildZip(entries));
  EXPECT_TRUE(read.archive) << read.problem;
  return CourseDir("course.zip", std::make_shared<const Archive>(read.archive.value_or(Archive{})));
}

std::string Text(const std::optional<std::vector<std::uint8_t>>& bytes) {
  // A missing file becomes "(none)", so it differs from an empty one and a failed look-up prints a
  // plain mismatch instead of reading an empty optional.
  return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
}

TEST(CourseDirArchiveTest, FindsFilesAndFoldersWithoutRegardToLetterCase) {
  const CourseDir dir = ArchiveDir(
      {TextEntry("C/QKEXP.DEF", "shared"), TextEntry("C/Art/Sea.SCR", "sea"), TextEntry("C/lesson.def", "lesson")});
  EXPECT_TRUE(dir.IsCourseFile());
  EXPECT_EQ(Text(dir.Read("qkexp.def")), "shared");
  EXPECT_EQ(Text(dir.Read("ART\\SEA.SCR")), "sea");
  // The path is worked out by name alone: the dot is dropped and x/.. cancels out, though the
  // archive has no folder x, which leaves art/sea.scr.
  EXPECT_EQ(Text(dir.Read("art/./x/../sea.scr")), "sea");
  EXPECT_EQ(Text(dir.Read("LESSON.DEF")), "lesson");
  // Resolve gives the archive's own spelling, not the one asked for, and leaves out the course
  // folder C/.
  EXPECT_EQ(dir.Resolve("art/sea.scr"), std::filesystem::path("course.zip/Art/Sea.SCR"));
  EXPECT_FALSE(dir.Exists("Art"));
  EXPECT_FALSE(dir.Exists("Art/"));
  EXPECT_FALSE(dir.Exists("QKEXP.DEF/x"));
  // Climbing out is refused even when the path would lead straight back to a file of the course.
  EXPECT_FALSE(dir.Exists("../C/QKEXP.DEF"));
  EXPECT_FALSE(dir.Exists("/C/QKEXP.DEF"));
  EXPECT_FALSE(dir.Exists("C:QKEXP.DEF"));
  EXPECT_FALSE(dir.Exists("missing.scr"));
}

TEST(CourseDirArchiveTest, PrefersTheExactNameAndOtherwiseTheFirstInByteOrder) {
  const CourseDir dir = ArchiveDir({TextEntry("QKEXP.DEF", "x"), TextEntry("a.scr", "lower"),
                                    TextEntry("A.SCR", "upper"), TextEntry("A.scr", "mixed")});
  EXPECT_EQ(Text(dir.Read("a.scr")), "lower");
  EXPECT_EQ(Text(dir.Read("A.scr")), "mixed");
  // No entry has this exact spelling, so byte order decides. Capitals come before small letters,
  // which gives A.SCR, A.scr, a.scr, and the first is taken.
  EXPECT_EQ(Text(dir.Read("a.SCR")), "upper");
}

TEST(CourseDirArchiveTest, ListsTheFilesOfItsTopFolderOnly) {
  const CourseDir dir =
      ArchiveDir({TextEntry("C/QKEXP.DEF", "x"), TextEntry("C/B.DEF", "b"), TextEntry("C/SUB/C.DEF", "c")});
  // SUB/C.DEF can be read by its path but is not listed, and the names come without the course
  // folder C/.
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"B.DEF", "QKEXP.DEF"}));
}

TEST(CourseDirArchiveTest, CreatesNothing) {
  TempDir work;
  const CourseDir dir = ArchiveDir({TextEntry("QKEXP.DEF", "x")});
  const WriteResult made = dir.CreateEmpty("5x5.fon");
  // The refusal is told as a target that may not be written, not as an I/O error, and the reason
  // names the archive.
  EXPECT_EQ(made.failure, WriteFailure::kRefusedTarget);
  EXPECT_EQ(made.reason, "course.zip is a course file, which is read only");
  EXPECT_FALSE(dir.Exists("5x5.fon"));
}

TEST(CourseDirArchiveTest, OpensAFolderAsItIsAndACourseFileReadWhole) {
  TempDir work;
  work.Write("folder/QKEXP.DEF", "x");
  work.Write("course.slate", BuildZip({TextEntry("c/QKEXP.DEF", "x")}));
  work.Write("notes.slate", BuildZip({TextEntry("A.TXT", "x")}));
  work.Write("broken.slate", "not a zip");
  const CourseOpening folder = OpenCourseDir(work.Path() / "folder");
  ASSERT_TRUE(folder.dir);
  EXPECT_FALSE(folder.dir->IsCourseFile());
  EXPECT_TRUE(IsCourseFolder(work.Path() / "folder"));
  EXPECT_TRUE(IsCourseFolder(work.Path() / "course.slate"));
  EXPECT_TRUE(IsCourseFile(work.Path() / "course.slate"));
  EXPECT_FALSE(IsCourseFolder(work.Path() / "notes.slate"));
  // Opening and holding a course are separate questions: a sound archive without QKEXP.DEF opens,
  // yet IsCourseFolder says no to it.
  EXPECT_TRUE(OpenCourseDir(work.Path() / "notes.slate").dir);
  EXPECT_FALSE(IsCourseFolder(work.Path() / "broken.slate"));
  const CourseOpening broken = OpenCourseDir(work.Path() / "broken.slate");
  EXPECT_FALSE(broken.dir);
  EXPECT_EQ(broken.problem, (work.Path() / "broken.slate").string() + ": is not a zip archive, or is cut short");
  // IsCourseFolder accepts both a folder and an archive, while IsCourseFile accepts only the
  // archive.
  EXPECT_FALSE(IsCourseFile(work.Path() / "folder"));
}

}  // namespace
}  // namespace slate::platform
