// The lesson checker against tables of bad input: for every case the exit status (and with
// --strict), the findings, each naming its file and line, and a course directory left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "check_run.h"
#include "gfx/shapes.h"
#include "support/rig.h"
#include "tool_run.h"

namespace slate::testing {
namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::pair<std::string, std::string>>;

// A shared file whose one window, CLOSE in slot 1, holds `body`.
std::string Close(const std::string& body) { return "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n" + body + "#END\n"; }

// Every name in the directory with its bytes: what a run must leave as it found it.
std::vector<std::pair<std::string, std::string>> Contents(const fs::path& dir) {
  // Two of these lists are compared with ==, entry by entry and in order, so the check relies on
  // DirectoryNames listing an unchanged directory in the same order each time. A file added,
  // removed, renamed or rewritten makes the lists differ.
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& name : DirectoryNames(dir)) {
    const fs::path path = dir / name;
    // Only a regular file has bytes to read. Anything else gets this fixed mark, so a directory
    // such as BACK.SCR is compared by its name alone.
    out.emplace_back(name, fs::is_regular_file(path) ? ReadText(path) : "(directory)");
  }
  return out;
}

// One row of a table, filled by position, so the order of the fields matters. A row describes one
// course and serves for two runs over it, plain and with --strict, which must give the same
// findings.
struct BadInput {
  // Goes into the failure message through SCOPED_TRACE. The rows share one loop, so this is what
  // tells which of them failed.
  const char* what;
  Files files;       // beside the fixed files (a name ending in "/" is made a directory)
  const char* args;  // the lessons
  // 1 where the findings hold an error, 0 where they are warnings alone or there are none.
  int status;        // without --strict; with it, any finding makes the status 1
  // The complete list in the order it is printed: one finding too many, too few or out of place
  // fails the case. A finding begins with file:line:column; the column is left out when it
  // concerns a line as a whole, and the line is 0 when it concerns the file.
  std::vector<std::string> findings;
};

// Builds a fresh course for each case, runs the checker over it twice and compares the directory
// before and after. No case sees the files of another, so rows may be added or moved freely.
void ExpectFindings(const std::vector<BadInput>& cases) {
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir course;
    // Without these files each case would also report them as missing, as
    // ReportsEachMissingFixedFileAsAnError shows. QKEXP.DEF is not among them, so a case must
    // bring its own unless its absence is the point. They go first so that a case's file of the
    // same name replaces the fixed one.
    WriteFixedFiles(course);
    for (const auto& [name, text] : c.files) {
      // The test for an empty name comes first because back() on an empty string is undefined. For
      // a directory the text of the pair is not used.
      if (!name.empty() && name.back() == '/') {
        fs::create_directory(course.Path() / name);
      } else {
        course.Write(name, text);
      }
    }
    // Taken once the course is complete and before the first run. It is compared only after the
    // strict run, so the one comparison covers both runs.
    const auto before = Contents(course.Path());
    const CheckRun run = Check(course, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.findings, c.findings) << Joined(run.findings);
    // The summary is a single line even when nothing was found.
    EXPECT_EQ(LineCount(run.summary), 1) << run.summary;
    const CheckRun strict = Check(course, std::string("--strict ") + c.args);
    // c.status does not serve here, since it is 0 for a case with warnings alone. The lower-case
    // #tex case, for one, ends with 0 in the plain run and 1 in this one.
    EXPECT_EQ(strict.status, c.findings.empty() ? 0 : 1);
    // --strict changes the exit status and nothing in the findings.
    EXPECT_EQ(strict.findings, c.findings);
    EXPECT_EQ(Contents(course.Path()), before);
  }
}

TEST(SlateCheckInputTest, ReportsMissingAndUnreadableFilesAsErrors) {
  ExpectFindings({
      {"a missing picture", {{"QKEXP.DEF", Close("(#PIC=0,0,BACK.SCR\n")}}, "", 1,
       {"QKEXP.DEF:3:11: error: picture \"BACK.SCR\" is missing from the course directory: the player sounds the bell "
        "instead"}},
      {"a picture that is a directory", {{"QKEXP.DEF", Close("(#PIC=0,0,BACK.SCR\n")}, {"BACK.SCR/", ""}}, "", 1,
       {"QKEXP.DEF:3:11: error: picture \"BACK.SCR\" is missing from the course directory: the player sounds the bell "
        "instead"}},
      {"a picture outside the course directory", {{"QKEXP.DEF", Close("(#PIC=0,0,..\\BACK.SCR\n")}}, "", 1,
       {"QKEXP.DEF:3:11: error: picture \"..\\BACK.SCR\" is missing from the course directory: the player sounds the "
        "bell instead"}},
      {"a missing library", {{"QKEXP.DEF", Close("(#SPR=1,1,0,0,ICONS.LIB,1,0\n")}}, "", 1,
       {"QKEXP.DEF:3:15: error: library \"ICONS.LIB\" is missing from the course directory: nothing is drawn"}},
      {"a missing library in a lesson", {{"QKEXP.DEF", kShared}, {"L1.DEF", "#PAT=INTRO,NOTE\n#WIN=0,NOTE,1\n(#SPR=1,1,0,0,ICONS.LIB,1,0\n#END\n"}},
       "L1", 1, {"L1.DEF:3:15: error: library \"ICONS.LIB\" is missing from the course directory: nothing is drawn"}},
      {"the shared file missing", {{"L1.DEF", kLesson}}, "L1", 1,
       {"QKEXP.DEF:0: error: the shared definitions file cannot be opened: the player stops (status 2)"}},
      {"the shared file a directory", {{"QKEXP.DEF/", ""}, {"L1.DEF", kLesson}}, "L1", 1,
       {"QKEXP.DEF:0: error: the shared definitions file cannot be opened: the player stops (status 2)"}},
      {"a missing include file", {{"QKEXP.DEF", kShared}, {"L1.DEF", std::string("#INC=COMMON.DEF\n") + kLesson}}, "L1",
       1, {"L1.DEF:1: error: include file \"COMMON.DEF\" cannot be read: the player stops (status 104)"}},
      {"a lesson named with a dot whose file is a directory", {{"QKEXP.DEF", kShared}, {"UNIT.TXT/", ""}}, "UNIT.TXT", 1,
       {"UNIT.TXT:0: error: lesson \"UNIT.TXT\" is a directory of the course, not a file: the player ends the lesson "
        "loop here and runs no later lesson"}},
  });
}

TEST(SlateCheckInputTest, CountsTheFilesItCheckedWhenTheSharedFileIsMissing) {
  TempDir course;
  WriteFixedFiles(course);
  // The lesson is there and QKEXP.DEF is not, so the single error must come from the shared file,
  // and the lesson must not be counted.
  course.Write("L1.DEF", kLesson);
  const CheckRun run = Check(course, "L1");
  EXPECT_EQ(run.status, 1);
  // QKEXP.DEF was looked for and is what the finding names; the player goes no further, nor does the check.
  EXPECT_EQ(run.summary, "1 error, 0 warnings in 1 file\n");
}

TEST(SlateCheckInputTest, ReportsEachMissingFixedFileAsAnError) {
  TempDir course;
  // WriteFixedFiles is left out on purpose: the shared file is present and the five names it would
  // have provided are reported, in the order listed below.
  course.Write("QKEXP.DEF", kShared);
  const CheckRun run = Check(course, "");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.findings,
            (std::vector<std::string>{
                "QKOPEN.SCR:0: error: missing from the course directory: the opening picture is not shown",
                "QKCREDIT.SCR:0: error: missing from the course directory: the credit picture is not shown",
                "QKMAIN.SCR:0: error: missing from the course directory: the exercises' main background is not shown",
                "QKSHAPE.LIB:0: error: missing from the course directory: hot-spot images and SPR images of MAIN are "
                "not drawn",
                "5x5.fon:0: error: missing from the course directory: the player creates it empty and no text is drawn",
            }))
      << Joined(run.findings);
  // The missing fixed files count as errors but not as files checked; the one file is QKEXP.DEF.
  EXPECT_EQ(run.summary, "5 errors, 0 warnings in 1 file\n");
}

TEST(SlateCheckInputTest, ReportsKeywordsThatAreNoCommands) {
  ExpectFindings({
      {"a lower-case keyword in a window", {{"QKEXP.DEF", Close("(#tex=3\n")}}, "", 0,
       {"QKEXP.DEF:3:2: warning: #tex is TEX in lower case, which the player does not know (keywords are upper case: "
        "write #TEX), so the line is drawn as text"}},
      {"a misspelt WIN line", {{"QKEXP.DEF", std::string(kShared) + "#WNI=0,NOTE,1\n#END\n"}}, "", 0,
       {"QKEXP.DEF:4:1: warning: #WNI is not a command (commands are upper case), so the line is ignored"}},
      {"a lower-case FRA line", {{"QKEXP.DEF", std::string(kShared) + "  #fra=2,0,0,10,10\n"}}, "", 0,
       {"QKEXP.DEF:4:3: warning: #fra is FRA in lower case, which the player does not know (keywords are upper case: "
        "write #FRA), so the line is ignored"}},
      {"a marker inside a comment", {{"QKEXP.DEF", std::string("; the #XYZ lines are gone\n") + kShared}}, "", 0, {}},
      {"an include line after the fifth line",
       {{"QKEXP.DEF", kShared}, {"COMMON.DEF", "#WIN=0,HELP,1\n#END\n"},
        {"L1.DEF", std::string(kLesson) + ";\n;\n#INC=COMMON.DEF\n"}},
       "L1", 0,
       {"L1.DEF:6: warning: #INC line is not read: the include file is named only by the first line holding "
        "\"#INC\" among the first 5 lines of a lesson file"}},
      {"an include line in the shared file", {{"QKEXP.DEF", std::string("#INC=COMMON.DEF\n") + kShared}}, "", 0,
       {"QKEXP.DEF:1: warning: #INC line is not read: the include file is named only by the first line holding "
        "\"#INC\" among the first 5 lines of a lesson file"}},
      {"an include line without \"=\"", {{"QKEXP.DEF", kShared}, {"L1.DEF", std::string("#INC COMMON.DEF\n") + kLesson}},
       "L1", 0, {"L1.DEF:1: warning: #INC line has no \"=\", so it names no include file"}},
  });
}

TEST(SlateCheckInputTest, ReportsFieldsThatAreNotNumbers) {
  // A library that can really be read, so that the SPR cases give only the warning about their
  // field. Without it ICONS.LIB would be reported as missing too.
  const std::string lib = [] {
    // The bytes need a name of their own: begin() and end() below must come from the same
    // container, which two calls to BuildShapeLibrary would not give.
    const auto bytes = gfx::BuildShapeLibrary({gfx::MakeSolidImage(4, 4, 1)});
    return std::string(bytes.begin(), bytes.end());
  }();
  // The column is where the field starts, not where its bad character stands: in
  // "#FRA=1,0,0,3l9,199" the fourth field begins at column 12, though the letter is at 13. The
  // rows with an empty list mark the other limit: $ for hexadecimal, a sign, blanks around a
  // number and a blank field are all accepted, and so is a bare #ICO, while #ICO followed by
  // fields but no "=" is reported.
  ExpectFindings({
      {"a slot's right edge", {{"QKEXP.DEF", "#FRA=1,0,0,3l9,199\n#WIN=0,CLOSE,1\n#END\n"}}, "", 0,
       {"QKEXP.DEF:1:12: warning: field 4 (x2) of the #FRA line is \"3l9\", which is not a number: the player takes the "
        "field's default, as for an empty field"}},
      {"a hot spot's left edge", {{"QKEXP.DEF", Close("#ICO=1,1O,1,4,3\n")}}, "", 0,
       {"QKEXP.DEF:3:8: warning: field 2 (x1) of the #ICO line is \"1O\", which is not a number: the player takes the "
        "field's default, as for an empty field"}},
      {"a WIN line without its number", {{"QKEXP.DEF", "#FRA=1,0,0,319,199\n#WIN=CLOSE,1\n#END\n"}}, "", 0,
       {"QKEXP.DEF:2:6: warning: field 1 (n) of the #WIN line is \"CLOSE\", which is not a number: the player takes the "
        "field's default, as for an empty field"}},
      {"a PIC line without its place", {{"QKEXP.DEF", Close("(#PIC=BACK.SCR\n")}}, "", 0,
       {"QKEXP.DEF:3:7: warning: field 1 (x) of the #PIC line is \"BACK.SCR\", which is not a number: the player takes "
        "the field's default, as for an empty field"}},
      {"an SPR line's place", {{"QKEXP.DEF", Close("(#SPR=a,1,0,0,ICONS.LIB,1,0\n")}, {"ICONS.LIB", lib}}, "", 0,
       {"QKEXP.DEF:3:7: warning: field 1 (x) of the #SPR line is \"a\", which is not a number: the player takes the "
        "field's default, as for an empty field"}},
      {"an SPR line's unused field", {{"QKEXP.DEF", Close("(#SPR=1,1,0,z,ICONS.LIB,1,0\n")}, {"ICONS.LIB", lib}}, "", 0,
       {"QKEXP.DEF:3:13: warning: field 4 of the #SPR line is \"z\", which is not a number: the player takes the field's "
        "default, as for an empty field"}},
      {"a PAI corner", {{"QKEXP.DEF", Close("(#PAI=10,10,x,20,3\n")}}, "", 0,
       {"QKEXP.DEF:3:13: warning: field 3 (x2) of the #PAI line is \"x\", which is not a number: the player takes the "
        "field's default, as for an empty field"}},
      {"a TEX colour", {{"QKEXP.DEF", Close("(#TEX=white\n")}}, "", 0,
       {"QKEXP.DEF:3:7: warning: field 1 (colour) of the #TEX line is \"white\", which is not a number: the player "
        "takes the field's default, as for an empty field"}},
      {"a BAR outline", {{"QKEXP.DEF", Close("(#BAR=1,x,1,Title\n")}}, "", 0,
       {"QKEXP.DEF:3:9: warning: field 2 (outline) of the #BAR line is \"x\", which is not a number: the player takes "
        "the field's default, as for an empty field"}},
      {"a GIC mark image", {{"QKEXP.DEF", Close("#GIC=8,14,1,a\n")}}, "", 0,
       {"QKEXP.DEF:3:13: warning: field 4 (C) of the #GIC line is \"a\", which is not a number: the player takes the "
        "field's default, as for an empty field"}},
      {"a CLE slot", {{"QKEXP.DEF", Close("(#CLE=two\n")}}, "", 0,
       {"QKEXP.DEF:3:7: warning: field 1 (slot) of the #CLE line is \"two\", which is not a number: the player takes "
        "the field's default, as for an empty field"}},
      {"a PAL colour", {{"QKEXP.DEF", Close("(#PAL=0,blue\n")}}, "", 0,
       {"QKEXP.DEF:3:9: warning: field 2 (colour) of the #PAL line is \"blue\", which is not a number: the player "
        "takes the field's default, as for an empty field"}},
      {"an ASS value outside windows", {{"QKEXP.DEF", std::string("#ASS=3,yes\n") + kShared}}, "", 0,
       {"QKEXP.DEF:1:8: warning: field 2 (value) of the #ASS line is \"yes\", which is not a number: the player takes "
        "the field's default, as for an empty field"}},
      {"numbers in hexadecimal, signed and blank", {{"QKEXP.DEF", Close("#ICO=1,$A,+1,$1F, 4 , ,C\n")}}, "", 0, {}},
      {"a command line without \"=\"", {{"QKEXP.DEF", Close("#ICO 1,1,1,4,3\n")}}, "", 0,
       {"QKEXP.DEF:3: warning: #ICO line has no \"=\", so the player reads its fields from the start of the line, the "
        "keyword with them"}},
      {"a command without fields", {{"QKEXP.DEF", Close("#ICO\n")}}, "", 0, {}},
  });
}

TEST(SlateCheckInputTest, ReportsBrokenComparisons) {
  ExpectFindings({
      {"a comparison with no value", {{"QKEXP.DEF", Close("(#IFI=0,X,CLOSE,[10=]\n")}}, "", 0,
       {"QKEXP.DEF:3:17: warning: IFI condition compares with nothing in \"[10=]\": the player compares with 0"}},
      {"a comparison with a word for its value", {{"QKEXP.DEF", Close("(#IFI=0,X,CLOSE,[10=x]\n")}}, "", 0,
       {"QKEXP.DEF:3:17: warning: IFI condition compares with \"x\", which is not a number, in \"[10=x]\": the player "
        "compares with 0"}},
      {"a comparison with no operator", {{"QKEXP.DEF", Close("(#IFI=0,X,CLOSE,[10]\n")}}, "", 0,
       {"QKEXP.DEF:3:17: warning: IFI condition has no operator in \"[10]\" (one of = > < <> >= <=): the comparison "
        "never holds"}},
      {"a misspelt AND", {{"QKEXP.DEF", Close("(#IFI=0,X,CLOSE,[1=3] AMD [2=3]\n")}}, "", 0,
       {"QKEXP.DEF:3:17: warning: IFI condition has \"AMD[2=3]\" after \"[1=3]\", which is not read: terms are joined by "
        "AND or OR"}},
      {"a CON line's comparison with no value", {{"QKEXP.DEF", Close("#ICO=1,1,1,4,3,0,1\n(#CON=1,C,CLOSE,[4>=]\n")}},
       "", 0, {"QKEXP.DEF:4:17: warning: CON condition compares with nothing in \"[4>=]\": the player compares with 0"}},
      {"a comparison without its closing bracket, which reads to the end", {{"QKEXP.DEF", Close("(#IFI=0,X,CLOSE,[1>=3\n")}},
       "", 0, {}},
  });
}

// A pick reads a hot spot's IFI line from ClassifyLine's position, which is 0 without "=", so such
// a line is read from its start; the window interpreter reads it from its end and never acts.
TEST(SlateCheckInputTest, ReadsAHotSpotsIfiLineWithoutEqualsFromItsStartAsAPickDoes) {
  // In the first case the fields are 1, D, ONWARD and, with the blank dropped, CLOSE#IFI. CLOSE
  // alone is a window, but with the keyword stuck to it the name is none. ONWARD starts at column
  // 6 and the condition at 13. In the second case the keyword stands in front, so the first field
  // becomes "#IFI1" and matches no hot spot.
  ExpectFindings({
      {"a hot spot's line that a pick uses", {{"QKEXP.DEF", Close("#ICO=1\n(1,D,ONWARD,CLOSE #IFI\n")}}, "", 0,
       {"QKEXP.DEF:4:6: warning: IFI target \"ONWARD\" names no window",
        "QKEXP.DEF:4:13: warning: IFI condition names \"CLOSE#IFI\", which is no window: a missing window counts as "
        "shown, so the term always holds"}},
      {"a line whose first field is its keyword", {{"QKEXP.DEF", Close("#ICO=1\n(#IFI 1,D,CLOSE,CLOSE\n")}}, "", 0,
       {"QKEXP.DEF:4: warning: #IFI line has no \"=\", so the player reads its fields from the start of the line, the "
        "keyword with them",
        "QKEXP.DEF:4: warning: IFI line is never used: its first field \"#IFI1\" is neither 0 nor a hot spot number"}},
  });
}

TEST(SlateCheckInputTest, RefusesABadCommandLineInOneLineAndChecksNothing) {
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"--bogus", "slate-check: unknown option --bogus (see slate-check --help)"},
      {"-x L1", "slate-check: unknown option -x (see slate-check --help)"},
      {"--dir", "slate-check: --dir needs a directory (see slate-check --help)"},
      {"--dir no-such-directory", "slate-check: the course directory no-such-directory does not exist"},
      {"--dir=QKEXP.DEF", "slate-check: the course directory QKEXP.DEF does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    TempDir course;
    // Gives --dir=QKEXP.DEF a file that exists but is no directory; it gets the same message as a
    // name that does not exist. The fixed files are left out, so a check that did start would have
    // findings to print.
    course.Write("QKEXP.DEF", kShared);
    const auto before = Contents(course.Path());
    const ToolRun run = RunTool(course, "slate-check", c.args);
    // 64 stands apart from 0 and 1, the statuses of a check that was carried out.
    EXPECT_EQ(run.status, 64);
    // Findings go to the standard output, so an empty one shows that nothing was checked. The
    // refusal goes to the error output, and the exact comparison below holds it to one line.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(c.message) + "\n");
    EXPECT_EQ(Contents(course.Path()), before);
  }
}

// Lessons and options may stand in any order; "--" ends the options, so a lesson may begin with "-".
TEST(SlateCheckInputTest, TakesOptionsBetweenLessonsAndLessonsAfterDoubleDash) {
  TempDir course;
  WriteFixedFiles(course);
  course.Write("QKEXP.DEF", kShared);
  course.Write("L1.DEF", kLesson);
  // Its only path entry names a window that no file defines, so the lesson gives one warning as
  // soon as it is read.
  course.Write("-L2.DEF", "#PAT=INTRO,GONE\n");
  const CheckRun run = Check(course, "L1 --strict -- -L2");
  // The lone finding is a warning, so status 1 shows that --strict counted although it stood after
  // a lesson. The finding itself shows that "-L2" was taken as a lesson and not as an unknown
  // option.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.findings, (std::vector<std::string>{"-L2.DEF:1:6: warning: path entry INTRO,GONE: the first window "
                                                    "\"GONE\" names no window: the presentation ends at once"}))
      << Joined(run.findings);
}

}  // namespace
}  // namespace slate::testing
