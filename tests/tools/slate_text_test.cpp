// slate-text as course authors and archivists run it: whole lesson files both ways, the demo
// course's lessons, and every way its input or command line can be wrong.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "common/codepage.h"
#include "support/rig.h"
#include "tool_run.h"

namespace slate::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(SLATE_SOURCE_DIR) / "demo";

// The code-page bytes of UTF-8 text, for writing expected lesson bytes readably.
std::string CodePage(std::string_view utf8) { return text::ToCodePage(text::DecodeUtf8(utf8).text).bytes; }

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
  EXPECT_EQ(enc.err, "");
  const std::string expected = CodePage(
      "ןושאר רועיש ;\r\n"                          // a comment the player drops, read right to left
      "#WIN=0,MENU,1\r\n"
      "(#BAR=1,3,1,ישאר טירפת,NOT DRAWN\r\n"        // the title up to its comma
      ")123 (םלוע) םולש\r\n"                        // mirrored brackets, the number kept whole
      ")WORD: אבא ABA - DAD.\r\n"
      "(#PIC=0,0,תמונה.SCR,0\r\n"                   // a file name keeps its order
      "#ICO=1,10,10,50,20,0,D,א\r\n"                // and so does a hot-spot key
      "#END\r\n");
  EXPECT_EQ(ReadFileBytes(d.Path() / "LESSON.DEF"), expected);
  const ToolRun dec = RunTool(d, "slate-text", "decode LESSON.DEF back.txt");
  ASSERT_EQ(dec.status, 0) << dec.err;
  EXPECT_EQ(ReadFileBytes(d.Path() / "back.txt"), kCourse);
}

TEST(SlateTextTest, DecodeWritesToStandardOutputWhenNoFileIsGiven) {
  TempDir d;
  d.Write("lesson.txt", kCourse);
  ASSERT_EQ(RunTool(d, "slate-text", "encode lesson.txt LESSON.DEF").status, 0);
  const ToolRun dec = RunTool(d, "slate-text", "decode LESSON.DEF");
  ASSERT_EQ(dec.status, 0) << dec.err;
  EXPECT_EQ(dec.out, kCourse);
}

TEST(SlateTextTest, ALineJoinedWithSlashIsReorderedAsOneText) {
  TempDir d;
  d.Write("in.txt", "#WIN=0,A,1\n)אבג/\n(דהו\n#END\n");
  ASSERT_EQ(RunTool(d, "slate-text", "encode in.txt OUT.DEF").status, 0);
  // The player joins ")אבג" and "דהו" into the text "אבגדהו" and draws it "והדגבא".
  EXPECT_EQ(ReadFileBytes(d.Path() / "OUT.DEF"), CodePage("#WIN=0,A,1\r\n)והד/\r\n(גבא\r\n#END\r\n"));
  ASSERT_EQ(RunTool(d, "slate-text", "decode OUT.DEF back.txt").status, 0);
  EXPECT_EQ(ReadFileBytes(d.Path() / "back.txt"), "#WIN=0,A,1\n)אבג/\n(דהו\n#END\n");
}

TEST(SlateTextTest, AForcedDirectionKeepsTheColumnsOfAWordList) {
  TempDir d;
  d.Write("in.txt", "#WIN=0,A,1\n)שלום   SHALOM\n#END\n");
  ASSERT_EQ(RunTool(d, "slate-text", "encode --ltr in.txt LTR.DEF").status, 0);
  EXPECT_EQ(ReadFileBytes(d.Path() / "LTR.DEF"), CodePage("#WIN=0,A,1\r\n)םולש   SHALOM\r\n#END\r\n"));
  ASSERT_EQ(RunTool(d, "slate-text", "decode --ltr LTR.DEF back.txt").status, 0);
  EXPECT_EQ(ReadFileBytes(d.Path() / "back.txt"), "#WIN=0,A,1\n)שלום   SHALOM\n#END\n");
}

TEST(SlateTextTest, AByteOrderMarkAndWindowsLineEndsAreRead) {
  TempDir d;
  d.Write("in.txt", "\xEF\xBB\xBF#WIN=0,A,1\r\n)שלום\r\n#END");
  ASSERT_EQ(RunTool(d, "slate-text", "encode in.txt OUT.DEF").status, 0);
  EXPECT_EQ(ReadFileBytes(d.Path() / "OUT.DEF"), CodePage("#WIN=0,A,1\r\n)םולש\r\n#END"));
}

TEST(SlateTextTest, DecodeNamesTheLinesNoReadingDrawsAndStopsAtTheEndOfFileMark) {
  TempDir d;
  // Hebrew leftmost and Latin rightmost cannot be what any line draws as.
  d.Write("OLD.DEF", "#WIN=0,A,1\r\n)" + CodePage("אב AB") + "\r\n#END\r\n\x1A" + "after the mark");
  const ToolRun dec = RunTool(d, "slate-text", "decode OLD.DEF old.txt");
  ASSERT_EQ(dec.status, 0) << dec.err;
  EXPECT_NE(dec.err.find("OLD.DEF:2:2: note: no reading draws exactly as this text"), std::string::npos) << dec.err;
  EXPECT_NE(dec.err.find("the 14 bytes after it are left out"), std::string::npos) << dec.err;
  EXPECT_EQ(ReadFileBytes(d.Path() / "old.txt"), "#WIN=0,A,1\n)AB בא\n#END\n");
}

// decode followed by encode gives back every lesson of the demo course byte for byte, and
// decode gives back its sources: the demo is built with --ltr.
TEST(SlateTextTest, DemoLessonsSurviveDecodeAndEncode) {
  for (const char* name : {"QKEXP", "DEMO", "COMMON"}) {
    TempDir d;
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    fs::copy_file(kDemo / (std::string(name) + ".DEF"), d.Path() / "IN.DEF");
    const ToolRun dec = RunTool(d, "slate-text", "decode --ltr IN.DEF text.txt");
    ASSERT_EQ(dec.status, 0) << name << ": " << dec.err;
    EXPECT_EQ(dec.err, "") << name;
    EXPECT_TRUE(ReadFileBytes(d.Path() / "text.txt") == ReadFileBytes(kDemo / "src" / (lower + ".def.txt")))
        << name << " does not decode to its source";
    const ToolRun enc = RunTool(d, "slate-text", "encode --ltr text.txt OUT.DEF");
    ASSERT_EQ(enc.status, 0) << name << ": " << enc.err;
    EXPECT_TRUE(ReadFileBytes(d.Path() / "OUT.DEF") == ReadFileBytes(d.Path() / "IN.DEF"))
        << name << " changed in decode and encode";
  }
}

struct BadText {
  const char* what;
  const char* args;      // the input is in.txt (or in.DEF for decode), the output out.DEF
  std::string input;
  int status;
  const char* message;   // the one line on standard error contains this
};

TEST(SlateTextTest, RefusesBadTextWithOneLineAndWritesNothing) {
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
       "שלום\"; give the direction with --ltr or --rtl"},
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
  };
  for (const BadText& c : cases) {
    TempDir d;
    d.Write("in.txt", c.input);
    fs::create_directory(d.Path() / "dir");
    d.Write("target", "kept");
    fs::create_symlink(d.Path() / "target", d.Path() / "link");
    ASSERT_EQ(::mkfifo((d.Path() / "fifo").c_str(), 0600), 0);
    const auto before = DirectoryNames(d.Path());
    const ToolRun run = RunTool(d, "slate-text", c.args);
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    EXPECT_EQ(LineCount(run.err), 1) << c.what << ": " << run.err;
    EXPECT_EQ(DirectoryNames(d.Path()), before) << c.what << " left a file";
    EXPECT_EQ(ReadFileBytes(d.Path() / "target"), "kept") << c.what;
  }
}

TEST(SlateTextTest, AFullDiskIsAFailureThatLeavesTheOldOutput) {
  TempDir d;
  std::string big;
  for (int i = 0; i < 200; ++i) big += "; שורה " + std::to_string(i) + " בהערה ארוכה\n";
  d.Write("in.txt", big);
  d.Write("OUT.DEF", "the old lesson");
  const ToolRun run = RunTool(d, "slate-text", "encode in.txt OUT.DEF", DiskFullAfter(1024));
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("OUT.DEF: cannot write"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFileBytes(d.Path() / "OUT.DEF"), "the old lesson");
  EXPECT_EQ(DirectoryNames(d.Path()), (std::vector<std::string>{"OUT.DEF", "in.txt"}));
  const ToolRun small = RunTool(d, "slate-text", "encode in.txt NEW.DEF", DiskFullAfter(0));
  EXPECT_EQ(small.status, 1) << small.err;
  EXPECT_FALSE(fs::exists(d.Path() / "NEW.DEF"));
}

TEST(SlateTextTest, AFullStandardOutputIsAFailure) {
  TempDir d;
  d.Write("IN.DEF", "#WIN=0,A,1\r\n)ABC\r\n#END\r\n");
  const std::string cmd = "cd '" + d.Path().string() + "' && '" SLATE_TOOLS_DIR "/slate-text' decode IN.DEF - " +
                          "> /dev/full 2> err.txt; echo $? > status.txt";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(ReadFileBytes(d.Path() / "status.txt"), "1\n");
  EXPECT_EQ(ReadFileBytes(d.Path() / "err.txt"), "slate-text: -: cannot write: No space left on device\n");
}

TEST(SlateTextTest, HelpDescribesWhatIsReorderedAndTheExitStatuses) {
  TempDir d;
  const ToolRun run = RunTool(d, "slate-text", "--help");
  EXPECT_EQ(run.status, 0);
  for (const char* part : {"encode [--ltr|--rtl] IN.txt OUT.DEF", "BAR line", "plain line", "lead", "FriBidi",
                           "exit status: 0", "64 bad command line"})
    EXPECT_NE(run.out.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace slate::testing
