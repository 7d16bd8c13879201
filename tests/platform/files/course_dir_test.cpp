// Course directory look-up: letter case, separators and containment.
#include "platform/files/course_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/rig.h"

namespace slate::platform {
namespace {

TEST(CourseDirTest, FindsFilesWithoutRegardToLetterCase) {
  testing::TempDir d;
  d.Write("Lesson1.DEF", "x");
  CourseDir dir(d.Path());
  EXPECT_TRUE(dir.Exists("LESSON1.def"));
  EXPECT_TRUE(dir.Exists("lesson1.DEF"));
  EXPECT_TRUE(dir.Exists("Lesson1.DEF"));
  EXPECT_FALSE(dir.Exists("LESSON2.DEF"));
  // The whole name must match; the beginning of a file's name does not find it.
  EXPECT_FALSE(dir.Exists("LESSON1.DE"));
}

TEST(CourseDirTest, KeepsItsListingYetFindsFilesThatCameOrWentSinceItWasRead) {
  testing::TempDir d;
  d.Write("one.def", "1");
  CourseDir dir(d.Path());
  EXPECT_TRUE(dir.Exists("ONE.DEF"));  // the folder is listed here
  d.Write("Two.Def", "2");
  EXPECT_TRUE(dir.Exists("TWO.DEF")) << "a name the listing lacks is looked for again";
  // Only the letter case changes on disk, so the listing still holds a name that matches but no
  // longer leads to a file. The look-up has to list the folder again instead of trusting what it
  // kept.
  std::filesystem::rename(d.Path() / "one.def", d.Path() / "One.DEF");
  EXPECT_TRUE(dir.Exists("ONE.DEF")) << "a name the listing has but the folder no longer";
  std::filesystem::remove(d.Path() / "One.DEF");
  EXPECT_FALSE(dir.Exists("ONE.DEF"));
  std::filesystem::create_directory(d.Path() / "three.def");
  EXPECT_FALSE(dir.Exists("THREE.DEF")) << "a folder is no file";
  d.Write("sub/Four.def", "4");
  EXPECT_TRUE(dir.Exists("SUB/FOUR.DEF"));
  // By now the listing of sub has been read for Four.def, so this file is missing from it and
  // makes that folder be listed again.
  d.Write("sub/five.def", "5");
  EXPECT_TRUE(dir.Exists("SUB\\FIVE.DEF")) << "each folder keeps a listing of its own";
}

TEST(CourseDirTest, MatchesDirectoriesWithoutRegardToLetterCase) {
  testing::TempDir d;
  d.Write("Pics/Sub/Open.scr", "abc");
  CourseDir dir(d.Path());
  auto bytes = dir.Read("PICS\\SUB\\OPEN.SCR");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{'a', 'b', 'c'}));
  EXPECT_TRUE(dir.Exists("pics/sub/open.scr"));
  // Empty parts and single dots are dropped, and both kinds of separator may be mixed in one name.
  EXPECT_TRUE(dir.Exists("./pics//sub\\.\\open.scr"));
}

TEST(CourseDirTest, LeavesBytesAbove127AsTheyAre) {
  testing::TempDir d;
  d.Write("\xE0\xE1.DEF", "h");
  CourseDir dir(d.Path());
  // The extension is matched without regard to case while the two bytes before it must be the
  // same.
  EXPECT_TRUE(dir.Exists("\xE0\xE1.def"));
  // In Latin-1, 0xC0 and 0xE0 are the capital and small form of one letter, which a locale-aware
  // comparison could take as equal.
  EXPECT_FALSE(dir.Exists("\xC0\xC1.DEF"));  // no folding outside ASCII
}

TEST(CourseDirTest, PrefersTheExactNameAndOtherwiseTheFirstInByteOrder) {
  testing::TempDir d;
  // The three contents begin with different letters, so the first byte read tells which file was
  // chosen. The test needs a file system that keeps names differing only in case apart.
  d.Write("a.def", "lower");
  d.Write("A.DEF", "upper");
  d.Write("A.def", "mixed");
  CourseDir dir(d.Path());
  EXPECT_EQ(dir.Read("a.def")->front(), 'l');
  EXPECT_EQ(dir.Read("A.DEF")->front(), 'u');
  EXPECT_EQ(dir.Read("a.DEF")->front(), 'u');  // "A.DEF" < "A.def" < "a.def"
}

TEST(CourseDirTest, RefusesAbsoluteNamesAndClimbingOut) {
  testing::TempDir outer;
  // The file outside really exists, so a look-up that climbed out would find it and the checks
  // below would fail.
  outer.Write("secret.txt", "s");
  outer.Write("course/a.def", "a");
  CourseDir dir(outer.Path() / "course");
  const std::string absolute = (outer.Path() / "secret.txt").string();
  // The drive form c:a.def ends in the name of a file that is there, yet is refused. The last name
  // is given its length of 23 so that the zero byte stays inside it; cut off at that byte it would
  // read a.def, which exists.
  for (const std::string& name : {std::string("../secret.txt"), std::string("..\\secret.txt"),
                                 std::string("/etc/passwd"), std::string("\\etc\\passwd"),
                                 std::string("C:\\x.def"), std::string("c:a.def"), absolute,
                                 std::string("sub/../../secret.txt"), std::string("./../secret.txt"),
                                 std::string("a.def\0/../../secret.txt", 23)}) {
    EXPECT_FALSE(dir.Exists(name)) << name;
    EXPECT_FALSE(dir.Read(name).has_value()) << name;
  }
  EXPECT_TRUE(dir.Exists("a.def"));
}

TEST(CourseDirTest, ClimbingThatStaysInsideIsFollowedByName) {
  testing::TempDir d;
  d.Write("a.def", "a");
  d.Write("sub/b.def", "b");
  CourseDir dir(d.Path());
  EXPECT_TRUE(dir.Exists("sub/../a.def"));
  EXPECT_TRUE(dir.Exists("nosuch/../A.DEF"));  // resolved by name, like the lessons' own system
  // The name comes down to b.def in the course directory itself, where there is no such file; the
  // one in sub must not be found instead.
  EXPECT_FALSE(dir.Exists("sub/../b.def"));
}

TEST(CourseDirTest, DirectoriesAreNotFiles) {
  testing::TempDir d;
  d.Write("sub/x", "1");
  d.Write("Dup/y", "1");
  // Dup sorts before dup, so byte order alone would pick the folder when the file is wanted. The
  // look-up must also mind the kind of entry: a file for the last part of a name, a folder for the
  // parts before it.
  d.Write("dup", "file");
  CourseDir dir(d.Path());
  // The empty name and the dots stand for the course directory itself. A separator at the end asks
  // for a folder, so even the existing file sub/x is not found as sub/x/.
  for (const char* name : {"sub", "SUB", "sub/", "sub\\", ".", "", "./", "sub/x/"}) {
    EXPECT_FALSE(dir.Exists(name)) << name;
    EXPECT_FALSE(dir.Read(name).has_value()) << name;
  }
  // A directory and a file that differ only in case: each is found where it is wanted.
  EXPECT_EQ(dir.Read("DUP")->size(), 4u);
  EXPECT_TRUE(dir.Exists("DUP/Y"));
}

TEST(CourseDirTest, MissingCourseDirectoryFindsNothing) {
  testing::TempDir d;
  // Making a CourseDir over a missing folder is no error; each look-up simply finds nothing.
  CourseDir dir(d.Path() / "not-there");
  EXPECT_FALSE(dir.Exists("a.def"));
  EXPECT_FALSE(dir.Read("a.def").has_value());
}

TEST(CourseDirTest, ReadsEmptyAndBinaryFilesWhole) {
  testing::TempDir d;
  d.Write("empty.fon", "");
  // Zero, carriage return, line feed and 26 are the bytes that text handling might drop, change or
  // take as the end, so the file must come back byte for byte.
  d.Write("bin.lib", std::vector<std::uint8_t>{0, 255, 13, 10, 26, 0});
  CourseDir dir(d.Path());
  // An empty file is a value with no bytes, which callers must be able to tell from a missing
  // file.
  ASSERT_TRUE(dir.Read("EMPTY.FON").has_value());
  EXPECT_TRUE(dir.Read("EMPTY.FON")->empty());
  EXPECT_EQ(*dir.Read("BIN.LIB"), (std::vector<std::uint8_t>{0, 255, 13, 10, 26, 0}));
}

// Nothing a course needs lies past the bound; a larger file (a sparse gigabyte, say) is refused
// before any of it is read, as a capacity is: status 5, one line naming the file and the bound.
TEST(CourseDirTest, AFileLargerThanTheBoundEndsTheRunWithStatus5BeforeItIsRead) {
  testing::TempDir d;
  d.Write("DEMO.DEF", "");
  d.Write("EDGE.DEF", "");
  std::filesystem::resize_file(d.Path() / "DEMO.DEF", std::uintmax_t{1} << 30);
  // The bound itself is still allowed: exactly 8388608 bytes are read, and only a larger file is
  // refused.
  std::filesystem::resize_file(d.Path() / "EDGE.DEF", kMaxCourseFileBytes);
  CourseDir dir(d.Path());
  EXPECT_EQ(dir.Read("EDGE.DEF")->size(), kMaxCourseFileBytes);
  try {
    dir.Read("demo.def");
    // Reached only if Read returns, so the test cannot pass when nothing is thrown.
    ADD_FAILURE() << "the file was read";
  } catch (const CourseFileTooLarge& e) {
    EXPECT_EQ(e.status, 5);
    // The error carries the path as the disk spells it, though the file was asked for in small
    // letters.
    EXPECT_EQ(e.file, d.Path() / "DEMO.DEF");
    EXPECT_EQ(e.message, (d.Path() / "DEMO.DEF").string() +
                             ": is 1073741824 bytes, more than the 8388608 bytes the player reads of a course file");
  }
}

TEST(CourseDirTest, NotesEveryFileItReadsAsAnInputOfTheRun) {
  testing::TempDir d;
  d.Write("QKOPEN.SCR", "picture");
  d.Write("OTHER.SCR", "picture");
  // Declared before the directory that is given its address, so it is destroyed after it.
  RunFiles files;
  CourseDir dir(d.Path(), &files);
  ASSERT_TRUE(dir.Read("qkopen.scr").has_value());
  EXPECT_FALSE(dir.Read("NONE.SCR").has_value());
  // A clash here means that the path is on record as an input. It was read under another letter
  // case, so the record must hold the file's real path.
  EXPECT_FALSE(files.InputClash(d.Path() / "QKOPEN.SCR").ok());
  EXPECT_TRUE(files.InputClash(d.Path() / "OTHER.SCR").ok()) << "looked at, never read";
  EXPECT_TRUE(dir.Exists("OTHER.SCR"));
  // Exists leaves no record either; only Read makes a file an input.
  EXPECT_TRUE(files.InputClash(d.Path() / "OTHER.SCR").ok());
}

TEST(CourseDirTest, CreatesAnEmptyFileOnlyForAPlainNewName) {
  testing::TempDir d;
  d.Write("5X5.FON", "keep");
  d.Write("sub/z", "1");
  CourseDir dir(d.Path());
  EXPECT_TRUE(dir.CreateEmpty("new.fon").ok());
  ASSERT_TRUE(dir.Read("NEW.FON").has_value());
  EXPECT_TRUE(dir.Read("NEW.FON")->empty());
  // An existing file in another letter case is left with its contents, and nothing is created.
  EXPECT_FALSE(dir.CreateEmpty("5x5.fon").ok());
  EXPECT_EQ(dir.Read("5x5.fon")->size(), 4u);
  for (const char* name : {"", ".", "..", "../x.fon", "a/b.fon", "a\\b.fon", "C:x.fon", "sub"}) {
    EXPECT_FALSE(dir.CreateEmpty(name).ok()) << name;
  }
  // Checks the disk itself for the "../x.fon" above, since a refusal reported after the file was
  // made would still be wrong.
  EXPECT_FALSE(std::filesystem::exists(d.Path().parent_path() / "x.fon"));
}

// A link of the font's name that leads nowhere must not make the player create its target,
// wherever that lies; a link to a directory is no file either.
TEST(CourseDirTest, CreatesNothingThroughASymbolicLink) {
  testing::TempDir outside;
  testing::TempDir d;
  // The target does not exist, so a check that follows the link would take the name as free, and
  // creating the file would make planted.fon in the other directory.
  std::filesystem::create_symlink(outside.Path() / "planted.fon", d.Path() / "5x5.fon");
  std::filesystem::create_symlink(outside.Path(), d.Path() / "dir.fon");
  CourseDir dir(d.Path());
  for (const char* name : {"5x5.fon", "dir.fon"}) {
    const WriteResult r = dir.CreateEmpty(name);
    EXPECT_EQ(r.failure, WriteFailure::kRefusedTarget) << name;
    EXPECT_NE(r.reason.find("symbolic link"), std::string::npos) << r.reason;
  }
  EXPECT_FALSE(std::filesystem::exists(outside.Path() / "planted.fon"));
  // The link must also stay as it was, not be replaced by an empty file.
  EXPECT_TRUE(std::filesystem::is_symlink(d.Path() / "5x5.fon"));
}

}  // namespace
}  // namespace slate::platform
