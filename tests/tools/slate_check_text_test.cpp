// The lesson checker on the text of lessons: Hebrew written in UTF-8, as editors write it, is
// told from the code page the player draws, in fixture lines, in the demo course as committed
// (code page) and in its sources (UTF-8), and the advice it gives is the one that mends it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "check_run.h"
#include "support/rig.h"
#include "text/codepage.h"
#include "tool_run.h"

namespace slate::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(SLATE_SOURCE_DIR) / "demo";

// The code-page bytes of UTF-8 text, for writing code-page fixtures readably.
std::string CodePage(std::string_view utf8) { return text::ToCodePage(text::DecodeUtf8(utf8).text).bytes; }

constexpr const char* kAdvice =
    " Hebrew letters in UTF-8, as editors write them, which the player draws as other characters; convert the file "
    "to the lessons' code page: ";

// The error on the first UTF-8 line of the lesson L1.DEF, with the commands that convert it.
std::string Utf8Finding(const std::string& where, const std::string& lines) {
  return where + ": error: " + lines + kAdvice + "mv L1.DEF L1.txt && slate-text encode L1.txt L1.DEF";
}

// A lesson whose one window MENU holds `body`.
std::string Menu(const std::string& body) { return "#PAT=INTRO,MENU\n#WIN=0,MENU,1\n" + body + "#END\n"; }

struct TextCase {
  const char* what;
  std::string lesson;
  std::vector<std::string> findings;
};

TEST(SlateCheckTextTest, RefusesUtf8HebrewOnTheFirstLineThePlayerReads) {
  std::string cut_letters = "(";
  for (int i = 0; i < 128; ++i) cut_letters += "א";  // 257 bytes: the reader keeps 255, half a letter at the end
  const TextCase cases[] = {
      {"a text line in UTF-8", Menu("(שלום\n"), {Utf8Finding("L1.DEF:3:2", "this line holds")}},
      {"three lines in UTF-8, the first on line 4", Menu("(HELLO\n(שלום\n(#BAR=1,3,1,תפריט\n(עולם\n"),
       {Utf8Finding("L1.DEF:4:2", "this line and 2 others hold")}},
      {"a window name in UTF-8, the column counted in characters",
       "#PAT=INTRO,MENU\n#WIN=0,MENU,1\n(#SHO=X תפריט\n#END\n#WIN=0,X תפריט,1\n#END\n",
       {Utf8Finding("L1.DEF:3:9", "this line and 1 other hold")}},
      {"UTF-8 in a comment outside windows, which the player drops", "; שיעור ראשון\n" + Menu(""), {}},
      {"code-page Hebrew in text and a title", Menu(CodePage("(שלום עולם\n(#BAR=1,3,1,תפריט ראשי\n")), {}},
      {"code-page box drawing before a letter (bytes D7 90), then more letters", Menu(CodePage("(╫נא\n")), {}},
      {"one UTF-8 line among code-page lines", Menu(CodePage("(שלום\n") + ")עולם\n"),
       {Utf8Finding("L1.DEF:4:2", "this line holds")}},
      {"a UTF-8 line cut inside a letter by the reader", Menu(cut_letters + "\n"),
       {Utf8Finding("L1.DEF:3:2", "this line holds"),
        "L1.DEF:3:82: warning: only 80 characters after the lead character are used; the last 174 of this line are "
        "lost"}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir course;
    WriteFixedFiles(course);
    course.Write("QKEXP.DEF", kShared);
    course.Write("L1.DEF", c.lesson);
    const CheckRun run = Check(course, "L1");
    EXPECT_EQ(run.status, c.findings.empty() ? 0 : 1);
    EXPECT_EQ(run.findings, c.findings) << Joined(run.findings);
  }
}

// The commands keep the text under a name that no file of the course has, so that following them
// never writes over a file the author keeps.
TEST(SlateCheckTextTest, KeepsTheTextUnderAFreeNameInTheCommandsThatConvert) {
  TempDir course;
  WriteCourse(course, Menu("(שלום\n"));
  course.Write("l1.txt", "the author's own notes");
  course.Write("L1-2.TXT", "and more");
  const CheckRun run = Check(course, "L1");
  ASSERT_EQ(run.findings.size(), 1u) << Joined(run.findings);
  EXPECT_NE(run.findings[0].find(": mv L1.DEF L1-3.txt && slate-text encode L1-3.txt L1.DEF"), std::string::npos)
      << run.findings[0];
}

// The commands an error ends with, run in the course as the author would paste them, mend the
// lesson: the text goes through slate-text from UTF-8 or from the Windows code page.
TEST(SlateCheckTextTest, TheCommandsAnErrorGivesMendTheLesson) {
  const std::pair<const char*, std::string> cases[] = {
      {"UTF-8", Menu("(שלום עולם\n(#BAR=1,3,1,תפריט ראשי\n")},
      {"Windows-1255", Menu("(\xF9\xEC\xE5\xED \xF2\xE5\xEC\xED\n(#BAR=1,3,1,\xFA\xF4\xF8\xE9\xE8\n")},
  };
  for (const auto& [what, lesson] : cases) {
    SCOPED_TRACE(what);
    TempDir course;
    WriteCourse(course, lesson);
    const CheckRun before = Check(course, "L1");
    ASSERT_EQ(before.status, 1);
    ASSERT_EQ(before.findings.size(), 1u) << Joined(before.findings);
    const std::string& finding = before.findings[0];
    const std::string commands = finding.substr(finding.rfind("code page: ") + std::string("code page: ").size());
    const std::string shell = "cd '" + course.Path().string() + "' && export PATH='" + SLATE_TOOLS_DIR +
                              "':\"$PATH\" && " + commands + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(shell.c_str()), 0) << commands;
    const CheckRun after = Check(course, "--strict L1");
    EXPECT_EQ(after.status, 0);
    EXPECT_TRUE(after.findings.empty()) << Joined(after.findings);
  }
}

// What the error advises mends the lesson.
TEST(SlateCheckTextTest, ALessonConvertedWithSlateTextEncodeIsClean) {
  TempDir course;
  WriteFixedFiles(course);
  course.Write("QKEXP.DEF", kShared);
  course.Write("l1.txt", Menu("(שלום עולם\n(#BAR=1,3,1,תפריט ראשי\n"));
  ASSERT_EQ(RunTool(course, "slate-text", "encode l1.txt L1.DEF").status, 0);
  const CheckRun run = Check(course, "--strict L1");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.findings.empty()) << Joined(run.findings);
}

// The demo course is written in the code page, as the player draws it: nothing to say.
TEST(SlateCheckTextTest, TheDemoCourseIsCleanEvenWhenStrict) {
  TempDir here;
  for (const char* lessons : {"", "DEMO", "LETTERS", "DEMO LETTERS"}) {
    SCOPED_TRACE(lessons);
    const CheckRun run = Check(here, "--strict --dir '" + kDemo.string() + "' " + lessons);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.findings.empty()) << Joined(run.findings);
  }
}

// The demo's sources are the same lessons in UTF-8: one error a file, on its first line of UTF-8
// Hebrew that the player reads, with the commands that convert that file.
TEST(SlateCheckTextTest, TheDemoSourcesInUtf8AreEachFoundOnce) {
  TempDir course;
  // The pictures, the library and the font as they are.
  for (const auto& e : fs::directory_iterator(kDemo)) {
    const std::string ext = e.path().extension().string();
    if (ext == ".SCR" || ext == ".LIB" || ext == ".fon") fs::copy_file(e.path(), course.Path() / e.path().filename());
  }
  const std::pair<const char*, const char*> sources[] = {
      {"qkexp.def.txt", "QKEXP.DEF"}, {"common.def.txt", "COMMON.DEF"}, {"demo.def.txt", "DEMO.DEF"},
      {"letters.def.txt", "LETTERS.DEF"}};
  for (const auto& [source, lesson] : sources) fs::copy_file(kDemo / "src" / source, course.Path() / lesson);
  const CheckRun run = Check(course, "DEMO LETTERS");
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.findings.size(), std::size(sources)) << Joined(run.findings);
  const std::regex finding(R"(([A-Z]+)\.DEF:([0-9]+):[0-9]+: error: this line (and [0-9]+ others )?holds?)" +
                           std::string(kAdvice) + R"(mv \1\.DEF \1\.txt && slate-text encode \1\.txt \1\.DEF)");
  for (const std::string& f : run.findings) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(f, m, finding)) << f;
    const std::vector<std::string> lines = LinesOf(ReadText(course.Path() / (m[1].str() + ".DEF")));
    const std::size_t line = std::stoul(m[2].str());
    ASSERT_LE(line, lines.size());
    EXPECT_NE(lines[line - 1].find("\xD7"), std::string::npos) << f;
  }
  EXPECT_EQ(run.summary, "4 errors, 0 warnings in 4 files\n");
}

}  // namespace
}  // namespace slate::testing
