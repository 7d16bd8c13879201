// The picture, library, font and paint tools, run as course authors run them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/png.h"
#include "support/rig.h"

namespace slate {
namespace {

using testing::TempDir;

// Runs a tool from the build directory inside `dir`; returns its exit status.
int Tool(const TempDir& dir, const std::string& tool, const std::string& args) {
  // The arguments go to the shell unquoted so that it splits them into words, and the `cd` lets
  // them name files relative to the folder. Each run overwrites out.txt and err.txt, so a test
  // must read them before its next call.
  const std::string cmd = "cd '" + dir.Path().string() + "' && '" + SLATE_TOOLS_DIR + "/" + tool + "' " + args +
                          " > out.txt 2> err.txt";
  const int raw = std::system(cmd.c_str());
  // `std::system` gives a wait status, not an exit status, so it is unpacked here; -1 means the
  // shell itself did not exit normally.
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up only through
// what the caller expects of the text.
std::string Read(const TempDir& dir, const std::string& name) {
  std::ifstream in(dir.Path() / name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A failed read marks the test as failed but does not stop it, so check the size before indexing
// the result.
std::vector<std::uint32_t> PngPixels(const TempDir& dir, const std::string& name) {
  int w = 0, h = 0;
  std::vector<std::uint32_t> rgb;
  std::string error;
  EXPECT_TRUE(platform::ReadPngRgb((dir.Path() / name).string(), &w, &h, &rgb, &error)) << error;
  return rgb;
}

TEST(PaintToolTest, DrawsBoxesThatSurviveTheTripThroughScrAndPng) {
  TempDir d;
  // Later commands draw over earlier ones: the pixel of colour 0 lands on a screen already cleared
  // to colour 1.
  d.Write("pic.txt", "clear 1\nbox 10 10 19 19 2\nframe 0 0 319 199 3\npixel 100 100 0\n");
  ASSERT_EQ(Tool(d, "slate-paint", "pic.txt PIC.SCR direct.png"), 0) << Read(d, "err.txt");
  ASSERT_EQ(Tool(d, "slate-pic", "to-png PIC.SCR back.png"), 0) << Read(d, "err.txt");
  const auto direct = PngPixels(d, "direct.png");
  const auto back = PngPixels(d, "back.png");
  // 320 times 200 is 64000 pixels. The assertion ends the test on a short picture, before the
  // indexing below could run past its end.
  ASSERT_EQ(direct.size(), 64000u);
  EXPECT_EQ(direct, back);
  // Pixels lie row by row, so x, y is at y * 320 + x; 15, 15 is element 4815.
  EXPECT_EQ(back[15 * 320 + 15], 0xFF55FFu);   // inside the box: colour 2
  EXPECT_EQ(back[50 * 320 + 50], 0x55FFFFu);   // the cleared screen: colour 1
  EXPECT_EQ(back[0], 0xFFFFFFu);               // the frame: colour 3
  EXPECT_EQ(back[100 * 320 + 100], 0x000000u); // colour 0 on a black background
  // And back again: PNG to SCR gives the same picture.
  ASSERT_EQ(Tool(d, "slate-pic", "to-scr back.png AGAIN.SCR"), 0) << Read(d, "err.txt");
  ASSERT_EQ(Tool(d, "slate-pic", "to-png AGAIN.SCR again.png"), 0);
  EXPECT_EQ(PngPixels(d, "again.png"), back);
}

TEST(PaintToolTest, ReportsTheLineOfABadCommand) {
  TempDir d;
  d.Write("pic.txt", "clear 0\nbox 1 2\n");
  EXPECT_EQ(Tool(d, "slate-paint", "pic.txt PIC.SCR"), 1);
  EXPECT_NE(Read(d, "err.txt").find("pic.txt:2:"), std::string::npos) << Read(d, "err.txt");
}

TEST(PictureToolTest, InfoTellsAShortPicture) {
  TempDir d;
  // The length is given because the last byte is zero, where a string made from the bare literal
  // would end.
  d.Write("SHORT.SCR", std::string("\xD3\x10\x00", 3));
  EXPECT_EQ(Tool(d, "slate-pic", "info SHORT.SCR"), 1);
  EXPECT_NE(Read(d, "err.txt").find("16 of the 16382"), std::string::npos) << Read(d, "err.txt");
  EXPECT_EQ(Tool(d, "slate-pic", "info MISSING.SCR"), 1);
  // An unknown command is a usage error with status 64, apart from the 1 for a file that fails.
  EXPECT_EQ(Tool(d, "slate-pic", "frobnicate"), 64);
}

TEST(FontToolTest, BuildsGlyphsFromTextAndShowsThemBack) {
  TempDir d;
  d.Write("font.txt",
          "a comment line\n"
          "char A\n.##...\n#..#..\n####..\n#..#..\n#..#..\n\n"
          "code $80\n######\n#....#\n#....#\n#....#\n#....#\n#....#\n######\n");
  ASSERT_EQ(Tool(d, "slate-font", "build font.txt 5x5.fon"), 0) << Read(d, "err.txt");
  const std::string font = Read(d, "5x5.fon");
  // 256 codes of seven bytes each make 1792, so the glyph of code c starts at c * 7: 455 for A,
  // and 896 for $80, which is 128.
  ASSERT_EQ(font.size(), 1792u);
  // Five rows fill rows 1 to 5 of the cell; seven fill all of it.
  EXPECT_EQ(static_cast<unsigned char>(font[65 * 7 + 0]), 0x00);
  // The leftmost column is the top bit and the low two bits stay clear: `.##...` is 01100000, or
  // 60h, and `#....#` is 10000100, or 84h.
  EXPECT_EQ(static_cast<unsigned char>(font[65 * 7 + 1]), 0x60);
  EXPECT_EQ(static_cast<unsigned char>(font[65 * 7 + 3]), 0xF0);
  EXPECT_EQ(static_cast<unsigned char>(font[128 * 7 + 0]), 0xFC);
  EXPECT_EQ(static_cast<unsigned char>(font[128 * 7 + 1]), 0x84);
  ASSERT_EQ(Tool(d, "slate-font", "show 5x5.fon 65 65"), 0);
  // The row of dots before `.##...` is not in the source; it is the empty row 0 above a five-row
  // glyph.
  EXPECT_NE(Read(d, "out.txt").find("code 65\n......\n.##...\n#..#..\n####.."), std::string::npos)
      << Read(d, "out.txt");
}

TEST(FontToolTest, RefusesAGlyphWithTheWrongNumberOfRows) {
  TempDir d;
  d.Write("font.txt", "char B\n#\n#\n#\n");
  EXPECT_EQ(Tool(d, "slate-font", "build font.txt 5x5.fon"), 1);
  EXPECT_NE(Read(d, "err.txt").find("font.txt:1:"), std::string::npos) << Read(d, "err.txt");
}

TEST(LibraryToolTest, BuildsALibraryFromPicturesAndListsIt) {
  TempDir d;
  d.Write("pic.txt", "clear 0\nbox 0 0 9 4 3\n");
  ASSERT_EQ(Tool(d, "slate-paint", "pic.txt PIC.SCR whole.png"), 0);
  ASSERT_EQ(Tool(d, "slate-lib", "build SHAPES.LIB whole.png whole.png"), 0) << Read(d, "err.txt");
  ASSERT_EQ(Tool(d, "slate-lib", "list SHAPES.LIB"), 0) << Read(d, "err.txt");
  EXPECT_NE(Read(d, "out.txt").find("2 images declared, 2 loaded by the player"), std::string::npos)
      << Read(d, "out.txt");
  EXPECT_NE(Read(d, "out.txt").find("320x200"), std::string::npos);
  // Images count from 1, so 2 is the second copy and 3 is past the end.
  ASSERT_EQ(Tool(d, "slate-lib", "show SHAPES.LIB 2 two.png"), 0) << Read(d, "err.txt");
  EXPECT_EQ(PngPixels(d, "two.png"), PngPixels(d, "whole.png"));
  EXPECT_EQ(Tool(d, "slate-lib", "show SHAPES.LIB 3 three.png"), 1);
}

}  // namespace
}  // namespace slate
