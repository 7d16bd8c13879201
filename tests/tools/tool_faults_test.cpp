// Hostile and mistaken input to slate-pic, slate-font and slate-paint: for every case the exit
// status, the one line that names the input and the fault, and no output file left behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/packed.h"
#include "platform/files/png.h"
#include "support/rig.h"
#include "tool_run.h"

namespace slate::testing {
namespace {

namespace fs = std::filesystem;

// Copies the bytes as a range, zeros included; a conversion by way of a C string would stop at the
// first zero.
std::string Bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

// The compressed form of `n` bytes of 0, with `extra` after it.
std::string PackedZeros(std::size_t n, std::string extra = "") {
  const std::vector<std::uint8_t> raw(n, 0);
  // `extra` is not packed. It lies as raw bytes behind a complete stream, which lets a case add
  // data after the picture or a run that breaks off.
  return Bytes(gfx::PackBytes(raw)) + extra;
}

// A PNG of one colour, with `odd` pixels of #123456 from (5, 7) on.
std::string SolidPng(int w, int h, std::uint32_t rgb, int odd = 0) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h), rgb);
  // Pixels are stored row by row, so (5, 7) has the index 7 * w + 5, which is 2245 for a width of
  // 320. The picture must have at least 7 * w + 5 + odd pixels, or this writes past the end of the
  // vector.
  for (int i = 0; i < odd; ++i) pixels[static_cast<std::size_t>(7 * w + 5 + i)] = 0x123456;
  return Bytes(platform::EncodePngRgb(w, h, pixels).bytes);
}

// A font whose every glyph is a solid block, so that any text shows.
std::string SolidFont() { return std::string(gfx::kSmallFontBytes, '\xFC'); }

// A font whose every glyph is different: its code's bits in its first row, so that two texts
// draw alike only when they are the same bytes.
std::string CodedFont() {
  std::string f(gfx::kSmallFontBytes, '\0');
  for (int c = 0; c < 256; ++c) f[static_cast<std::size_t>(c) * 7 + 1] = static_cast<char>(c & 0xFC);
  return f;
}

// One row of a fault table. `what` appears in failure messages alone, `args` is the command line
// after the name of the tool, and `status` is 1 for unusable input and 64 for a wrong command line
// or output name.
struct Fault {
  const char* what;
  const char* args;
  int status;
  const char* message;  // the one line on standard error contains this
};

// Every case runs in a fresh directory holding the fixtures below; nothing may be added to it.
void ExpectFaults(const char* tool, const std::vector<Fault>& cases) {
  for (const Fault& c : cases) {
    TempDir d;
    d.Write("GOOD.SCR", PackedZeros(gfx::kScreenImageBytes));
    // The length is given because the last byte is 0, where a plain literal would end. D3h starts
    // a run, here of 10h zeros: these are the 16 bytes that the message sets against 16382.
    d.Write("SHORT.SCR", std::string("\xD3\x10\x00", 3));
    // A complete picture with three more bytes behind it.
    d.Write("BEYOND.SCR", PackedZeros(gfx::kScreenImageBytes, "\x01\x02\x03"));
    // The stream stops after the run marker D3h and the count 05h, with no byte to repeat. The
    // 16000 bytes before that are too few for a picture as well, but the broken run is the fault
    // to be named.
    d.Write("CUT.SCR", PackedZeros(16000, "\xD3\x05"));
    d.Write("small.png", SolidPng(10, 10, 0));
    // Three pixels, (5, 7) to (7, 7), are not screen colours. The expected message gives both the
    // count and the first position.
    d.Write("odd.png", SolidPng(320, 200, 0, 3));
    d.Write("notpng.png", "this is text");
    d.Write("5x5.fon", SolidFont());
    // 100 bytes where a font has 1792, that is, 256 glyphs of 7 bytes.
    d.Write("short.fon", std::string(100, '\0'));
    d.Write("font.txt", "char A\n#\n#\n#\n#\n#\n");
    fs::create_directory(d.Path() / "dir");
    d.Write("kept", "kept");
    // A tool that wrote through this link would change `kept`, which is read again after the run.
    fs::create_symlink(d.Path() / "kept", d.Path() / "link");
    // Opening a FIFO for reading normally waits until something opens it for writing, and nothing
    // here does. The tool has to look at the kind of file before an ordinary open, or the test
    // would hang instead of failing.
    ASSERT_EQ(::mkfifo((d.Path() / "fifo").c_str(), 0600), 0);
    // Drawings: one command each after a font line.
    for (const auto& [name, body] : std::vector<std::pair<std::string, std::string>>{
             {"circle.txt", "circle 1 2 3\n"},
             {"colour.txt", "box 0 0 10 10 4\n"},
             {"offscreen.txt", "box 0 0 320 10 1\n"},
             {"negative.txt", "pixel -1 5 1\n"},
             {"huge.txt", "font 5x5.fon\ntext 2147483647 5 1 A\n"},
             {"hugeneg.txt", "font 5x5.fon\ntext -2147483648 199 1 A\n"},
             {"beyond32.txt", "pixel 99999999999 5 1\n"},
             {"nofont.txt", "text 10 10 1 HELLO\n"},
             {"notnumber.txt", "box 1 2 x 4 1\n"},
             {"missing.txt", "box 1 2 3\n"},
             {"toomany.txt", "clear 1 2\n"},
             {"badfont.txt", "font short.fon\n"},
             {"dirfont.txt", "font dir\n"},
             {"euro.txt", "font 5x5.fon\ntext 1 1 1 AB€\n"},
             {"mixed.txt", "font 5x5.fon\ntext 1 1 1 \\x80שלום\n"},
             {"escapedmixed.txt", "font 5x5.fon\ntext 1 1 1 \\x41BשB\n"},
             {"notutf8.txt", "font 5x5.fon\ntext 1 1 1 A\xFF\n"},
             {"ok.txt", "clear 1\n"},
         })
      d.Write(name, body);
    // The drawings are already in place at this point, so a difference after the run comes from
    // the tool.
    const auto before = DirectoryNames(d.Path());
    const ToolRun run = RunTool(d, tool, c.args);
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    // The fault must be told in a single line, with no usage text or second message after it.
    EXPECT_EQ(LineCount(run.err), 1) << c.what << ": " << run.err;
    EXPECT_EQ(DirectoryNames(d.Path()), before) << c.what << " left a file";
    EXPECT_EQ(ReadText(d.Path() / "kept"), "kept") << c.what;
  }
}

// The two short files must give different messages: SHORT.SCR ends cleanly after a whole run,
// CUT.SCR inside one. Background 16 is one past the last of the sixteen CGA colours, which count
// from 0. The options stand after the file names here, so they have to be recognised in that place
// too.
TEST(ToolFaultTest, SlatePicRefusesWhatIsNotAScreenPicture) {
  ExpectFaults("slate-pic", {
      {"a directory as input", "to-png dir out.png", 1, "dir: is a directory, not a file"},
      {"a FIFO as input", "info fifo", 1, "fifo: is a FIFO, not a file"},
      {"a missing input", "info NONE.SCR", 1, "NONE.SCR: no such file"},
      {"a picture that ends early", "to-png SHORT.SCR out.png", 1,
       "SHORT.SCR: ends after 16 of the 16382 bytes of a screen picture"},
      {"info on a short picture", "info SHORT.SCR", 1, "SHORT.SCR: ends after 16"},
      {"data beyond the screen", "to-png BEYOND.SCR out.png", 1, "BEYOND.SCR: holds data beyond the screen picture"},
      {"a stream that ends inside a run", "info CUT.SCR", 1, "CUT.SCR: not a run-length stream"},
      {"a PNG of the wrong size", "to-scr small.png OUT.SCR", 1, "small.png: is 10x10; a screen picture is 320x200"},
      {"colours that are not screen colours", "to-scr odd.png OUT.SCR", 1,
       "odd.png: 3 pixels are not one of the four screen colours (the first at 5,7 is #123456)"},
      {"a file that is not a PNG", "to-scr notpng.png OUT.SCR", 1, "notpng.png: "},
      {"a directory as output", "to-png GOOD.SCR dir", 64, "dir: is a directory"},
      {"a symbolic link as output", "to-png GOOD.SCR link", 64, "link: is a symbolic link"},
      {"an unknown command", "frob GOOD.SCR", 64, "unknown command frob"},
      {"a missing file name", "to-png GOOD.SCR", 64, "wrong number of files for to-png"},
      {"a bad background", "to-png GOOD.SCR out.png --background 16", 64, "--background takes a CGA colour"},
      {"--nearest where it means nothing", "to-png GOOD.SCR out.png --nearest", 64, "--nearest belongs to to-scr"},
      {"an unknown option", "info GOOD.SCR --verbose", 64, "unknown option --verbose"},
  });
}

// ok.txt holds a drawing command, so as a glyph source it has nothing to offer. The range 70 65
// has two valid codes in the wrong order, and 0 256 goes one past the last code; both get the same
// message.
TEST(ToolFaultTest, SlateFontRefusesWhatIsNotAFontOrAGlyphSource) {
  ExpectFaults("slate-font", {
      {"a directory as the source", "build dir OUT.fon", 1, "dir: is a directory, not a file"},
      {"a file of the wrong size", "show short.fon", 1, "short.fon: holds 100 bytes; a font file is exactly 1792"},
      {"a directory to show", "show dir", 1, "dir: is a directory"},
      {"a source with no glyph", "build ok.txt OUT.fon", 1, "ok.txt: no glyph in it"},
      {"a directory as output", "build font.txt dir", 64, "dir: is a directory"},
      {"a symbolic link as output", "build font.txt link", 64, "link: is a symbolic link"},
      {"an unknown command", "draw font.txt", 64, "unknown command draw"},
      {"a range out of order", "show 5x5.fon 70 65", 64, "FIRST and LAST are codes 0..255"},
      {"a range beyond the font", "show 5x5.fon 0 256", 64, "FIRST and LAST are codes 0..255"},
  });
}

TEST(ToolFaultTest, SlatePaintRefusesBadDrawingsByLine) {
  // Columns count characters over the whole line: "text 1 1 1 " takes eleven, so the € after AB is
  // at 14. Bytes given as \x escapes are already in drawing order, while Hebrew in UTF-8 must
  // first be turned, so a text with both is refused at its first Hebrew letter: column 16 after
  // \x80, column 17 after \x41B.
  ExpectFaults("slate-paint", {
      {"a directory as the drawing", "dir OUT.SCR", 1, "dir: is a directory, not a file"},
      {"an unknown command", "circle.txt OUT.SCR", 1, "circle.txt:1: unknown command \"circle\""},
      {"a colour outside 0..3", "colour.txt OUT.SCR", 1, "colour.txt:1: the colour must be 0..3"},
      {"a corner off the screen", "offscreen.txt OUT.SCR", 1, "offscreen.txt:1: the point 320,10 is off the"},
      {"a negative coordinate", "negative.txt OUT.SCR", 1, "negative.txt:1: the point -1,5 is off the"},
      {"text at the edge of int", "huge.txt OUT.SCR", 1, "huge.txt:2: the point 2147483647,5 is off the"},
      {"text at the other edge", "hugeneg.txt OUT.SCR", 1, "hugeneg.txt:2: the point -2147483648,199 is off"},
      {"a number beyond 32 bits", "beyond32.txt OUT.SCR", 1, "beyond32.txt:1: \"99999999999\" is not a number"},
      {"text before any font", "nofont.txt OUT.SCR", 1, "nofont.txt:1: text before any font line"},
      {"a word where a number belongs", "notnumber.txt OUT.SCR", 1, "notnumber.txt:1: \"x\" is not a number"},
      {"a number missing", "missing.txt OUT.SCR", 1, "missing.txt:1: box takes 5 numbers"},
      {"a number too many", "toomany.txt OUT.SCR", 1, "toomany.txt:1: clear takes 1 numbers; \"2\" is too many"},
      {"a font of the wrong size", "badfont.txt OUT.SCR", 1, "badfont.txt:1: short.fon holds 100 bytes"},
      {"a directory as the font", "dirfont.txt OUT.SCR", 1, "dir: is a directory"},
      {"a character without a place", "euro.txt OUT.SCR", 1, "euro.txt:2:14: U+20AC € has no place"},
      {"escapes mixed with Hebrew", "mixed.txt OUT.SCR", 1, "mixed.txt:2:16: a text with \\x bytes must be ASCII"},
      {"a character after an escape, then Hebrew", "escapedmixed.txt OUT.SCR", 1,
       "escapedmixed.txt:2:17: a text with \\x bytes must be ASCII"},
      {"text that is not UTF-8", "notutf8.txt OUT.SCR", 1, "notutf8.txt:2:13: not UTF-8 text"},
      {"a directory as output", "ok.txt dir", 64, "dir: is a directory"},
      {"a directory as the PNG", "ok.txt OUT.SCR dir", 64, "dir: is a directory"},
      {"a crop without a PNG", "ok.txt OUT.SCR --crop 0 0 9 9", 64, "--crop needs OUT.png"},
      {"a crop off the screen", "ok.txt OUT.SCR out.png --crop 0 0 320 9", 64, "--crop takes X1 Y1 X2 Y2"},
      {"no output", "ok.txt", 64, "slate-paint: a drawing and a picture to write are needed: slate-paint DRAWING.txt OUT.SCR [OUT.png] (see slate-paint --help)"},
  });
}

// A drawing that fails after its first line still writes nothing: not a blank picture.
TEST(ToolFaultTest, SlatePaintWritesNoPictureWhenALaterLineIsBad) {
  TempDir d;
  d.Write("pic.txt", "clear 1\nbox 1 1 5 5 2\nbox 1 1 400 5 2\n");
  const ToolRun run = RunTool(d, "slate-paint", "pic.txt PIC.SCR pic.png");
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(fs::exists(d.Path() / "PIC.SCR"));
  EXPECT_FALSE(fs::exists(d.Path() / "pic.png"));
}

TEST(ToolFaultTest, AFullDiskLeavesNoHalfWrittenPicture) {
  TempDir d;
  // The pattern is chosen to resist run-length packing. A pixel is set at every third x, and a
  // screen byte holds four pixels, so row 0 gives the bytes C3h, 0Ch, 30h over and over, with no
  // two neighbours equal. The 100 rows drawn, of 80 bytes each, come to about 8000 bytes, well
  // over the 4096 given to DiskFullAfter. A plain picture would pack small enough to fit.
  d.Write("noise.txt", [] {
    std::string s;
    for (int y = 0; y < 200; y += 2)
      for (int x = (y / 2) % 3; x < 320; x += 3) s += "pixel " + std::to_string(x) + " " + std::to_string(y) + " 3\n";
    return s;
  }());
  d.Write("OLD.SCR", "the old picture");
  const ToolRun paint = RunTool(d, "slate-paint", "noise.txt OLD.SCR", DiskFullAfter(4096));
  EXPECT_EQ(paint.status, 1) << paint.err;
  EXPECT_NE(paint.err.find("OLD.SCR: cannot write"), std::string::npos) << paint.err;
  // The picture that was there before must outlive the failed write.
  EXPECT_EQ(ReadText(d.Path() / "OLD.SCR"), "the old picture");
  // A file much smaller than a disk block is a failure too, not "N bytes written".
  d.Write("font.txt", "char A\n#\n#\n#\n#\n#\n");
  // A font file is 1792 bytes. If the tool buffers its output, so little data may not reach the
  // disk before the final flush or close, so that result has to be checked as well.
  const ToolRun font = RunTool(d, "slate-font", "build font.txt 5x5.fon", DiskFullAfter(0));
  EXPECT_EQ(font.status, 1) << font.err;
  // A count of glyphs on standard error would announce success for a file that was not stored.
  EXPECT_EQ(font.err.find("glyphs"), std::string::npos) << font.err;
  // The list leaves no room for 5x5.fon or a temporary file. Capitals sort before small letters in
  // it.
  EXPECT_EQ(DirectoryNames(d.Path()), (std::vector<std::string>{"OLD.SCR", "font.txt", "noise.txt"}));
}

TEST(ToolBehaviourTest, SlatePicTakesTheNearestColoursOnlyWhenAsked) {
  TempDir d;
  // The same picture that to-scr refuses in the fault table when --nearest is not given.
  d.Write("odd.png", SolidPng(320, 200, 0, 3));
  const ToolRun run = RunTool(d, "slate-pic", "to-scr odd.png OUT.SCR --nearest");
  EXPECT_EQ(run.status, 0) << run.err;
  // The run succeeds, yet the number of changed pixels is still reported, so a loss of colour does
  // not pass in silence.
  EXPECT_NE(run.err.find("3 pixels took the nearest screen colour"), std::string::npos) << run.err;
  // Reading the result back shows that OUT.SCR is a complete screen picture and not merely a file
  // that exists.
  ASSERT_EQ(RunTool(d, "slate-pic", "info OUT.SCR").status, 0);
}

TEST(ToolBehaviourTest, SlatePicAcceptsTheRestOfDisplayMemoryAfterThePicture) {
  TempDir d;
  // The zeros here fill kDisplayBytes and not just the kScreenImageBytes of a picture. A check for
  // the exact length of a picture would refuse this file, while the three bytes added in
  // BEYOND.SCR must still be refused.
  d.Write("FULL.SCR", PackedZeros(platform::kDisplayBytes));
  const ToolRun run = RunTool(d, "slate-pic", "info FULL.SCR");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("FULL.SCR: a screen picture"), std::string::npos) << run.out;
}

TEST(ToolBehaviourTest, SlateFontTakesAGlyphNamedByItsHebrewCharacter) {
  TempDir d;
  // Letters are numbered from 1 and alef has code 128, so letter K has code 127 + K: "hebrew 27"
  // is tav, code 154.
  d.Write("font.txt",
          "char א\n#....#\n.#..#.\n..##..\n.#..#.\n#....#\n\n"
          "hebrew 27\n######\n#....#\n#....#\n#....#\n#....#\n");
  const ToolRun run = RunTool(d, "slate-font", "build font.txt 5x5.fon");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string font = ReadText(d.Path() / "5x5.fon");
  // An ASSERT, because the reads below go as far as index 154 * 7 + 1 = 1079 and would run past
  // the end of a shorter string.
  ASSERT_EQ(font.size(), gfx::kSmallFontBytes);
  // A glyph takes 7 bytes, and its first drawn row is byte 1. The six columns fill the high bits
  // of the byte, so "#....#" is 100001 followed by 00, which makes 10000100 or 84h.
  EXPECT_EQ(static_cast<unsigned char>(font[128 * 7 + 1]), 0x84);  // alef's first row
  // "######" is 111111 followed by 00, or FCh.
  EXPECT_EQ(static_cast<unsigned char>(font[154 * 7 + 1]), 0xFC);  // tav's
  // What show prints builds the same font again.
  const ToolRun shown = RunTool(d, "slate-font", "show 5x5.fon");
  ASSERT_EQ(shown.status, 0);
  // The standard output of show goes to build unedited, so a heading or a remark that build cannot
  // read would break the round trip.
  d.Write("again.txt", shown.out);
  ASSERT_EQ(RunTool(d, "slate-font", "build again.txt again.fon").status, 0);
  // The whole file is compared, so the codes that font.txt does not draw have to come through
  // unchanged too.
  EXPECT_EQ(ReadText(d.Path() / "again.fon"), font);
}

TEST(ToolBehaviourTest, SlateFontRefusesBadGlyphsByLine) {
  const struct {
    const char* source;
    const char* message;
  } cases[] = {
      {"char €\n#\n#\n#\n#\n#\n", "font.txt:1: U+20AC € has no place in the Hebrew code page"},
      {"char AB\n#\n#\n#\n#\n#\n", "font.txt:1: \"char\" takes one character"},
      {"code 256\n", "font.txt:1: \"code\" takes a number 0..255"},
      {"hebrew 28\n", "font.txt:1: \"hebrew\" takes a letter number 1..27"},
      {"char A\n#\n#\n#\n#\n#\n\ncode 65\n#\n#\n#\n#\n#\n", "font.txt:8: code 65 is drawn twice (first on line 1)"},
      {"char A\n#######\n", "font.txt:2: a row is at most 6"},
      {"char A extra\n", "font.txt:1: unexpected \"extra\" after the character"},
  };
  for (const auto& c : cases) {
    // A fresh directory, so that the check for 5x5.fon below cannot be upset by an earlier round.
    TempDir d;
    d.Write("font.txt", c.source);
    const ToolRun run = RunTool(d, "slate-font", "build font.txt 5x5.fon");
    EXPECT_EQ(run.status, 1) << c.source;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(d.Path() / "5x5.fon")) << c.source;
  }
}

TEST(ToolBehaviourTest, SlatePaintDrawsUtf8HebrewAsSlateTextOrdersIt) {
  TempDir d;
  d.Write("5x5.fon", CodedFont());
  // The text starts with a Hebrew letter and so runs right to left: the exclamation mark at its
  // end is drawn at the far left, and the last word comes before the first.
  d.Write("utf8.txt", "font 5x5.fon\ntext 10 10 1 שלום עולם!\n");
  // "!םלוע םולש" in the code page, drawn byte by byte.
  d.Write("bytes.txt", "font 5x5.fon\ntext 10 10 1 !\\x8D\\x8C\\x85\\x92 \\x8D\\x85\\x8C\\x99\n");
  ASSERT_EQ(RunTool(d, "slate-paint", "utf8.txt UTF8.SCR").status, 0);
  ASSERT_EQ(RunTool(d, "slate-paint", "bytes.txt BYTES.SCR").status, 0);
  // Font, place and colour are the same in both drawings, so a difference between the pictures
  // comes from the order or the coding of the text.
  EXPECT_EQ(ReadText(d.Path() / "UTF8.SCR"), ReadText(d.Path() / "BYTES.SCR"));
}

// An escape may be followed by more text, and a "\\x" without two digits after it, at the end of
// the text too, is drawn as it stands.
TEST(ToolBehaviourTest, SlatePaintDrawsEscapesFollowedByMoreTextAndLooseBackslashes) {
  TempDir d;
  d.Write("5x5.fon", CodedFont());
  // `plain` spells a backslash as \x5C and so says outright what must be drawn. An escape takes
  // exactly two digits: \x41B is an A and then a B. In "A\x4" there is one digit, so it is drawn
  // as the four characters A, \, x and 4.
  const struct {
    const char* escaped;
    const char* plain;
  } cases[] = {
      {"\\x41B", "AB"},
      {"A\\x4", "A\\x5Cx4"},
      {"\\x41\\x", "A\\x5Cx"},
      {"B\\xZZ", "B\\x5CxZZ"},
  };
  for (const auto& c : cases) {
    // The rounds share their file names, so a failure message would not tell them apart without
    // this trace.
    SCOPED_TRACE(c.escaped);
    d.Write("a.txt", std::string("font 5x5.fon\ntext 10 10 3 ") + c.escaped + "\n");
    d.Write("b.txt", std::string("font 5x5.fon\ntext 10 10 3 ") + c.plain + "\n");
    // One directory serves all the cases. From the second round on A.SCR and B.SCR already exist,
    // and the tool has to replace them.
    const ToolRun a = RunTool(d, "slate-paint", "a.txt A.SCR");
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(RunTool(d, "slate-paint", "b.txt B.SCR").status, 0);
    EXPECT_EQ(ReadText(d.Path() / "A.SCR"), ReadText(d.Path() / "B.SCR"));
  }
}

TEST(ToolBehaviourTest, EveryToolsHelpGivesItsFormatAndItsExitStatuses) {
  // The phrases are matched as they stand, the exit statuses among them, so a change to a tool's
  // help text has to be made here as well.
  const struct {
    const char* tool;
    std::vector<const char*> parts;
  } cases[] = {
      {"slate-check",
       {"--dir DIR", "--strict", "FILE:LINE: error:", "FILE:LINE: warning:", "Definitions files", "Commands:",
        "Lesson path", "Conditions", "exit status: 0", "64 bad command line"}},
      {"slate-pic", {"to-scr IN.png OUT.SCR", "run-length", "--nearest", "exit status: 0", "64 bad command line"}},
      {"slate-lib", {"extract IN.LIB DIR", "signed 16-bit image", "32767", "exit status: 0", "64 bad command line"}},
      {"slate-font", {"char X", "code N", "hebrew K", "1792", "exit status: 0", "64 bad command line"}},
      {"slate-paint",
       {"font FILE", "clear C", "box X1 Y1 X2 Y2 C", "frame", "pixel X Y C", "text X Y C", "\\xHH", "--crop",
        "exit status: 0", "64 bad command line"}},
  };
  for (const auto& c : cases) {
    TempDir d;
    // No file is named and the directory is fresh. For slate-paint a command line without a
    // drawing is otherwise status 64, so --help has to be handled before the file names are
    // checked.
    const ToolRun run = RunTool(d, c.tool, "--help");
    EXPECT_EQ(run.status, 0) << c.tool;
    // EXPECT does not stop the loop, so one run lists every missing phrase of every tool.
    for (const char* part : c.parts) EXPECT_NE(run.out.find(part), std::string::npos) << c.tool << ": " << part;
  }
}

}  // namespace
}  // namespace slate::testing
