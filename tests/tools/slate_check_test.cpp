// The lesson checker, run over small fixture courses as a course author runs it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "check_run.h"
#include "gfx/shapes.h"
#include "support/rig.h"

namespace slate {
namespace {

using testing::Check;
using testing::CheckRun;
using testing::Joined;
using testing::kLesson;
using testing::kShared;
using testing::TempDir;
using testing::WriteFixedFiles;

// The baseline for the other tests: the shared file and one lesson that names windows must give
// status 0 and an empty list, or no finding elsewhere could be blamed on its fixture alone. The
// summary counts only the two definition files, not the pictures, library and font that the check
// also looks for.
TEST(SlateCheckTest, FindsNothingInACleanCourse) {
  TempDir course;
  WriteFixedFiles(course);
  course.Write("QKEXP.DEF", kShared);
  course.Write("L1.DEF", kLesson);
  const CheckRun run = Check(course, "L1");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.findings.empty()) << Joined(run.findings);
  EXPECT_EQ(run.summary, "0 errors, 0 warnings in 2 files\n");
}

// One course per case: QKEXP.DEF, and L1.DEF when the case gives one (then the check runs on
// lesson L1). Each course holds at most one fault, and the one finding must name it (no finding
// when the case gives none).
struct FindingCase {
  // Printed with a failure, since every case goes through the same expectations.
  const char* what;
  // The whole text of QKEXP.DEF for the case; line numbers in the finding count from its first
  // line.
  const char* shared;
  const char* lesson;   // nullptr: no lesson argument
  // Several findings are joined with a newline, in the order the checker reports them. They must
  // all be warnings, because the loop below expects exit status 0 for every case.
  const char* finding;  // lines of findings, nullptr for none
};

const FindingCase kFindingCases[] = {
    {"a window in a slot that no FRA line declares", "#WIN=0,CLOSE,2\n#END\n", nullptr,
     "QKEXP.DEF:1: warning: window \"CLOSE\" is in slot 2, which no FRA line declares"},
    {"a window in a slot above 15", "#WIN=0,CLOSE,16\n#END\n", nullptr,
     "QKEXP.DEF:1: warning: window \"CLOSE\" is in slot 16, but slots are 1 to 15"},
    {"an FRA line for slot 0", "#FRA=0,1,1,5,5\n", nullptr,
     "QKEXP.DEF:1: warning: FRA line for slot 0 does nothing: slots are 1 to 15"},
    {"a hot spot reaching past its slot's right edge", "#FRA=1,10,50,50,90\n#WIN=0,CLOSE,1\n#ICO=1,30,5,41,8\n#END\n",
     nullptr, "QKEXP.DEF:3: warning: hot spot 1 (30,5)-(41,8) reaches outside the box of slot 1 (0,0)-(40,40)"},
    {"a hot spot whose edges are the wrong way round", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n#ICO=1,20,5,10,8\n#END\n",
     nullptr,
     "QKEXP.DEF:3: warning: hot spot 1 has its right or bottom edge before its left or top edge, so it can never be "
     "picked"},
    {"a hot spot numbered beyond the window's ICO lines",
     "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n#ICO=1,1,1,4,3\n#ICO=5,1,1,4,3\n#END\n", nullptr,
     "QKEXP.DEF:2: warning: hot spot 2 of window \"CLOSE\" has no ICO line (the ICO lines number other hot spots): it "
     "is an empty box with no key\n"
     "QKEXP.DEF:4: warning: hot spot 5 can never be picked: window \"CLOSE\" has 2 ICO lines, and only hot spots 1 to "
     "2 count"},
    {"a body line that starts with the marker", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n#TEX=3\n#END\n", nullptr,
     "QKEXP.DEF:3:1: warning: the line starts with \"#\", which is taken as its lead character, so its #TEX command is "
     "lost; begin the line with \"(\" or a blank"},
    {"a SHO line naming no window", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#SHO=NOTE\n#END\n", nullptr,
     "QKEXP.DEF:3:7: warning: SHO target \"NOTE\" names no window"},
    {"a SHO target whose SEE line leads nowhere",
     "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#SHO=ALIAS\n#WIN=0,ALIAS\n(#SEE=GONE\n#END\n", nullptr,
     "QKEXP.DEF:3:7: warning: SHO target \"ALIAS\" leads by SEE lines to \"GONE\", which names no window\n"
     "QKEXP.DEF:5: warning: SEE target \"GONE\" names no window"},
    {"a SHO target longer than ten characters that names no window",
     "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#SHO=ABCDEFGHIJKL\n#WIN=0,ABCDEFGHIJK,1\n#END\n", nullptr, nullptr},
    {"a window-level IFI line whose target is missing",
     "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#IFI=0,X,NEXT,[1=3]\n#END\n", nullptr,
     "QKEXP.DEF:3:11: warning: IFI target \"NEXT\" names no window"},
    {"a hot-spot IFI line for a hot spot the window lacks",
     "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#IFI=2,D,CLOSE,[1=3]\n#ICO=1\n#END\n", nullptr,
     "QKEXP.DEF:3: warning: IFI line is never used: window \"CLOSE\" has no hot spot 2"},
    {"a CON target that names no window",
     "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n#ICO=1,1,1,4,3,0,1\n(#CON=1,C,LATER,[4=1]\n#END\n", nullptr,
     "QKEXP.DEF:4:11: warning: CON target \"LATER\" names no window"},
    {"a hot spot with a digit letter and no CON line", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n#ICO=1,1,1,4,3,0,3\n#END\n",
     nullptr,
     "QKEXP.DEF:3: warning: hot spot 1 carries the letter 3, but window \"CLOSE\" has no CON line for 3: the hot spot "
     "is never available"},
    {"a BAR title with a comma", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#BAR=1,2,1,Hello, world\n#END\n", nullptr,
     "QKEXP.DEF:3:18: warning: the BAR title is cut before its first comma: only \"Hello\" is drawn"},
    {"a misspelt command", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#tex=3\n#END\n", nullptr,
     "QKEXP.DEF:3:2: warning: #tex is TEX in lower case, which the player does not know (keywords are upper case: write "
     "#TEX), so the line is drawn as text"},
    {"a CHA line naming no window", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#CHA=A,ONWARD\n#END\n", nullptr,
     "QKEXP.DEF:3:9: warning: CHA target \"ONWARD\" names no window"},
    {"a CHA line naming a lesson that is missing", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#CHA=0,@LESSON2\n#END\n",
     nullptr,
     "QKEXP.DEF:3:10: warning: CHA names the lesson \"LESSON2\", whose file \"LESSON2.def\" is missing: the player ends "
     "the lesson loop there"},
    {"a SEE line naming no window", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n#WIN=0,ALIAS\n(#SEE=GONE\n#END\n", nullptr,
     "QKEXP.DEF:4: warning: SEE target \"GONE\" names no window"},
    {"a SEE line in a window that has a slot", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#SEE=CLOSE\n#END\n", nullptr,
     "QKEXP.DEF:3: warning: SEE line of window \"CLOSE\" is never followed: only windows with slot 0 redirect"},
    {"an unknown comparison operator", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#IFI=0,X,CLOSE,[2=<3]\n#END\n", nullptr,
     "QKEXP.DEF:3:17: warning: IFI condition compares with \"=<\" in \"[2=<3]\", which is not one of = > < <> >= <=: the "
     "comparison never holds"},
    {"a variable number above 50", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#IFI=0,X,CLOSE,[51=0]\n#END\n", nullptr,
     "QKEXP.DEF:3:17: warning: IFI condition compares variable \"51\" in \"[51=0]\", which is not a variable number from "
     "1 "
     "to 50: the comparison never holds"},
    {"a condition naming a window that does not exist",
     "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#IFI=0,X,CLOSE,[1=3] OR INTRO2\n#END\n", nullptr,
     "QKEXP.DEF:3:17: warning: IFI condition names \"INTRO2\", which is no window: a missing window counts as shown, so "
     "the term always holds"},
    {"a mark term asking for a hot spot the window lacks",
     "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#IFI=0,X,CLOSE,CLOSE@2\n#ICO=1\n#END\n", nullptr,
     "QKEXP.DEF:3:17: warning: IFI condition asks for hot spot \"2\" of \"CLOSE\", which has 1 hot spots: the term never "
     "holds"},
    {"two windows of one name in one file", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n#END\n#WIN=0,CLOSE,1\n#END\n", nullptr,
     "QKEXP.DEF:4: warning: window \"CLOSE\" is defined again (first at line 2); a look-up finds only one of them"},
    {"an ICO line after END", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n#END\n#ICO=1\n", nullptr,
     "QKEXP.DEF:4: warning: #ICO line outside a window is ignored"},
    {"an ASS line outside windows, which sets its variable while the file loads", kShared,
     "#ASS=1,1\n#PAT=WAIT,X\n", nullptr},
    {"an ICO line with two commas in a row", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n#ICO=1,1,1,4,3,,C\n#END\n", nullptr,
     "QKEXP.DEF:3:16: warning: #ICO line has separators in a row, which count as one: the fields after them move up a "
     "place (write a blank between two commas for an empty field)"},
    {"a blank field between two commas is fine", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n#ICO=1,1,1,4,3, ,C\n#END\n",
     nullptr, nullptr},
    {"a lesson without a PAT line", kShared, "#WIN=0,MENU,1\n#END\n",
     "L1.DEF:0: warning: the lesson sets no path (no PAT line), so it does nothing"},
    {"a path entry of an unknown kind, which ends the lesson before the data exercise", kShared,
     "#PAT=BOGUS,X,DATA,D1\n",
     "L1.DEF:1:6: warning: path entry \"BOGUS\" is not an entry kind (kinds are upper case, without blanks: YES-NO 0.1 "
     "0.2 0.3 SUMMERY INTRO WAIT EZO3 EZO TAFRIT TOVO DATA MATCH): the lesson ends there"},
    {"a path entry with a blank before its kind", kShared, "#PAT= DATA,D1\n",
     "L1.DEF:1:6: warning: path entry \" DATA\" is not an entry kind (kinds are upper case, without blanks: YES-NO 0.1 "
     "0.2 0.3 SUMMERY INTRO WAIT EZO3 EZO TAFRIT TOVO DATA MATCH): the lesson ends there"},
    {"a presentation whose first window is missing", kShared, "#PAT=INTRO,START\n",
     "L1.DEF:1:6: warning: path entry INTRO,START: the first window \"START\" names no window: the presentation ends at "
     "once"},
    {"a data exercise without its selection window", kShared, "#PAT=WAIT,X,DATA,L1\n",
     "L1.DEF:1:13: warning: path entry DATA,L1: the selection window \"L1MAINDATA\" names no window: the exercise ends at "
     "once"},
    {"a data exercise item without its data window", kShared,
     "#PAT=DATA,L1\n#WIN=0,L1MAINDATA,1\n#ICO=1,1,1,4,3,0,D,4\n#END\n",
     "L1.DEF:1:6: warning: path entry DATA,L1: the data window of item 4 \"L1FDAT4\" names no window: the item closes at "
     "once"},
    {"a data exercise whose long prefix cuts the selection window's name", kShared,
     "#PAT=DATA,PREFIX78\n#WIN=0,PREFIX78MAINDATA,1\n#END\n", nullptr},
    {"a numbered exercise without its question window", kShared, "#PAT=0.3,Q1\n",
     "L1.DEF:1:6: warning: path entry 0.3,Q1: the question window \"Q10.3\" names no window: the exercise ends at once"},
    {"a PAT line in the shared file", "#FRA=1,0,0,319,199\n#PAT=INTRO,X\n#WIN=0,CLOSE,1\n#END\n", nullptr,
     "QKEXP.DEF:2: warning: PAT line in the shared definitions file has no effect: each lesson starts with an empty "
     "path"},
    {"a window of the shared file running a lesson window", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#SHO=MENU\n#END\n",
     kLesson, nullptr},
};

// Runs every row of the table through the same steps. A new row needs no code here as long as it
// yields warnings only; a fault that is an error belongs in a test that expects status 1.
TEST(SlateCheckTest, ReportsEachFaultOnItsLine) {
  for (const FindingCase& c : kFindingCases) {
    SCOPED_TRACE(c.what);
    // Made inside the loop so that each case starts with its own directory; an L1.DEF left by an
    // earlier case would otherwise change what a later one finds.
    TempDir course;
    WriteFixedFiles(course);
    course.Write("QKEXP.DEF", c.shared);
    if (c.lesson != nullptr) course.Write("L1.DEF", c.lesson);
    // With an empty argument string only QKEXP.DEF is checked, which keeps findings about lessons
    // out of the cases that test the shared file alone.
    const CheckRun run = Check(course, c.lesson != nullptr ? "L1" : "");
    // Warnings alone leave the status at 0; only errors raise it to 1.
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> expected;
    // The null test must come first, because building a string from a null pointer is undefined.
    // An empty stream gives no lines, so a case without a finding expects an empty list.
    std::istringstream lines(c.finding == nullptr ? "" : c.finding);
    // getline drops the newline and still returns a last line that has none, so "a\nb" becomes two
    // entries.
    for (std::string line; std::getline(lines, line);) expected.push_back(line);
    // The whole lists are compared, so an extra finding, a missing one or a changed order fails
    // the case as surely as wrong wording does.
    EXPECT_EQ(run.findings, expected) << Joined(run.findings);
  }
}

TEST(SlateCheckTest, ExplainsWhereIfiFieldsMoveUp) {
  TempDir course;
  WriteFixedFiles(course);
  // The empty key field makes CLOSE the key, "[1" the target and "3]" the condition.
  course.Write("QKEXP.DEF", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#IFI=0,,CLOSE,[1=3]\n#END\n");
  const CheckRun run = Check(course, "");
  // The equals sign separates fields as the comma does. Once the fields have moved up, "[1=3]" no
  // longer sits in the last place, where it would stay whole, and it splits in two. In
  // "(#IFI=0,,CLOSE,[1=3]" the second comma is character 9, "[1" starts at 16 and "3]" at 19,
  // which are the three columns expected here.
  EXPECT_EQ(run.findings,
            (std::vector<std::string>{
                "QKEXP.DEF:3:9: warning: #IFI line has separators in a row, which count as one: the fields after them "
                "move up a place (write a blank between two commas for an empty field)",
                "QKEXP.DEF:3:16: warning: IFI target \"[1\" names no window",
                "QKEXP.DEF:3:19: warning: IFI condition names \"3]\", which is no window: a missing window counts as "
                "shown, so the term always holds",
            }))
      << Joined(run.findings);
}

TEST(SlateCheckTest, FindsCyclesOfConAndSeeLines) {
  TempDir course;
  WriteFixedFiles(course);
  // The blank between the commas of each CON line is needed: two commas in a row would count as
  // one separator, the condition would move up a place, and the check would report that instead of
  // the cycle. Hot spot 1 carries the letter 1, whose CON line leads to 2, and the line for 2
  // leads back to 1.
  course.Write("QKEXP.DEF",
               "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n#ICO=1,1,1,4,3,0,1\n(#CON=1,2, ,[1=3]\n(#CON=2,1, ,[1=3]\n#END\n"
               "#WIN=0,A\n(#SEE=B\n#WIN=0,B\n(#SEE=A\n#END\n");
  const CheckRun run = Check(course, "");
  EXPECT_EQ(run.findings,
            (std::vector<std::string>{
                "QKEXP.DEF:3: warning: the CON lines of hot spot 1 go round in a cycle (1 -> 2 -> 1): it is never "
                "available",
                "QKEXP.DEF:8: warning: SEE lines go round in a cycle: A -> B -> A",
                "QKEXP.DEF:10: warning: SEE lines go round in a cycle: B -> A -> B",
            }))
      << Joined(run.findings);
}

// A missing picture is an error: the course shows wrong from its first screen on.
TEST(SlateCheckTest, ReportsMissingFixedFilesOnce) {
  // WriteFixedFiles is left out on purpose: the fixed files are written one by one below, so that
  // exactly two are missing.
  TempDir course;
  course.Write("QKEXP.DEF", kShared);
  // An empty file is enough here, since the test is about which files are present and expects no
  // finding about this one's contents.
  course.Write("QKOPEN.SCR", "");
  course.Write("qkshape.lib", "");  // found without regard to letter case
  course.Write("5x5.fon", testing::BlockFont());
  const CheckRun run = Check(course, "");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.findings,
            (std::vector<std::string>{
                "QKCREDIT.SCR:0: error: missing from the course directory: the credit picture is not shown",
                "QKMAIN.SCR:0: error: missing from the course directory: the exercises' main background is not shown",
            }))
      << Joined(run.findings);
  // The pictures, library and font are not counted as checked files, whether present or missing,
  // so only QKEXP.DEF makes up the "1 file".
  EXPECT_EQ(run.summary, "2 errors, 0 warnings in 1 file\n");
}

TEST(SlateCheckTest, ChecksSprImageNumbersAgainstTheLibrary) {
  TempDir course;
  WriteFixedFiles(course);
  // Two images, so the numbers 1 and 2 exist and 3 is the first that does not.
  course.Write("ICONS.LIB", gfx::BuildShapeLibrary({gfx::MakeSolidImage(4, 4, 1), gfx::MakeSolidImage(4, 4, 2)}));
  course.Write("QKEXP.DEF",
               "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#SPR=1,1,0,0,ICONS.LIB,2,0\n(#SPR=1,1,0,0,ICONS.LIB,3,0\n"
               "(#SPR=1,1,0,0,ICONS.LIB,9,1\n#END\n");
  const CheckRun run = Check(course, "");
  // Column 25 is where the image number starts in "(#SPR=1,1,0,0,ICONS.LIB,3,0", so the finding
  // points at the field to change and not at the start of the line.
  EXPECT_EQ(run.findings, (std::vector<std::string>{"QKEXP.DEF:4:25: warning: SPR image 3 is not in \"ICONS.LIB\", which "
                                                    "holds 2 images: nothing is drawn"}))
      << Joined(run.findings);
}

// Capacity overflows stop the player: they are errors and make the exit status 1.
TEST(SlateCheckTest, ReportsCapacityOverflowsAsErrors) {
  // Holds strings, not the pointers of FindingCase, because the larger fixtures are built at run
  // time.
  struct Case {
    const char* what;
    std::string shared;
    std::string finding;
  };
  std::string many_windows = "#FRA=1,0,0,319,199\n";
  for (int i = 1; i <= 246; ++i) many_windows += "#WIN=0,W" + std::to_string(i) + ",1\n";
  std::string many_icos = "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n";
  for (int i = 1; i <= 14; ++i) many_icos += "#ICO=,1,1,4,3\n";
  std::string full_store = "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n";
  // A line takes one byte more in the store than its text: the lead character and 199 letters make
  // 200, so 201.
  const std::string long_line = "(" + std::string(199, 'x') + "\n";  // 201 bytes in the store
  for (int i = 0; i < 150; ++i) full_store += long_line;
  const Case cases[] = {
      {"246 windows", many_windows, "QKEXP.DEF:247: error: too many windows (limit 245): the player stops here"},
      {"14 ICO lines", many_icos,
       "QKEXP.DEF:16: error: too many hot spots in window CLOSE (limit 13): the player stops here"},
      {"hot spot number 14", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n#ICO=14\n#END\n",
       "QKEXP.DEF:3: error: hot spot number 14 outside 1 to 13 (limit 13): the player stops here"},
      {"hot spot number 0", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n#ICO=0\n#END\n",
       "QKEXP.DEF:3: error: hot spot number 0 outside 1 to 13 (limit 13): the player stops here"},
      // 149 lines of 201 bytes fit in 30000; the 150th does not.
      {"a full shared line store", full_store,
       "QKEXP.DEF:152: error: line store full (limit 30000): the player stops here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir course;
    WriteFixedFiles(course);
    course.Write("QKEXP.DEF", c.shared);
    const CheckRun run = Check(course, "");
    EXPECT_EQ(run.status, 1);
    // Stops the whole test, not just this case, when the checker reported nothing.
    ASSERT_FALSE(run.findings.empty());
    // Looks for the error among the findings and does not compare whole lists, because a fixture
    // built to overflow can bring warnings too: the lines of the full store, for one, run well
    // past the 80 characters that are used after the lead character.
    EXPECT_NE(std::find(run.findings.begin(), run.findings.end(), c.finding), run.findings.end())
        << Joined(run.findings);
    // The player stops at the first overflow, so the check must report no different error after
    // it. Warnings are passed over.
    for (const std::string& f : run.findings) {
      if (f.find(": error: ") != std::string::npos) {
        EXPECT_EQ(f, c.finding);
      }
    }
  }
}

TEST(SlateCheckTest, CountsTheIncludeStoreAgainstItsOwnLimit) {
  TempDir course;
  WriteFixedFiles(course);
  course.Write("QKEXP.DEF", kShared);
  // Four lines of 82 bytes fit in the include file's 400; the fifth does not.
  std::string common = "#WIN=0,BOX,1\n";
  for (int i = 0; i < 5; ++i) common += "(" + std::string(80, ' ') + "\n";
  course.Write("COMMON.DEF", common + "#END\n");
  // Lines of an include file count against that file's limit of 400, not the 30000 of the shared
  // file, so the lesson has to load them with INC for this limit to apply.
  course.Write("L1.DEF", "#INC=COMMON.DEF\n#PAT=INTRO,BOX\n");
  const CheckRun run = Check(course, "L1");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.findings,
            (std::vector<std::string>{"COMMON.DEF:6: error: line store full (limit 400): the player stops here"}))
      << Joined(run.findings);
  // The files are QKEXP.DEF, L1.DEF and the include file, which counts although the check stopped
  // inside it. The summary must also use the singular for one error.
  EXPECT_EQ(run.summary, "1 error, 0 warnings in 3 files\n");
}

TEST(SlateCheckTest, ReportsMissingSharedAndIncludeFilesAsErrors) {
  {
    // No QKEXP.DEF is written. The lesson beside it is sound, so the one finding can only come
    // from the missing shared file.
    TempDir course;
    WriteFixedFiles(course);
    course.Write("L1.DEF", kLesson);
    const CheckRun run = Check(course, "L1");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.findings, (std::vector<std::string>{"QKEXP.DEF:0: error: the shared definitions file cannot be "
                                                      "opened: the player stops (status 2)"}))
        << Joined(run.findings);
  }
  {
    TempDir course;
    WriteFixedFiles(course);
    course.Write("QKEXP.DEF", kShared);
    course.Write("L1.DEF", std::string("; lesson one\n#INC = COM MON.DEF\n") + kLesson);
    const CheckRun run = Check(course, "L1");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.findings, (std::vector<std::string>{"L1.DEF:2: error: include file \"COMMON.DEF\" cannot be read: "
                                                      "the player stops (status 104)"}))
        << Joined(run.findings);
  }
}

// A lesson of a gigabyte (a sparse one costs no disk) stops the player before it is read, and
// the check with it, as an error of its own.
TEST(SlateCheckTest, AFileLargerThanThePlayerReadsIsAnErrorWhereThePlayerStops) {
  TempDir course;
  WriteFixedFiles(course);
  course.Write("QKEXP.DEF", kShared);
  course.Write("L1.DEF", "");
  // Growing the empty file sets its length without writing a gigabyte. 1 << 30 is the 1073741824
  // of the finding, 128 times the 8388608 bytes that are read at most.
  std::filesystem::resize_file(course.Path() / "L1.DEF", std::uintmax_t{1} << 30);
  const CheckRun run = Check(course, "L1");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.findings, (std::vector<std::string>{"L1.DEF:0: error: is 1073741824 bytes, more than the 8388608 bytes "
                                                    "the player reads of a course file: the player stops (status 5)"}))
      << Joined(run.findings);
  // Only the counts of errors and warnings are pinned; the number of files after them is left
  // open.
  EXPECT_NE(run.summary.find("1 error, 0 warnings"), std::string::npos) << run.summary;
}

TEST(SlateCheckTest, FindsLessonFilesAsThePlayerNamesThem) {
  TempDir course;
  WriteFixedFiles(course);
  course.Write("QKEXP.DEF", kShared);
  course.Write("l1.def", kLesson);                // any letter case
  course.Write("UNIT.TXT", "#PAT=INTRO,GONE\n");  // a name with a dot is the file itself
  course.Write("EXTRA.LES.def", kLesson);         // ... and is not looked for with ".def" added
  // L1 and L1.DEF both reach l1.def, the first by adding ".def" and the second as it stands, and
  // neither gives a finding. EXTRA.LES has a dot, so the file EXTRA.LES.def does not answer to it.
  const CheckRun run = Check(course, "L1 UNIT.TXT L1.DEF EXTRA.LES MISSING");
  EXPECT_EQ(run.status, 1);
  // Findings follow the order of the command line. The player would end at EXTRA.LES, but the
  // check goes on and reports MISSING too, so an author sees every wrong name in one run. The name
  // without a dot is shown with the ".def" that was looked for.
  EXPECT_EQ(run.findings,
            (std::vector<std::string>{
                "UNIT.TXT:1:6: warning: path entry INTRO,GONE: the first window \"GONE\" names no window: the "
                "presentation ends at once",
                "EXTRA.LES:0: error: lesson \"EXTRA.LES\" is not in the course: the player ends the lesson loop here "
                "and runs no later lesson (slate --list names the lessons of the course)",
                "MISSING.def:0: error: lesson \"MISSING\" is not in the course: the player ends the lesson loop here "
                "and runs no later lesson (slate --list names the lessons of the course)",
            }))
      << Joined(run.findings);
}

// A clean check of QKEXP.DEF alone reads as a clean course; the lessons it left out are named.
TEST(SlateCheckTest, NamesTheLessonsItLeftOutWhenNoneIsNamed) {
  TempDir course;
  WriteFixedFiles(course);
  course.Write("QKEXP.DEF", kShared);
  course.Write("B.DEF", kLesson);
  course.Write("a.def", kLesson);
  course.Write("COMMON.DEF", "#WIN=0,NOTE,1\n#END\n");  // no path: an include file, no lesson
  const CheckRun bare = Check(course, "");
  EXPECT_EQ(bare.status, 0);
  // Lessons are named without their extension and in their own letter case, with a before B
  // although capitals come first in byte order. The left-out lessons are a hint and not a finding:
  // the status stays 0 and no warning is counted.
  EXPECT_EQ(bare.summary,
            "slate-check: no lesson named, so only QKEXP.DEF was checked; to check the lessons too: slate-check a B\n"
            "0 errors, 0 warnings in 1 file\n");
  const CheckRun named = Check(course, "B");
  EXPECT_EQ(named.summary, "0 errors, 0 warnings in 2 files\n") << "a check of named lessons adds no such line";
  // The suggested command has to repeat the --dir option, or pasting it would check whatever
  // course lies in the current directory.
  const CheckRun elsewhere = Check(course, "--dir .");
  EXPECT_NE(elsewhere.summary.find("to check the lessons too: slate-check --dir . a B\n"), std::string::npos)
      << elsewhere.summary;
}

// A shared window may rightly need a window that only some lessons define: it is reported only
// when no lesson on the command line defines it.
TEST(SlateCheckTest, ReportsASharedWindowsTargetOnlyWhenEveryLessonLacksIt) {
  TempDir course;
  WriteFixedFiles(course);
  course.Write("QKEXP.DEF", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#SHO=BYE\n#END\n");
  course.Write("L1.DEF", kLesson);
  // L2 is L1 with the window BYE added, so the two lessons differ only in what the shared SHO line
  // needs.
  course.Write("L2.DEF", std::string(kLesson) + "#WIN=0,BYE,1\n#END\n");
  // One lesson that defines the window is enough to silence the warning, although L1 lacks it. The
  // second Check, in the message, runs only when the expectation fails.
  EXPECT_TRUE(Check(course, "L1 L2").findings.empty()) << Joined(Check(course, "L1 L2").findings);
  EXPECT_EQ(Check(course, "L1").findings,
            (std::vector<std::string>{"QKEXP.DEF:3:7: warning: SHO target \"BYE\" names no window"}));
}

// Lesson B without an include file still sees the include file lesson A loaded.
TEST(SlateCheckTest, KeepsTheLoadedIncludeFileForALessonThatNamesNone) {
  TempDir course;
  WriteFixedFiles(course);
  course.Write("QKEXP.DEF", kShared);
  course.Write("COMMON.DEF", "#WIN=0,HELP,1\n#END\n");
  course.Write("A.DEF", std::string("#INC=COMMON.DEF\n") + kLesson);
  // HELP is defined only in COMMON.DEF, and this lesson has no INC line, so its path depends on
  // what an earlier lesson loaded.
  course.Write("B.DEF", "#PAT=INTRO,HELP\n");
  EXPECT_TRUE(Check(course, "A B").findings.empty()) << Joined(Check(course, "A B").findings);
  // The same lesson on its own has no include file to fall back on, so the order and choice of
  // lessons on the command line change the result.
  EXPECT_EQ(Check(course, "B").findings,
            (std::vector<std::string>{"B.DEF:1:6: warning: path entry INTRO,HELP: the first window \"HELP\" names no "
                                      "window: the presentation ends at once"}));
}

// The player runs a lesson that a CHA line names right after the lesson that named it.
TEST(SlateCheckTest, ChecksTheLessonsThatCHALinesChainTo) {
  TempDir course;
  WriteFixedFiles(course);
  course.Write("QKEXP.DEF", kShared);
  // The two lessons chain to each other, so following the CHA lines has to stop at a lesson
  // already checked. The "@" marks the target as a lesson; without it the name would be looked for
  // among the windows.
  course.Write("L1.DEF", "#PAT=INTRO,MENU\n#WIN=0,MENU,1\n#ICO=1\n(#CHA=1,@L2\n#END\n");
  course.Write("L2.DEF", "#PAT=INTRO,MENU\n#WIN=0,MENU,1\n(#CHA=1,@L1\n(#SHO=NOTE\n#END\n");
  const CheckRun run = Check(course, "L1");
  // Only L1 is named on the command line, so a finding in L2.DEF proves that the chain was
  // followed.
  EXPECT_EQ(run.findings, (std::vector<std::string>{"L2.DEF:4:7: warning: SHO target \"NOTE\" names no window"}))
      << Joined(run.findings);
  // Each lesson counts once in spite of the loop: QKEXP.DEF, L1.DEF and L2.DEF.
  EXPECT_EQ(run.summary, "0 errors, 1 warning in 3 files\n");
}

TEST(SlateCheckTest, ChecksTheWindowsAMatchingExerciseNeeds) {
  TempDir course;
  WriteFixedFiles(course);
  course.Write("QKEXP.DEF", kShared);
  // The exercise finds its windows by adding a suffix to the path entry's name. M1SOURCE is there
  // and must not be reported, while M1DEST and the windows for the pairs are left out.
  course.Write("L1.DEF", "#PAT=MATCH,M1\n#WIN=0,M1SOURCE,1\n#END\n");
  const CheckRun run = Check(course, "L1");
  // Both findings point to column 6, where the path entry begins after "#PAT=", because the fault
  // is in windows that have no line of their own.
  EXPECT_EQ(run.findings,
            (std::vector<std::string>{
                "L1.DEF:1:6: warning: path entry MATCH,M1: no window CA1 to CI9 makes a pair correct, so the exercise "
                "ends after the first pick",
                "L1.DEF:1:6: warning: path entry MATCH,M1: the destination window \"M1DEST\" names no window: the "
                "exercise ends at once",
            }))
      << Joined(run.findings);
}

TEST(SlateCheckTest, NamesFilesUnderTheGivenDirectory) {
  TempDir course;
  WriteFixedFiles(course);
  course.Write("QKEXP.DEF", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#SHO=NOTE\n#END\n");
  TempDir elsewhere;
  // Run from an empty second directory, so the course can be found only through --dir. The quotes
  // keep a path with blanks together as one argument.
  const CheckRun run = Check(elsewhere, "--dir '" + course.Path().string() + "'");
  EXPECT_EQ(run.status, 0);
  // File names carry the directory given, so that they can be opened from where the check was run.
  EXPECT_EQ(run.findings, (std::vector<std::string>{(course.Path() / "QKEXP.DEF").string() +
                                                    ":3:7: warning: SHO target \"NOTE\" names no window"}));
}

TEST(SlateCheckTest, RefusesABadCommandLine) {
  TempDir course;
  // A wrong command line has a status of its own, apart from the 1 that means errors in the
  // course. An unknown option, --dir without a value and a directory that does not exist all count
  // as one.
  EXPECT_EQ(Check(course, "--bogus").status, 64);
  EXPECT_EQ(Check(course, "--dir").status, 64);
  EXPECT_EQ(Check(course, "--dir no-such-directory").status, 64);
  const CheckRun help = Check(course, "--help");
  EXPECT_EQ(help.status, 0);
  // Must stop the test here, since the next line reads the first element.
  ASSERT_FALSE(help.findings.empty());
  // Only the usage line is pinned; the rest of the help text can change without touching this
  // test.
  EXPECT_EQ(help.findings[0], "usage: slate-check [--dir DIR] [--strict] [N] [FOLDER] [LESSON ...]");
}

}  // namespace
}  // namespace slate
