// slate-text as course authors and archivists run it: whole lesson files both ways, the demo
// course's lessons, and every way its input or command line can be wrong.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/rig.h"
#include "text/codepage.h"
#include "tool_run.h"

namespace slate::testing {
namespace {

namespace fs = std::filesystem;

// The demo lies in the source tree. Tests here copy a lesson into a TempDir before they run the
// tool on it, and write nothing under this path.
const fs::path kDemo = fs::path(SLATE_SOURCE_DIR) / "demo";

// The code-page bytes of UTF-8 text, for writing expected lesson bytes readably.
std::string CodePage(std::string_view utf8) { return text::ToCodePage(text::DecodeUtf8(utf8).text).bytes; }

// Line ends are a bare \n here. encode writes \r\n and decode gives \n back, so this one string
// serves both as the input of encode and as the expected result of decode.
constexpr const char* kCourse =
    "; שיעור ראשון\n"
    "#WIN=0,MENU,1\n"
    "(#BAR=1,3,1,תפריט ראשי,NOT DRAWN\n"
    ")שלום (עולם) 123\n"
    ")WORD: אבא ABA - DAD.\n"
    "(#PIC=0,0,תמונה.SCR,0\n"
    "#ICO=1,10,10,50,20,0,D,א\n"
    "#END\n";

TEST(SlateTextTest, ReordersOnlyTheTextThePlayerDrawsAndDecodesItBack) {
  TempDir d;
  d.Write("lesson.txt", kCourse);
  const ToolRun enc = RunTool(d, "slate-text", "encode lesson.txt LESSON.DEF");
  ASSERT_EQ(enc.status, 0) << enc.err;
  // Status 0 alone does not show a quiet run: decode, for one, can print notes and still succeed.
  EXPECT_EQ(enc.err, "");
  // The literal stands in the order of the stored bytes. CodePage changes the encoding of a string
  // but not its order, so a Hebrew word that the player draws is already reversed here, while one
  // it does not draw looks as it does in kCourse.
  const std::string expected = CodePage(
      "; שיעור ראשון\r\n"                          // a comment the player drops, as it is
      "#WIN=0,MENU,1\r\n"
      "(#BAR=1,3,1,ישאר טירפת,NOT DRAWN\r\n"        // the title up to its comma
      ")123 (םלוע) םולש\r\n"                        // mirrored brackets, the number kept whole
      ")WORD: אבא ABA - DAD.\r\n"
      "(#PIC=0,0,תמונה.SCR,0\r\n"                   // a file name keeps its order
      "#ICO=1,10,10,50,20,0,D,א\r\n"                // and so does a hot-spot key
      "#END\r\n");
  EXPECT_EQ(ReadText(d.Path() / "LESSON.DEF"), expected);
  const ToolRun dec = RunTool(d, "slate-text", "decode LESSON.DEF back.txt");
  ASSERT_EQ(dec.status, 0) << dec.err;
  EXPECT_EQ(ReadText(d.Path() / "back.txt"), kCourse);
}

TEST(SlateTextTest, DecodeWritesToStandardOutputWhenNoFileIsGiven) {
  TempDir d;
  d.Write("lesson.txt", kCourse);
  ASSERT_EQ(RunTool(d, "slate-text", "encode lesson.txt LESSON.DEF").status, 0);
  const ToolRun dec = RunTool(d, "slate-text", "decode LESSON.DEF");
  ASSERT_EQ(dec.status, 0) << dec.err;
  // The whole stream is compared, so a progress line or a note printed to standard output would
  // fail here.
  EXPECT_EQ(dec.out, kCourse);
}

TEST(SlateTextTest, ALineJoinedWithSlashIsReorderedAsOneText) {
  TempDir d;
  d.Write("in.txt", "#WIN=0,A,1\n)אבג/\n(דהו\n#END\n");
  ASSERT_EQ(RunTool(d, "slate-text", "encode in.txt OUT.DEF").status, 0);
  // The player joins ")אבג" and "דהו" into the text "אבגדהו" and draws it "והדגבא".
  EXPECT_EQ(ReadText(d.Path() / "OUT.DEF"), CodePage("#WIN=0,A,1\r\n)והד/\r\n(גבא\r\n#END\r\n"));
  // decode has to join the two lines before it turns them back, and cut at the same place, or
  // letters would return to the wrong line.
  ASSERT_EQ(RunTool(d, "slate-text", "decode OUT.DEF back.txt").status, 0);
  EXPECT_EQ(ReadText(d.Path() / "back.txt"), "#WIN=0,A,1\n)אבג/\n(דהו\n#END\n");
}

TEST(SlateTextTest, AForcedDirectionKeepsTheColumnsOfAWordList) {
  TempDir d;
  // The first letter is Hebrew, so without an option the text would run right to left and SHALOM
  // would land in the left column. --ltr keeps both columns in place and turns just the letters
  // inside the Hebrew word.
  d.Write("in.txt", "#WIN=0,A,1\n)שלום   SHALOM\n#END\n");
  ASSERT_EQ(RunTool(d, "slate-text", "encode --ltr in.txt LTR.DEF").status, 0);
  EXPECT_EQ(ReadText(d.Path() / "LTR.DEF"), CodePage("#WIN=0,A,1\r\n)םולש   SHALOM\r\n#END\r\n"));
  // decode is given --ltr as well. Without it, decode would have to put U+200E before this text,
  // and the result would differ from the input.
  ASSERT_EQ(RunTool(d, "slate-text", "decode --ltr LTR.DEF back.txt").status, 0);
  EXPECT_EQ(ReadText(d.Path() / "back.txt"), "#WIN=0,A,1\n)שלום   SHALOM\n#END\n");
}

TEST(SlateTextTest, AByteOrderMarkAndWindowsLineEndsAreRead) {
  TempDir d;
  // EF BB BF is the UTF-8 byte order mark. The last line has no line end on purpose.
  d.Write("in.txt", "\xEF\xBB\xBF#WIN=0,A,1\r\n)שלום\r\n#END");
  ASSERT_EQ(RunTool(d, "slate-text", "encode in.txt OUT.DEF").status, 0);
  EXPECT_EQ(ReadText(d.Path() / "OUT.DEF"), CodePage("#WIN=0,A,1\r\n)םולש\r\n#END"));
}

TEST(SlateTextTest, DecodeNamesTheLinesNoReadingDrawsAndStopsAtTheEndOfFileMark) {
  TempDir d;
  // No reading of either direction draws a Hebrew letter and a number left of a full stop and a
  // Latin letter.
  d.Write("OLD.DEF", "#WIN=0,A,1\r\n)" + CodePage("א1.B") + "\r\n#END\r\n\x1A" + "after the mark");
  const ToolRun dec = RunTool(d, "slate-text", "decode OLD.DEF old.txt");
  // A line without an exact reading earns a note but does not stop the work, so the status stays 0
  // and old.txt is written.
  ASSERT_EQ(dec.status, 0) << dec.err;
  // Line and column count from 1; column 2 is the first character after the lead ")".
  EXPECT_NE(dec.err.find("OLD.DEF:2:2: note: no reading draws exactly as this text"), std::string::npos) << dec.err;
  // 14 is the length of "after the mark"; the mark 1Ah itself is not counted.
  EXPECT_NE(dec.err.find("the 14 bytes after it are left out"), std::string::npos) << dec.err;
  // The doubtful line is still given, turned end to end: the stored א1.B comes out as B.1א.
  // Nothing from behind the 1Ah reaches the text.
  EXPECT_EQ(ReadText(d.Path() / "old.txt"), "#WIN=0,A,1\n)B.1א\n#END\n");
}

// The demo is built with --ltr: a line that begins with a Hebrew word draws left to right, which
// its own first letter does not give. decode marks it, and encode without options honours the mark.
TEST(SlateTextTest, EveryDemoLessonSurvivesDecodeAndEncodeWithoutOptions) {
  int lessons = 0, marked = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(kDemo)) {
    // The iterator does not descend into subdirectories, so the lesson sources in demo/src are not
    // visited.
    if (e.path().extension() != ".DEF") continue;
    ++lessons;
    TempDir d;
    fs::copy_file(e.path(), d.Path() / "IN.DEF");
    const ToolRun dec = RunTool(d, "slate-text", "decode IN.DEF text.txt");
    ASSERT_EQ(dec.status, 0) << e.path() << ": " << dec.err;
    // A note about a line without an exact reading, or about bytes left out, would show here even
    // though the status is 0.
    EXPECT_EQ(dec.err, "") << e.path();
    const std::string text = ReadText(d.Path() / "text.txt");
    // The search resumes one byte on. It cannot find the same mark twice, because the first byte
    // of its UTF-8 form E2 80 8E does not occur again inside it.
    for (std::size_t at = text.find("\u200E"); at != std::string::npos; at = text.find("\u200E", at + 1)) ++marked;
    const ToolRun enc = RunTool(d, "slate-text", "encode text.txt OUT.DEF");
    ASSERT_EQ(enc.status, 0) << e.path() << ": " << enc.err;
    // Comparing inside EXPECT_TRUE keeps the failure message to the file name; EXPECT_EQ would
    // print both lessons in full.
    EXPECT_TRUE(ReadText(d.Path() / "OUT.DEF") == ReadText(e.path()))
        << e.path() << " changed in decode and encode";
  }
  // The count is exact, so adding a lesson to the demo or taking one away means changing it.
  // Without it, a directory with no lesson in it would pass through the loop unnoticed.
  EXPECT_EQ(lessons, 4);
  EXPECT_GT(marked, 0) << "the demo's word lists read left to right only after a mark";
}

// Encodes `text` without options into `def` (given in UTF-8 in drawing order, written in the
// code page) and decodes that back into `text`.
void ExpectEncodedAndDecodedBack(const std::string& text, const std::string& def) {
  TempDir d;
  d.Write("in.txt", text);
  const ToolRun enc = RunTool(d, "slate-text", "encode in.txt OUT.DEF");
  // A failed ASSERT returns from this helper and not from the test that called it, so lines after
  // the call would still run.
  ASSERT_EQ(enc.status, 0) << enc.err;
  EXPECT_EQ(ReadText(d.Path() / "OUT.DEF"), CodePage(def));
  // decode gets no options either. The text comes back whole only if decode finds the same
  // direction by itself or writes the mark that gives it.
  ASSERT_EQ(RunTool(d, "slate-text", "decode OUT.DEF back.txt").status, 0);
  EXPECT_EQ(ReadText(d.Path() / "back.txt"), text);
}

// The marks steer the tool and are not stored: neither appears in the expected lesson bytes. In
// the second text the Latin word MENU stands first and would make the line run left to right;
// U+200F overrides that and sends MENU to the right end.
TEST(SlateTextTest, AMarkBeforeATextGivesItsDirectionAndDecodeWritesItBack) {
  // Left to right the Hebrew word keeps its column; right to left the Latin one goes right.
  ExpectEncodedAndDecodedBack("#WIN=0,A,1\n)\u200Eשלום   SHALOM\n(#BAR=1,3,1,\u200FMENU - תפריט\n#END\n",
                              "#WIN=0,A,1\r\n)םולש   SHALOM\r\n(#BAR=1,3,1,טירפת - MENU\r\n#END\r\n");
}

// The two strings of the call differ in their line ends alone. A drawn line with a similar mix,
// "מילה 3 ABC", is refused in the next test, so this one fails if encode checks or turns a
// comment, a file name or a key.
TEST(SlateTextTest, CommentsAndFieldsKeepTheirOrderBothWays) {
  // Mixed text that no direction would read back, where the player draws none of it.
  ExpectEncodedAndDecodedBack("; הערה: 3 ABC, ו-2 דברים\n#WIN=0,A,1\n(#PIC=0,0,ת1.SCR,0\n#ICO=1,1,1,9,9,0,D,א\n#END\n",
                              "; הערה: 3 ABC, ו-2 דברים\r\n#WIN=0,A,1\r\n(#PIC=0,0,ת1.SCR,0\r\n#ICO=1,1,1,9,9,0,D,א\r\n#END\r\n");
}

TEST(SlateTextTest, NamesEveryRefusedLineOfAFileInOneRun) {
  TempDir d;
  d.Write("in.txt",
          "; fine\n"
          "; a mark \u200F in a comment\n"       // a mark where nothing is drawn
          "#WIN=0,A,1\n"
          ")a€b\n"                                // no place in the code page
          ")good line\n"
          ")מילה 3 ABC\n"                         // reads back differently
          ")ab\xFF\n"                             // not UTF-8
          "#END\n");
  // encode has to go on past the first refused line and gather the rest, although no file will
  // come of it.
  const ToolRun run = RunTool(d, "slate-text", "encode in.txt OUT.DEF");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(LineCount(run.err), 4) << run.err;
  std::size_t at = 0;
  for (const char* where : {"in.txt:2:10: ", "in.txt:4:3: ", "in.txt:6:2: ", "in.txt:7:4: "}) {
    // Searching on from the last hit tests the order of the messages as well as their presence.
    // After a miss `at` stays where it was, so the remaining places are still looked for.
    const std::size_t found = run.err.find(where, at);
    EXPECT_NE(found, std::string::npos) << where << " in order in " << run.err;
    if (found != std::string::npos) at = found;
  }
  EXPECT_FALSE(fs::exists(d.Path() / "OUT.DEF"));
}

TEST(SlateTextTest, ReadsWindows1255TextAndHintsAtItWhenNotTold) {
  TempDir d;
  // "שלום" and "עולם" in Windows-1255: alef is E0h; FDh is its left-to-right mark.
  const std::string cp1255 = "#WIN=0,A,1\r\n)\xF9\xEC\xE5\xED \xF2\xE5\xEC\xED\r\n)\xFD\xF9\xEC\xE5\xED   SHALOM\r\n#END\r\n";
  d.Write("in.txt", cp1255);
  const ToolRun unsaid = RunTool(d, "slate-text", "encode in.txt OUT.DEF");
  EXPECT_EQ(unsaid.status, 1);
  EXPECT_NE(unsaid.err.find("in.txt:2:2: not UTF-8 text (the file looks like Windows-1255: give --from cp1255)"),
            std::string::npos)
      << unsaid.err;
  const ToolRun told = RunTool(d, "slate-text", "encode --from cp1255 in.txt OUT.DEF");
  ASSERT_EQ(told.status, 0) << told.err;
  // FDh acts as U+200E does: SHALOM keeps its column in the second text, and the mark itself is
  // not stored.
  EXPECT_EQ(ReadText(d.Path() / "OUT.DEF"), CodePage("#WIN=0,A,1\r\n)םלוע םולש\r\n)םולש   SHALOM\r\n#END\r\n"));
  d.Write("bad.txt", "#WIN=0,A,1\n)\xF9\xCA\n#END\n");
  // Naming the encoding does not switch off the check of the bytes. CAh comes after the ")" and
  // F9h, hence column 3.
  const ToolRun undefined = RunTool(d, "slate-text", "encode --from cp1255 bad.txt BAD.DEF");
  EXPECT_EQ(undefined.status, 1);
  EXPECT_NE(undefined.err.find("bad.txt:2:3: a byte that stands for no character in Windows-1255"), std::string::npos)
      << undefined.err;
}

TEST(SlateTextTest, ALessonGivenToEncodeIsToldToBeDecoded) {
  TempDir d;
  // The letters are stored as 8Dh 85h 8Ch 99h. In UTF-8 such bytes can only continue a character,
  // so the file is not UTF-8 text. Encoding a finished lesson would also turn its text a second
  // time.
  d.Write("in.txt", "#WIN=0,A,1\r\n)" + CodePage("םולש") + "\r\n#END\r\n");
  const ToolRun run = RunTool(d, "slate-text", "encode in.txt OUT.DEF");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("looks like a lesson in the DOS Hebrew code page already"), std::string::npos) << run.err;
}

// decode followed by encode gives back every lesson of the demo course byte for byte, and
// decode gives back its sources: the demo is built with --ltr.
TEST(SlateTextTest, DemoLessonsSurviveDecodeAndEncode) {
  for (const char* name : {"QKEXP", "DEMO", "COMMON"}) {
    TempDir d;
    std::string lower(name);
    // The sources have lower-case names: QKEXP.DEF belongs to src/qkexp.def.txt. The cast to
    // unsigned char is needed because std::tolower is undefined for negative values other than
    // EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    fs::copy_file(kDemo / (std::string(name) + ".DEF"), d.Path() / "IN.DEF");
    const ToolRun dec = RunTool(d, "slate-text", "decode --ltr IN.DEF text.txt");
    ASSERT_EQ(dec.status, 0) << name << ": " << dec.err;
    EXPECT_EQ(dec.err, "") << name;
    EXPECT_TRUE(ReadText(d.Path() / "text.txt") == ReadText(kDemo / "src" / (lower + ".def.txt")))
        << name << " does not decode to its source";
    const ToolRun enc = RunTool(d, "slate-text", "encode --ltr text.txt OUT.DEF");
    ASSERT_EQ(enc.status, 0) << name << ": " << enc.err;
    EXPECT_TRUE(ReadText(d.Path() / "OUT.DEF") == ReadText(d.Path() / "IN.DEF"))
        << name << " changed in decode and encode";
  }
}

// One row of the table of refusals. Status 1 goes with input that cannot be used, 64 with a wrong
// command line, which includes an output name that is a directory or a symbolic link.
struct BadText {
  const char* what;
  const char* args;      // the input is in.txt (or in.DEF for decode), the output out.DEF
  std::string input;
  int status;
  const char* message;   // the one line on standard error contains this
};

TEST(SlateTextTest, RefusesBadTextWithOneLineAndWritesNothing) {
  // Columns count characters, not bytes: after "; ש" the vowel point is at column 4, though the
  // letter takes two bytes. The line of 300 is reported at 256, the first character past the
  // limit. In "א WIN# ב" the # would move to the left of WIN and read as #WIN. In "#/ND" the lead
  // # stays and "/ND" turns into "ND/", whose last slash would join the next line.
  const BadText cases[] = {
      {"a byte that is not UTF-8", "encode in.txt out.DEF", "#WIN=0,A,1\n)ab\xFF\n", 1, "in.txt:2:4: not UTF-8 text"},
      {"a character without a place", "encode in.txt out.DEF", "#WIN=0,A,1\n)a€b\n", 1,
       "in.txt:2:3: U+20AC € has no place in the Hebrew code page"},
      {"a Hebrew vowel point", "encode in.txt out.DEF", "; ש\xD6\xB8\n", 1,
       "in.txt:1:4: U+05B8 ָ has no place in the Hebrew code page (it has letters only: remove the vowel points and "
       "marks)"},
      {"the end-of-file character", "encode in.txt out.DEF", "ab\x1A\n", 1,
       "in.txt:1:3: the character 1Ah would end the file for the player"},
      {"a line longer than the player reads", "encode in.txt out.DEF", std::string(300, 'x') + "\n", 1,
       "in.txt:1:256: 300 characters; the player reads 255 of a line"},
      {"a line that would read back in the other direction", "encode in.txt out.DEF",
       "#WIN=0,A,1\n)שלום SHALOM AND MORE WORDS\n#END\n", 1,
       "in.txt:2:2: the drawn order of \"שלום SHALOM AND MORE WORDS\" would read back as \"SHALOM AND MORE WORDS "
       "שלום\"; put U+200E, the left-to-right mark, before the text to draw it left to right"},
      {"a number before a Latin word in Hebrew", "encode in.txt out.DEF", "#WIN=0,A,1\n)מילה 3 ABC\n#END\n", 1,
       "would read back as \"מילה ABC 3\"; reword it"},
      {"text whose drawing would make a command", "encode in.txt out.DEF", "#WIN=0,A,1\n)א WIN# ב\n#END\n", 1,
       "in.txt:2:2: turning the text round would change what the line does for the player"},
      {"text whose drawing would join the next line", "encode --rtl in.txt out.DEF", "#WIN=0,A,1\n#/ND\n#END\n", 1,
       "in.txt:2:2: turning the text round would change what the line does for the player"},
      {"a missing input", "encode missing.txt out.DEF", "", 1, "missing.txt: no such file"},
      {"a directory as input", "encode dir out.DEF", "", 1, "dir: is a directory, not a file"},
      {"a directory as output", "encode in.txt dir", "x\n", 64, "dir: is a directory, not a file"},
      {"a symbolic link as output", "encode in.txt link", "x\n", 64, "link: is a symbolic link"},
      {"no command", "", "", 64, "no command given"},
      {"an unknown command", "frob in.txt", "", 64, "unknown command frob"},
      {"encode without an output", "encode in.txt", "x\n", 64, "encode takes IN.txt and OUT.DEF"},
      {"decode with three files", "decode in.txt a b", "x\n", 64, "decode takes IN.DEF"},
      {"both directions", "encode --ltr --rtl in.txt out.DEF", "x\n", 64, "--ltr and --rtl together"},
      {"an unknown option", "encode --right in.txt out.DEF", "x\n", 64, "unknown option --right"},
      {"an unknown encoding", "encode --from latin1 in.txt out.DEF", "x\n", 64, "--from takes utf8 or cp1255, not latin1"},
      {"an encoding for decode", "decode --from cp1255 in.txt", "x\n", 64, "--from is for encode"},
  };
  for (const BadText& c : cases) {
    TempDir d;
    d.Write("in.txt", c.input);
    fs::create_directory(d.Path() / "dir");
    d.Write("target", "kept");
    // If the tool wrote through the link, the change would appear in target, whose text is checked
    // at the end of the round.
    fs::create_symlink(d.Path() / "target", d.Path() / "link");
    ASSERT_EQ(::mkfifo((d.Path() / "fifo").c_str(), 0600), 0);
    // Taken after the fixtures and before the run, so an out.DEF or a temporary file left behind
    // shows as a difference in the names.
    const auto before = DirectoryNames(d.Path());
    const ToolRun run = RunTool(d, "slate-text", c.args);
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    // Exactly one line: usage text printed after the fault would fail here.
    EXPECT_EQ(LineCount(run.err), 1) << c.what << ": " << run.err;
    EXPECT_EQ(DirectoryNames(d.Path()), before) << c.what << " left a file";
    EXPECT_EQ(ReadText(d.Path() / "target"), "kept") << c.what;
  }
}

TEST(SlateTextTest, AFullDiskIsAFailureThatLeavesTheOldOutput) {
  TempDir d;
  std::string big;
  // In the code page a line takes 21 bytes plus the digits of i, \r\n included. The 200 lines make
  // 4690 bytes, well over the 1024 given to DiskFullAfter below.
  for (int i = 0; i < 200; ++i) big += "; שורה " + std::to_string(i) + " בהערה ארוכה\n";
  d.Write("in.txt", big);
  d.Write("OUT.DEF", "the old lesson");
  const ToolRun run = RunTool(d, "slate-text", "encode in.txt OUT.DEF", DiskFullAfter(1024));
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("OUT.DEF: cannot write"), std::string::npos) << run.err;
  // This rules out emptying OUT.DEF before the new bytes are stored. The list of names that
  // follows rules out a leftover temporary file as well.
  EXPECT_EQ(ReadText(d.Path() / "OUT.DEF"), "the old lesson");
  EXPECT_EQ(DirectoryNames(d.Path()), (std::vector<std::string>{"OUT.DEF", "in.txt"}));
  // The same failure with no old output: not even an empty NEW.DEF may remain.
  const ToolRun small = RunTool(d, "slate-text", "encode in.txt NEW.DEF", DiskFullAfter(0));
  EXPECT_EQ(small.status, 1) << small.err;
  EXPECT_FALSE(fs::exists(d.Path() / "NEW.DEF"));
}

TEST(SlateTextTest, AFullStandardOutputIsAFailure) {
  TempDir d;
  d.Write("IN.DEF", "#WIN=0,A,1\r\n)ABC\r\n#END\r\n");
  // On Linux a write to /dev/full fails for lack of space. The shell is used to make that device
  // the standard output, which "-" names as the file to write. The echo saves the status of the
  // tool.
  const std::string cmd = "cd '" + d.Path().string() + "' && '" SLATE_TOOLS_DIR "/slate-text' decode IN.DEF - " +
                          "> /dev/full 2> err.txt; echo $? > status.txt";
  // This is the status of the last echo, so 0 means that the shell did its part, whatever the tool
  // returned.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(ReadText(d.Path() / "status.txt"), "1\n");
  EXPECT_EQ(ReadText(d.Path() / "err.txt"), "slate-text: -: cannot write: No space left on device\n");
}

TEST(SlateTextTest, HelpDescribesWhatIsReorderedAndTheExitStatuses) {
  TempDir d;
  const ToolRun run = RunTool(d, "slate-text", "--help");
  EXPECT_EQ(run.status, 0);
  // The phrases are matched literally, so rewording the help text means changing this list too.
  for (const char* part : {"encode [--ltr|--rtl] [--from utf8|cp1255] IN.txt OUT.DEF", "BAR line", "plain line", "lead",
                           "FriBidi", "U+200E", "exit status: 0", "64 bad command line"})
    EXPECT_NE(run.out.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace slate::testing
