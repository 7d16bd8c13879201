// slate-lib against libraries that lie about themselves, and its pictures both ways: each image
// shown at its own size, a whole library extracted and built again byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gfx/packed.h"
#include "platform/files/png.h"
#include "support/rig.h"
#include "tool_run.h"

namespace slate::testing {
namespace {

namespace fs = std::filesystem;

// Each test sets up a temporary directory, runs slate-lib there through RunTool, and judges the
// exit status, the words printed and often the files left behind. Fixtures start as decoded
// library bytes, which Library packs, or as pixels, which Png encodes; ReadPng turns the tool's
// own pictures back into pixels. The cases expect status 1 when a file's contents or kind are at
// fault and 64 when the command line is, which includes an output path that cannot be used.
// Refused runs are also checked for leaving no output.
const fs::path kDemo = fs::path(SLATE_SOURCE_DIR) / "demo";

// A library file from the bytes it decodes to.
std::string Library(const std::vector<std::uint8_t>& decoded) {
  // Packing the bytes properly keeps each fault in the decoded contents, so a test meets the
  // library checks and not an unpacking error.
  const auto packed = gfx::PackBytes(decoded);
  return std::string(packed.begin(), packed.end());
}

// Pixels are 0xRRGGBB values, w * h of them, with the first row's first.
std::string Png(int w, int h, const std::vector<std::uint32_t>& rgb) {
  const auto png = platform::EncodePngRgb(w, h, rgb);
  return std::string(png.bytes.begin(), png.bytes.end());
}

// Pictures are compared as decoded pixels, so a test does not depend on how the PNG was
// compressed.
platform::RgbPicture ReadPng(const fs::path& path) {
  const std::string bytes = ReadText(path);
  return platform::DecodePngRgb(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// One row checks one phrase of the output, so a library that must say two things takes two rows
// with the same bytes.
struct ListCase {
  const char* what;
  std::vector<std::uint8_t> decoded;
  const char* says;
};

TEST(LibraryToolTest, ListTellsExactlyWhatThePlayerLoadsFromALyingLibrary) {
  // Decoded bytes are a 16-bit count, low byte first, then the records. A record has width less
  // one and height less one in 16 bits each, then rows of four pixels a byte, then two more bytes.
  // So 04 00 01 00 is 5 by 2 pixels: 2 rows of 2 bytes and 6 more make the 10 bytes named below.
  // For 65536 by 65536 the rows take 16384 * 65536 bytes, which is 0 in 16 bits, and only the 6
  // remain.
  const ListCase cases[] = {
      {"a negative count", {0x00, 0x80}, "-32768 images declared, 0 loaded by the player"},
      {"a negative count, said why", {0x00, 0x80}, "a negative count, so the player loads none"},
      // 13106 rows of 5 bytes and 6 more: 65536 bytes, which is 0 in 16 bits.
      {"a size that wraps below its header", {0x01, 0x00, 16, 0x00, 0x31, 0x33},
       "the size of image 1 wraps below its own header in 16 bits"},
      {"a 65536x65536 header on 8 bytes", {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00},
       "its size wraps to 6 bytes in 16 bits; the player loads those and draws nothing of it"},
      {"a file that ends inside an image", {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x04, 0x00, 0x01, 0x00},
       "the file ends inside image 2 (its record is 10 bytes)"},
      {"a file that ends in a header", {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x04},
       "the file ends inside the header of image 2"},
      {"a file without a count", {0x01}, "the file ends before its image count"},
  };
  for (const ListCase& c : cases) {
    TempDir d;
    d.Write("BAD.LIB", Library(c.decoded));
    const ToolRun run = RunTool(d, "slate-lib", "list BAD.LIB");
    // The findings go to standard output, yet the status must still be 1, so that a script notices
    // a faulty library.
    EXPECT_EQ(run.status, 1) << c.what << ": " << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.what << ": " << run.out;
    // The same library cannot be shown or extracted either.
    const ToolRun show = RunTool(d, "slate-lib", "show BAD.LIB 1 one.png");
    EXPECT_EQ(show.status, 1) << c.what;
    EXPECT_EQ(LineCount(show.err), 1) << show.err;
    EXPECT_EQ(RunTool(d, "slate-lib", "extract BAD.LIB out").status, 1) << c.what;
    // Checked after both show and extract: neither one.png nor the directory out may be left by a
    // failed run.
    EXPECT_EQ(DirectoryNames(d.Path()), std::vector<std::string>{"BAD.LIB"}) << c.what;
  }
}

TEST(LibraryToolTest, ListOfAWholeLibraryIsCleanAndNotesDataAfterIt) {
  TempDir d;
  // The count, 1, and one 7-byte record of a single pixel use 9 of the 11 bytes; the last two are
  // the surplus. They earn a note but leave the status 0.
  d.Write("OK.LIB", Library({0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x07, 0x07}));
  const ToolRun run = RunTool(d, "slate-lib", "list OK.LIB");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("1 images declared, 1 loaded by the player"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("1x1"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("note: 2 bytes after the last image are not read"), std::string::npos) << run.out;
}

TEST(LibraryToolTest, BuildRefusesMoreImagesThanItsCountHolds) {
  TempDir d;
  // The one picture is valid and repeated, so only the number of arguments can be refused. The
  // count is a signed 16-bit number, hence the limit of 32767.
  d.Write("a.png", Png(1, 1, {0}));
  // The shell makes the 32768 arguments; one command string that long is more than it takes.
  const ToolRun run = RunTool(d, "slate-lib", "build BIG.LIB $(yes a.png | head -n 32768)");
  EXPECT_EQ(run.status, 64);
  EXPECT_NE(run.err.find("32768 images; a library holds at most 32767"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(d.Path() / "BIG.LIB"));
}

TEST(LibraryToolTest, BuildRefusesColoursThatAreNotScreenColoursUnlessNearest) {
  TempDir d;
  // Black is a screen colour and passes; 50F0F0 is close to the screen's 55FFFF but not equal, so
  // exactly one pixel is at fault, at x 1, y 0.
  d.Write("odd.png", Png(2, 1, {0x000000, 0x50F0F0}));
  const ToolRun run = RunTool(d, "slate-lib", "build OUT.LIB odd.png");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("odd.png: 1 pixel is not one of the four screen colours (the first at 1,0 is #50F0F0)"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(d.Path() / "OUT.LIB"));
  const ToolRun nearest = RunTool(d, "slate-lib", "build OUT.LIB odd.png --nearest");
  EXPECT_EQ(nearest.status, 0) << nearest.err;
  EXPECT_NE(nearest.err.find("1 pixels took the nearest screen colour"), std::string::npos) << nearest.err;
}

TEST(LibraryToolTest, ShowWritesEachImageAtItsOwnSize) {
  TempDir d;
  // Neither width is a multiple of four, so rows end inside a byte: 10 pixels take 3 bytes and 7
  // take 2. Comparing whole pictures shows that the unused pixels of the last byte do not appear.
  // The odd pixels, at x 3 of the first row and in the last corner of the small picture, would
  // reveal shifted or reordered pixels.
  std::vector<std::uint32_t> wide(10 * 5, 0xFF55FF), small(7 * 3, 0x55FFFF);
  wide[3] = 0xFFFFFF;
  small[20] = 0x000000;
  d.Write("wide.png", Png(10, 5, wide));
  d.Write("small.png", Png(7, 3, small));
  ASSERT_EQ(RunTool(d, "slate-lib", "build TWO.LIB wide.png small.png").status, 0);
  ASSERT_EQ(RunTool(d, "slate-lib", "show TWO.LIB 1 one.png").status, 0);
  ASSERT_EQ(RunTool(d, "slate-lib", "show TWO.LIB 2 two.png").status, 0);
  const auto one = ReadPng(d.Path() / "one.png");
  const auto two = ReadPng(d.Path() / "two.png");
  EXPECT_EQ(one.width, 10);
  EXPECT_EQ(one.height, 5);
  EXPECT_EQ(one.rgb, wide);
  EXPECT_EQ(two.width, 7);
  EXPECT_EQ(two.height, 3);
  EXPECT_EQ(two.rgb, small);
  const ToolRun none = RunTool(d, "slate-lib", "show TWO.LIB 3 three.png");
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("TWO.LIB: has no image 3 (it has 2)"), std::string::npos) << none.err;
  // Images are numbered from 1, so 0 is wrong whatever the library holds and gives 64, while 3 is
  // wrong only for this library and gives 1.
  EXPECT_EQ(RunTool(d, "slate-lib", "show TWO.LIB 0 zero.png").status, 64);
  EXPECT_FALSE(fs::exists(d.Path() / "three.png"));
}

TEST(LibraryToolTest, TheDemoLibraryExtractsAndBuildsBackByteForByte) {
  TempDir d;
  fs::copy_file(kDemo / "QKSHAPE.LIB", d.Path() / "QKSHAPE.LIB");
  const ToolRun extract = RunTool(d, "slate-lib", "extract QKSHAPE.LIB images");
  ASSERT_EQ(extract.status, 0) << extract.err;
  EXPECT_EQ(extract.err.find("note"), std::string::npos) << extract.err;
  const auto names = DirectoryNames(d.Path() / "images");
  ASSERT_EQ(names.size(), 18u);
  EXPECT_EQ(names.front(), "01.png");
  EXPECT_EQ(names.back(), "18.png");
  const ToolRun build = RunTool(d, "slate-lib", "build AGAIN.LIB images/*.png");
  ASSERT_EQ(build.status, 0) << build.err;
  // EXPECT_TRUE over == keeps a failure from printing two binary files.
  EXPECT_TRUE(ReadText(d.Path() / "AGAIN.LIB") == ReadText(d.Path() / "QKSHAPE.LIB"));
}

TEST(LibraryToolTest, ExtractRefusesAFileWhereItsDirectoryShouldBe) {
  TempDir d;
  fs::copy_file(kDemo / "QKSHAPE.LIB", d.Path() / "QKSHAPE.LIB");
  d.Write("images", "a file");
  const ToolRun run = RunTool(d, "slate-lib", "extract QKSHAPE.LIB images");
  EXPECT_EQ(run.status, 64);
  EXPECT_NE(run.err.find("images: is not a directory"), std::string::npos) << run.err;
  EXPECT_EQ(ReadText(d.Path() / "images"), "a file");
}

TEST(LibraryToolTest, BadInputsAndCommandLinesAreOneLine) {
  // A directory gives 1 where a file is read but 64 where the library is to be written. In the
  // --nearest row a.png is no library either, so the single line expected shows that the option is
  // judged first.
  const struct {
    const char* args;
    int status;
    const char* message;
  } cases[] = {
      {"list dir", 1, "dir: is a directory, not a file"},
      {"build OUT.LIB dir", 1, "dir: is a directory, not a file"},
      {"build OUT.LIB text.png", 1, "text.png: "},
      {"build dir a.png", 64, "dir: is a directory"},
      {"show dir 1 out.png", 1, "dir: is a directory"},
      {"list", 64, "wrong number of arguments for list"},
      {"pack OUT.LIB", 64, "unknown command pack"},
      {"list a.png --nearest", 64, "--nearest belongs to build"},
      {"build OUT.LIB a.png --background x", 64, "--background takes a CGA colour"},
  };
  for (const auto& c : cases) {
    TempDir d;
    fs::create_directory(d.Path() / "dir");
    d.Write("a.png", Png(1, 1, {0}));
    d.Write("text.png", "not a picture");
    // Taken after the fixtures are in place, so that any file a failing command adds or removes
    // shows up as a difference.
    const auto before = DirectoryNames(d.Path());
    const ToolRun run = RunTool(d, "slate-lib", c.args);
    EXPECT_EQ(run.status, c.status) << c.args << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
    EXPECT_EQ(LineCount(run.err), 1) << c.args << ": " << run.err;
    EXPECT_EQ(DirectoryNames(d.Path()), before) << c.args;
  }
}

}  // namespace
}  // namespace slate::testing
