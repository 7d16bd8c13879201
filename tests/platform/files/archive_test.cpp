// The course-file reader: where the course lies in an archive, what it leaves out, and every
// archive it refuses.
#include "platform/files/archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/zip_builder.h"

namespace slate::platform {
namespace {

using testing::BuildZip;
using testing::TextEntry;
using testing::ZipEntry;

// The names keep the order of the archive's listing, so each comparison with a list also fixes the
// sorted order that ReadArchive gives.
std::vector<std::string> Names(const Archive& a) {
  std::vector<std::string> names;
  for (const ArchiveFile& f : a.files) names.push_back(f.name);
  return names;
}

Archive Read(const std::vector<ZipEntry>& entries) {
  const std::vector<std::uint8_t> zip = BuildZip(entries);
  ArchiveRead read = ReadArchive(zip);
  // A non-fatal check, because the ASSERT macros cannot be used in a function that returns a
  // value. A refused archive prints its problem here and the test goes on with an empty Archive.
  EXPECT_TRUE(read.archive) << read.problem;
  return read.archive ? *read.archive : Archive{};
}

TEST(ArchiveTest, ACourseAtTheTopOfTheArchiveIsTheWholeArchive) {
  const Archive a =
      Read({TextEntry("QKEXP.DEF", "#WIN CLOSE\n"), TextEntry("B.DEF", "b"), TextEntry("SUB/C.SCR", "c")});
  EXPECT_TRUE(a.has_course);
  EXPECT_EQ(a.folder, "");
  EXPECT_EQ(Names(a), (std::vector<std::string>{"B.DEF", "QKEXP.DEF", "SUB/C.SCR"}));
  // Index 1 counts in the sorted listing, not in the order of packing: QKEXP.DEF went in first but
  // B.DEF sorts before it.
  EXPECT_EQ(std::string(a.files[1].bytes.begin(), a.files[1].bytes.end()), "#WIN CLOSE\n");
}

TEST(ArchiveTest, ACourseInOneTopFolderOrDeeperIsThatFolder) {
  const Archive top = Read({TextEntry("Course/qkexp.def", "x"), TextEntry("Course/A.DEF", "a")});
  EXPECT_TRUE(top.has_course);
  EXPECT_EQ(top.folder, "Course/");
  // Names are given relative to the course folder and sorted by byte, so the capital A of A.DEF
  // comes before the small q. The shared file is recognised in any letter case but listed as the
  // archive spells it.
  EXPECT_EQ(Names(top), (std::vector<std::string>{"A.DEF", "qkexp.def"}));

  // What lies beside the course folder is no part of the course.
  const Archive deep =
      Read({TextEntry("shelf/README.TXT", "r"), TextEntry("shelf/bio/COURSE/QkExp.Def", "x"),
            TextEntry("shelf/bio/COURSE/L1.DEF", "l"), TextEntry("shelf/bio/COURSE/sub/QKEXP.DEF", "y")});
  EXPECT_TRUE(deep.has_course);
  EXPECT_EQ(deep.folder, "shelf/bio/COURSE/");
  // A second QKEXP.DEF below the course folder is an ordinary file of that course. Only courses of
  // which neither holds the other, such as A/ and B/ in BadArchives, make the archive ambiguous.
  EXPECT_EQ(Names(deep), (std::vector<std::string>{"L1.DEF", "QkExp.Def", "sub/QKEXP.DEF"}));
}

TEST(ArchiveTest, AnArchiveWithoutTheSharedFileIsReadButHoldsNoCourse) {
  const Archive one_folder = Read({TextEntry("notes/A.TXT", "a"), TextEntry("notes/B.TXT", "b")});
  EXPECT_FALSE(one_folder.has_course);
  // The single top folder is still reported when no course is found, so folder alone does not tell
  // that there is one; has_course does.
  EXPECT_EQ(one_folder.folder, "notes/");
  // A zip with no entries is a valid archive, unlike the zero bytes of the "nothing" case in
  // BadArchives, which are refused.
  const Archive empty = Read({});
  EXPECT_FALSE(empty.has_course);
  EXPECT_TRUE(empty.files.empty());
}

TEST(ArchiveTest, HiddenNamesLinksAndUnusableNamesAreSkippedAndListed) {
  ZipEntry link = TextEntry("C/LINK.DEF", "/etc/passwd");
  // Octal 0120000 is the Unix file type of a symbolic link and 0777 its permissions. The entry's
  // name is an ordinary one, so only this mode gets it skipped.
  link.unix_mode = 0120777;
  const Archive a = Read({TextEntry("C/QKEXP.DEF", "x"), TextEntry(".DS_Store", "junk"),
                          TextEntry("__MACOSX/C/._QKEXP.DEF", "fork"), TextEntry("C/.hidden/A.DEF", "h"),
                          TextEntry(std::string("C/BAD\x01NAME"), "u"), TextEntry("C//DOUBLE", "d"),
                          TextEntry("C/" + std::string(300, 'L'), "long"), link, TextEntry("C/folder/", "")});
  EXPECT_EQ(a.folder, "C/");
  EXPECT_EQ(Names(a), (std::vector<std::string>{"QKEXP.DEF"}));
  // Skipped entries keep their full path and the order of packing, and the control byte 0x01 is
  // shown as a question mark. The plain folder entry C/folder/ appears in neither list, since
  // nothing is lost by leaving it out.
  EXPECT_EQ(a.skipped, (std::vector<std::string>{".DS_Store", "__MACOSX/C/._QKEXP.DEF", "C/.hidden/A.DEF", "C/BAD?NAME",
                                                 "C//DOUBLE", "C/" + std::string(300, 'L'), "C/LINK.DEF"}));
}

TEST(ArchiveTest, BackslashesAreFolderSeparators) {
  const Archive a = Read({TextEntry("COURSE\\QKEXP.DEF", "x"), TextEntry("COURSE\\PICS\\A.SCR", "a")});
  EXPECT_EQ(a.folder, "COURSE/");
  EXPECT_EQ(Names(a), (std::vector<std::string>{"PICS/A.SCR", "QKEXP.DEF"}));
}

// Each bad archive, and a word its one line must hold.
struct BadArchive {
  // Only labels the case in a failure message; ReadArchive never sees it.
  const char* what;
  std::vector<std::uint8_t> bytes;
  const char* says;
};

// The archive with bytes in the middle of its first file's data changed.
std::vector<std::uint8_t> Damaged(std::vector<std::uint8_t> zip) {
  // Holds only when the first entry is QKEXP.DEF with at least 8 bytes of packed data and no extra
  // field in its local header.
  constexpr std::size_t kFirstData = 30 + 9;  // the local header and the name "QKEXP.DEF"
  // Changes bytes 41 to 46. XOR with a value other than zero alters each of them whatever it held,
  // while the headers stay whole, so the reader can still name the damaged file.
  for (std::size_t i = kFirstData + 2; i < kFirstData + 8; ++i) zip[i] ^= 0x5a;
  return zip;
}

std::vector<BadArchive> BadArchives() {
  const std::vector<std::uint8_t> good =
      BuildZip({TextEntry("QKEXP.DEF", std::string(3000, 'x')), TextEntry("A.DEF", "a")});
  std::vector<ZipEntry> many;
  // The loop includes its upper bound, so it makes one entry more than the limit: 4097 where 4096
  // are allowed.
  for (int i = 0; i <= static_cast<int>(kMaxArchiveFiles); ++i) many.push_back(TextEntry("F" + std::to_string(i), ""));
  ZipEntry encrypted = TextEntry("QKEXP.DEF", "x");
  // Bit 0 of a zip entry's flags marks it as encrypted.
  encrypted.flags = 1;
  ZipEntry bzip2 = TextEntry("QKEXP.DEF", "x");
  bzip2.method = 12;
  ZipEntry huge = TextEntry("QKEXP.DEF", "x");
  huge.deflate = false;
  // One byte over the limit, stated for an entry that holds a single byte, so only the stated size
  // can bring about the refusal.
  huge.stated_size = static_cast<std::uint32_t>(kMaxUnpackedBytes + 1);
  ZipEntry longer = TextEntry("QKEXP.DEF", "short");
  // The data is 5 bytes long and 50 are stated; the next entry has 16 and states 4. A size wrong
  // in either direction must count as damage.
  longer.stated_size = 50;
  ZipEntry shorter = TextEntry("QKEXP.DEF", "longer than said");
  shorter.stated_size = 4;
  ZipEntry bad_crc = TextEntry("QKEXP.DEF", "x");
  bad_crc.stated_crc = 12345;
  // Taking 30 bytes off the end removes the whole 22-byte end record and part of the directory
  // before it. Taking 40 off the start leaves the directory whole, but its offsets no longer lead
  // to the entries. Both must be told as an archive cut short.
  return {
      {"nothing", {}, "not a zip archive"},
      {"text", std::vector<std::uint8_t>(100, 'a'), "not a zip archive"},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 30), "cut short"},
      {"its start cut off", std::vector<std::uint8_t>(good.begin() + 40, good.end()), "cut short"},
      {"damaged data", Damaged(good), "damaged: QKEXP.DEF"},
      {"too many files", BuildZip(many), "more than 4096 files"},
      {"encrypted", BuildZip({encrypted}), "encrypted"},
      {"another method", BuildZip({bzip2}), "method 12"},
      {"climbing", BuildZip({TextEntry("C/../../etc/x", "x")}), "climbs out"},
      {"climbing folder", BuildZip({TextEntry("../", "")}), "climbs out"},
      {"absolute", BuildZip({TextEntry("/etc/passwd", "x")}), "absolute"},
      {"drive letter", BuildZip({TextEntry("C:\\AUTOEXEC.BAT", "x")}), "absolute"},
      {"too large", BuildZip({huge}), "more than 64 MB"},
      {"a bomb", BuildZip({TextEntry("QKEXP.DEF", std::string(2 << 20, '\0'))}), "zip bomb"},
      {"longer than it is", BuildZip({longer}), "damaged: QKEXP.DEF"},
      {"shorter than it is", BuildZip({shorter}), "damaged: QKEXP.DEF"},
      {"wrong CRC", BuildZip({bad_crc}), "damaged: QKEXP.DEF"},
      {"a name twice", BuildZip({TextEntry("QKEXP.DEF", "x"), TextEntry("QKEXP.DEF", "y")}),
       "two files named QKEXP.DEF"},
      {"several courses", BuildZip({TextEntry("A/QKEXP.DEF", "x"), TextEntry("B/QKEXP.DEF", "y")}),
       "several courses (A/, B/)"},
  };
}

TEST(ArchiveTest, RefusesEveryBadKindWithOneLine) {
  for (const BadArchive& bad : BadArchives()) {
    const ArchiveRead read = ReadArchive(bad.bytes);
    EXPECT_FALSE(read.archive) << bad.what;
    EXPECT_NE(read.problem.find(bad.says), std::string::npos) << bad.what << ": " << read.problem;
    // The problem is shown as a single line, so a line break in it is a failure even when the
    // expected words are there.
    EXPECT_EQ(read.problem.find('\n'), std::string::npos) << bad.what;
  }
}

TEST(ArchiveTest, AManyTimesPackedSmallFileIsNoBomb) {
  // A blank small font packs to almost nothing; below the floor no ratio is held against it.
  const Archive a =
      Read({TextEntry("QKEXP.DEF", "x"), testing::BytesEntry("5x5.fon", std::vector<std::uint8_t>(1792, 0))});
  // The 1792 zero bytes pack about as tightly as the 2097152 of the "a bomb" case, so it is the
  // small unpacked size that lets this file through.
  EXPECT_EQ(a.files.size(), 2u);
}

TEST(ArchiveTest, KnowsTheCourseFileExtensionsInAnyCase) {
  EXPECT_TRUE(HasCourseFileExtension("demo.slate"));
  EXPECT_TRUE(HasCourseFileExtension("DEMO.ZIP"));
  EXPECT_TRUE(HasCourseFileExtension("dir/demo.Zip"));
  EXPECT_FALSE(HasCourseFileExtension("demo"));
  // A name needs something before the dot in its last part. Here there is no dot at all, and in
  // ".zip" and "shelf/.slate" nothing stands before it.
  EXPECT_FALSE(HasCourseFileExtension("zip"));
  EXPECT_FALSE(HasCourseFileExtension(".zip"));
  EXPECT_FALSE(HasCourseFileExtension("shelf/.slate"));
  EXPECT_FALSE(HasCourseFileExtension("DEMO.DEF"));
}

}  // namespace
}  // namespace slate::platform
