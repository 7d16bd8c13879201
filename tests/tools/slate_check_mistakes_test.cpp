// The lesson checker against the mistakes a course author makes: each a tiny course, and for
// each every finding (its line, its column, what it says) and the exit status. Before these
// checks the player showed most of them wrong in silence.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "check_run.h"
#include "text/codepage.h"
#include "shell/run_slate.h"
#include "support/rig.h"
#include "tool_run.h"

namespace slate::testing {
namespace {

namespace fs = std::filesystem;

// The code-page bytes of UTF-8 text, in the order it is written.
std::string CodePage(std::string_view utf8) { return text::ToCodePage(text::DecodeUtf8(utf8).text).bytes; }

// Hebrew text as the player draws it: its letters from the last to the first.
std::string Drawn(std::string_view utf8) {
  // Decoded before it is turned round: a Hebrew letter takes two bytes in UTF-8, and reversing the
  // bytes would break each letter. The whole text is reversed, blanks included, so the first word
  // in reading order ends up last in the line.
  text::CodePoints letters = text::DecodeUtf8(utf8).text;
  return text::ToCodePage(text::CodePoints(letters.rbegin(), letters.rend())).bytes;
}

// Hebrew text in the Windows code page (1255), whose letters are bytes E0h to FAh.
std::string Windows1255(std::string_view utf8) {
  std::string out;
  for (char32_t c : text::DecodeUtf8(utf8).text) {
    // The letters from alef to tav follow one another in Unicode as they do in code page 1255, so
    // the distance from alef is enough: alef gives E0h + 0 = E0h and tav, 26 places on, gives E0h
    // + 1Ah = FAh. Other characters are narrowed to one byte as they are, which is right for ASCII
    // such as the lead "(" and the newline; text passed here should hold nothing else.
    out += c >= text::kAlef && c <= text::kTav ? static_cast<char>(0xE0 + (c - text::kAlef)) : static_cast<char>(c);
  }
  return out;
}

// A font that draws every character as a block but those of `blanks`.
std::string FontWithout(std::string_view blanks) {
  std::string font = BlockFont();
  for (char c : blanks) {
    // A character has seven bytes, stored at its code times 7: "#" is 35, so bytes 245 to 251 are
    // cleared, and "&" is 38, so 266 to 272. The cast to unsigned char comes first because a plain
    // char may be signed, and a code of 80h or more would then turn into a huge index.
    for (int r = 0; r < 7; ++r) font[static_cast<std::size_t>(static_cast<unsigned char>(c)) * 7 + r] = '\0';
  }
  return font;
}

// The shared file of every case: slots 1 (the screen), 2 (a question) and 4 (messages).
constexpr const char* kSlots =
    "#FRA=1,0,0,319,199,1,2\n#FRA=2,6,42,313,150,0,1\n#FRA=4,6,156,313,194,2,3\n#WIN=0,CLOSE,1\n#END\n";

// A presentation of the one page PAGE in slot 2 whose text lines are `body`.
std::string Page(const std::string& body) {
  return "#PAT=INTRO,PAGE\n#WIN=0,PAGE,2\n(#TEX=3,0,0\n" + body + "#ICO=1,280,90,300,100,6,D,X\n#END\n";
}

// A numbered question Q1 with the right answers 1 and 2 and the wrong answer 3, its comments on
// answers 2 and 3 and its closing window; `more` follows.
std::string Question(const std::string& more) {
  return "#PAT=0.3,Q1\n#WIN=0,Q10.3,2\n(#TEX=3,0,0\n-Question\n#ICO=1,12,35,24,44,0,C,1\n#ICO=2,12,47,24,56,0,N,3\n"
         "#ICO=3,12,59,24,68,0,C,2\n#GIC=1,3,1,1,4,3,5\n#END\n#WIN=0,Q1F3.2,4\n(Right\n#END\n"
         "#WIN=0,Q1F3.9,4\n(Wrong\n#END\n#WIN=0,Q1F3.4,2\n(Done\n#ICO=1,82,50,117,60,10,D,H\n#END\n" +
         more;
}

// The files of a case: a name with its bytes, or with none to remove the file (a name ending in
// "/" is made a directory).
using Files = std::vector<std::pair<std::string, std::optional<std::string>>>;

// One course and what the checker must say about it. The fields are filled by position, and the
// loop in the first test applies `files` on top of a course that would otherwise be complete.
struct Mistake {
  const char* what;
  // Applied last, so an entry can replace a file already there: the final case brings its own
  // QKEXP.DEF, and others an empty 5x5.fon or one with blank characters.
  Files files;       // beside QKEXP.DEF (kSlots) and the fixed files
  const char* args;  // the lessons
  // The status without --strict: 1 if a finding is an error, 0 for warnings alone or none.
  int status;
  // Compared as a whole and in order. Columns count the lead character: in the case of text wider
  // than slot 5, 24 characters fit and fill columns 2 to 25, so the finding points at column 26,
  // and the 33 characters it quotes are the rest of the 57.
  std::vector<std::string> findings;
};

// Built while the program's static objects are set up, before any test runs, so the helpers called
// in it cannot count on non-constant globals of other source files being ready. ICO coordinates
// are relative to the slot, while findings about hidden or covered spots give screen positions:
// slot 2 starts at (6,42), so the box 280,3,292,11 is reported as (286,45)-(298,53). The cases at
// the end expect no finding and keep the checker from warning about correct lessons, so a stricter
// rule has to pass them too.
const Mistake kMistakes[] = {
    {"a misspelt comment window of a numbered exercise (Q1F31 for Q1F3.1)",
     {{"L1.DEF", Question("#WIN=0,Q1F31,4\n(Right!\n#END\n")}},
     "L1",
     0,
     {"L1.DEF:1:6: warning: path entry 0.3,Q1: the comment on the right answer with the key 1 \"Q1F3.1\" names no "
      "window; the nearest window name is \"Q1F31\" (L1.DEF line 20): picking answer 1 (hot spot 1 of \"Q10.3\") shows "
      "no comment",
      "L1.DEF:20: warning: window \"Q1F31\" is never shown: no path entry, engine, SHO, CHA, IFI, CON or SEE line or "
      "condition names it; is it meant to be \"Q1F3.1\", the comment on the right answer with the key 1, which the "
      "numbered exercise Q1 looks for (L1.DEF line 1)?"}},
    {"a misspelt hint window of a matching exercise (M1AY1 for M1YA1)",
     {{"L1.DEF",
       "#PAT=MATCH,M1\n#FRA=5,6,42,156,150,4,1\n#FRA=6,162,42,313,150,4,1\n#WIN=0,M1SOURCE,5,11\n"
       "#ICO=1,20,10,40,20,0,C,1\n#END\n#WIN=0,M1DEST,6,11\n#ICO=1,20,10,40,20,0,C,A\n#END\n#WIN=0,CA1\n#END\n#WIN=0,M1A1,4\n(Right\n#END\n"
       "#WIN=0,M1CA1\n(#SEE=M1A1\n#END\n#WIN=0,M1AY1,4\n(A hint\n#END\n"}},
     "L1",
     0,
     {"L1.DEF:18: warning: window \"M1AY1\" is never shown: no path entry, engine, SHO, CHA, IFI, CON or "
      "SEE line or condition names it; is it meant to be \"M1YA1\", the first hint for the pair A1, which "
      "the matching exercise M1 looks for (L1.DEF line 1)?"}},
    {"a missing #END before a comment line",
     {{"L1.DEF",
       "; the lesson\n#PAT=INTRO,PAGE\n#WIN=0,PAGE,2\n(#TEX=3,0,0\n(Hello\n(#CHA=1,NEXT\n"
       "#ICO=1,280,90,300,100,6,D,1\n; the next page\n#WIN=0,NEXT,2\n(#TEX=3,0,0\n(Bye\n"
       "#ICO=1,280,90,300,100,6,D,X\n#END\n"}},
     "L1",
     0,
     {"L1.DEF:8: warning: window \"PAGE\" has no #END, so it runs on to the #WIN line at line 9 and this "
      "line is drawn in it as text (a comment?); end the window with #END before it"}},
    {"#end in lower case",
     {{"L1.DEF", "#PAT=INTRO,PAGE\n#WIN=0,PAGE,2\n(#TEX=3,0,0\n(Hello\n#ICO=1,280,90,300,100,6,D,X\n#end\n"}},
     "L1",
     0,
     {"L1.DEF:6:1: warning: #end is END in lower case, which the player does not know (keywords are upper "
      "case: write #END), so the window does not end here: this line and the ones after it, up to the next "
      "#END or #WIN, are drawn in it as text"}},
    {"#ico in lower case",
     {{"L1.DEF",
       "#PAT=INTRO,PAGE\n#WIN=0,PAGE,2\n(#TEX=3,0,0\n(Hello\n#ico=1,280,70,300,80,6,D,1\n"
       "#ICO=2,280,90,300,100,6,D,X\n#END\n"}},
     "L1",
     0,
     {"L1.DEF:2: warning: hot spot 1 of window \"PAGE\" has no ICO line (the ICO lines number other hot "
      "spots): it is an empty box with no key",
      "L1.DEF:5:1: warning: #ico is ICO in lower case, which the player does not know (keywords are upper "
      "case: write #ICO), so the line is drawn as text",
      "L1.DEF:6: warning: hot spot 2 can never be picked: window \"PAGE\" has 1 ICO lines, and only hot "
      "spots 1 to 1 count"}},
    {"a WIN line in lower case",
     {{"L1.DEF", Page("(#SHO=NOTE\n") + "#win=0,NOTE,4\n(A note\n#ICO=1,1,1,4,4\n#END\n"}},
     "L1",
     0,
     {"L1.DEF:4:7: warning: SHO target \"NOTE\" names no window",
      "L1.DEF:7:1: warning: #win is WIN in lower case, which the player does not know (keywords are upper "
      "case: write #WIN), so no window starts here: the lines up to the next #WIN or #END are dropped"}},
    {"a comment inside a window",
     {{"L1.DEF", "; a page\n" + Page("; remember the picture\n")}},
     "L1",
     0,
     {"L1.DEF:5:1: warning: this line begins with \";\" as the file's comments do, but it stands inside "
      "window \"PAGE\" (line 3), so the player draws it as text: comments go outside windows, after #END"}},
    {"a command line without its #",
     {{"L1.DEF", Page("(TEX=2,0,0\n(Hello\n")}},
     "L1",
     0,
     {"L1.DEF:4:2: warning: this line looks like a #TEX line without its \"#\", so it is drawn as text"}},
    {"a lesson in UTF-8",
     {{"L1.DEF", Page("(שלום עולם\n")}},
     "L1",
     1,
     {"L1.DEF:4:2: error: this line holds Hebrew letters in UTF-8, as editors write them, which the player "
      "draws as other characters; convert the file to the lessons' code page: mv L1.DEF L1.txt && "
      "slate-text encode L1.txt L1.DEF"}},
    {"a lesson in Windows-1255",
     {{"L1.DEF", Page(Windows1255("(שלום עולם\n"))}},
     "L1",
     1,
     {"L1.DEF:4:2: error: this line holds Hebrew letters in the Windows code page (1255: bytes E0h to FAh, "
      "and the file holds none of the DOS code page's letters, 80h to 9Ah), which the player draws as "
      "other characters; convert the file to the lessons' code page: mv L1.DEF L1.txt && slate-text encode "
      "--from cp1255 L1.txt L1.DEF"}},
    {"an empty 5x5.fon, which the player leaves when it finds none",
     {{"L1.DEF", Page("(Hello\n")}, {"5x5.fon", ""}},
     "L1",
     1,
     {"5x5.fon:0: error: the font is empty, so every text is blank (the player leaves it so when it finds "
      "no font): put the course's font here (slate-font makes one)"}},
    {"no 5x5.fon",
     {{"L1.DEF", Page("(Hello\n")}, {"5x5.fon", std::nullopt}},
     "L1",
     1,
     {"5x5.fon:0: error: missing from the course directory: the player creates it empty and no text is "
      "drawn"}},
    {"text wider than its slot",
     {{"L1.DEF",
       "#PAT=INTRO,PAGE\n#FRA=5,6,42,156,150,4,1\n#WIN=0,PAGE,5\n(#TEX=3,0,0\n"
       "(THIS LINE IS FAR TOO LONG FOR THE LEFT HALF OF THE SCREEN\n#ICO=1,120,90,140,100,6,D,X\n#END\n"}},
     "L1",
     0,
     {"L1.DEF:5:26: warning: the text runs past the right edge of slot 5 (x 6 to 156): 24 characters fit "
      "in it, this line draws 57; \"G FOR THE LEFT HALF OF THE SCREEN\" stands beyond it, 5 of its "
      "characters off the screen, where nothing is drawn"}},
    {"blanks at the end of a Hebrew line pushing it under an answer box",
     {{"L1.DEF", "#PAT=0.3,Q1\n#WIN=0,Q10.3,2\n(#TEX=3,0,0\n(" + std::string(38, ' ') + Drawn("תשובה ראשונה") +
                     "\n#ICO=1,280,3,292,11,0,C,1\n#GIC=1,3,1,1,4,3,5\n#END\n#WIN=0,Q1F3.1,4\n(Right\n#END\n"}},
     "L1",
     0,
     {"L1.DEF:4:48: warning: text drawn under hot spot 1, a box at (286,45)-(298,53), which hides \"שוב\": "
      "the 38 blanks after the lead character, which end the Hebrew text in reading order, push it there"}},
    {"a Hebrew title bar that loses its first letters",
     {{"L1.DEF", Page("(#BAR=1,3,1," + Drawn("ברוכים הבאים לשיעור הראשון שלנו") + "\n")}},
     "L1",
     0,
     {"L1.DEF:4:38: warning: the BAR title has 31 characters, but it starts halfway across slot 2 (at x "
      "161) and only 25 fit before the slot's right edge; \"ברוכים\" stands beyond it, 4 of its characters "
      "off the screen, where nothing is drawn (a Hebrew title loses its beginning there)"}},
    {"characters the course's font draws blank",
     {{"L1.DEF", Page("(Tom & Jerry #1\n(Ben & Jerry\n")}, {"5x5.fon", FontWithout("#&")}},
     "L1",
     0,
     {"L1.DEF:4:6: warning: \"&\" has no glyph in 5x5.fon, the course's font, so it is drawn blank here "
      "and on 1 other line",
      "L1.DEF:4:14: warning: \"#\" has no glyph in 5x5.fon, the course's font, so it is drawn blank here"}},
    {"a tab in a window name",
     {{"L1.DEF",
       "#PAT=INTRO,PAGE\n#WIN=0,PAGE,2\n(#TEX=3,0,0\n(Hello\n(#CHA=1,C1P1\n#ICO=1,280,90,300,100,6,D,1\n#END\n"
       "#WIN=0,\tC1P1,2\n(#TEX=3,0,0\n(Page 2\n(#CHA=1,C1P1\n#ICO=1,280,90,300,100,6,D,X\n#END\n"}},
     "L1",
     0,
     {"L1.DEF:5:9: warning: CHA target \"C1P1\" names no window; the nearest window name is \"\\tC1P1\" "
      "(L1.DEF line 8)",
      "L1.DEF:8:8: warning: the window name \"\\tC1P1\" holds a tab, which the player keeps as part of the "
      "name (only blanks are dropped): lines that name \"C1P1\" do not find this window",
      "L1.DEF:11:9: warning: CHA target \"C1P1\" names no window; the nearest window name is \"\\tC1P1\" "
      "(L1.DEF line 8)"}},
    {"a tab in a field",
     {{"L1.DEF", Page("(#SHO=\tNOTE\n") + "#WIN=0,NOTE,4\n(A note\n#END\n"}},
     "L1",
     0,
     {"L1.DEF:4:7: warning: SHO target \"\\tNOTE\" names no window; the nearest window name is \"NOTE\" "
      "(L1.DEF line 7)",
      "L1.DEF:4:7: warning: field 1 of the #SHO line holds a tab, which the player keeps as part of the "
      "field (only blanks are dropped): it reads \"\\tNOTE\""}},
    {"a Hebrew lesson name",
     {{"L1.DEF", Page("(#CHA=0,@" + CodePage("מספרים") + "\n")}},
     "L1",
     0,
     {"L1.DEF:4:10: warning: CHA names the lesson \"מספרים\", whose file \"מספרים.def\" is missing: the "
      "player ends the lesson loop there"}},
    {"a named lesson the course does not hold",
     {{"L1.DEF", Page("(Hello\n")}},
     "L1 L2",
     1,
     {"L2.def:0: error: lesson \"L2\" is not in the course: the player ends the lesson loop here and runs "
      "no later lesson (slate --list names the lessons of the course)"}},
    {"a named lesson that is a directory",
     {{"L1.DEF", Page("(Hello\n")}, {"L2.DEF/", ""}},
     "L2",
     1,
     {"L2.def:0: error: lesson \"L2\" is a directory of the course, not a file: the player ends the lesson "
      "loop here and runs no later lesson"}},
    {"a hot spot under the toolbar in a presentation",
     {{"L1.DEF", "#PAT=INTRO,PAGE\n#WIN=0,PAGE,1\n(#TEX=3,0,0\n#ICO=1,30,10,40,20,6,D,X\n#END\n"}},
     "L1",
     0,
     {"L1.DEF:4: warning: hot spot 1, on the screen at (30,10)-(40,20), lies on toolbar button 1 "
      "(19,6)-(47,30), which takes every click there, in a presentation too: it can never be picked"}},
    {"a right answer without its comment",
     {{"L1.DEF", Question("")}},
     "L1",
     0,
     {"L1.DEF:1:6: warning: path entry 0.3,Q1: the comment on the right answer with the key 1 \"Q1F3.1\" "
      "names no window: picking answer 1 (hot spot 1 of \"Q10.3\") shows no comment"}},
    {"a question with two right answers and no closing window",
     {{"L1.DEF",
       "#PAT=0.3,Q1\n#WIN=0,Q10.3,2\n(#TEX=3,0,0\n-Question\n#ICO=1,12,35,24,44,0,C,1\n"
       "#ICO=2,12,47,24,56,0,C,2\n#GIC=1,3,1,1,4,3,5\n#END\n#WIN=0,Q1F3.1,4\n(Right\n#END\n"
       "#WIN=0,Q1F3.2,4\n(Right\n#END\n"}},
     "L1",
     0,
     {"L1.DEF:1:6: warning: path entry 0.3,Q1: the closing window \"Q1F3.4\" names no window: once every "
      "answer is picked the exercise ends without it"}},
    {"a data exercise's finish hot spot without its finish window",
     {{"L1.DEF",
       "#PAT=DATA,D1\n#WIN=0,D1MAINDATA,2\n(#TEX=3,0,0\n-Cards\n#ICO=1,10,22,20,29,0,D,1\n"
       "#ICO=2,100,90,135,100,12,D,H\n#END\n#WIN=0,D1FDAT1,4\n(Card 1\n#ICO=1,100,20,135,30,11,D,X\n#END\n"}},
     "L1",
     0,
     {"L1.DEF:1:6: warning: path entry DATA,D1: the finish window \"D1FY\" names no window: a pick of H "
      "(hot spot 2) ends the exercise at once"}},
    {"a right pair without its result window",
     {{"L1.DEF",
       "#PAT=MATCH,M1\n#FRA=5,6,42,156,150,4,1\n#FRA=6,162,42,313,150,4,1\n#WIN=0,M1SOURCE,5,11\n"
       "#ICO=1,20,10,40,20,0,C,1\n#END\n#WIN=0,M1DEST,6,11\n#ICO=1,20,10,40,20,0,C,A\n#END\n#WIN=0,CA1\n#END\n"}},
     "L1",
     0,
     {"L1.DEF:1:6: warning: path entry MATCH,M1: the result of the right pair A1 \"M1A1\" names no window: "
      "making the pair shows nothing"}},

    // What looks like a mistake and is none.
    {"a word made clickable by a hot spot that draws nothing",
     {{"L1.DEF", "#PAT=INTRO,PAGE\n#WIN=0,PAGE,2\n(#TEX=3,0,0\n(PICK THIS WORD\n#ICO=1,0,0,60,10,100,D,X\n#END\n"}},
     "L1",
     0,
     {}},
    {"a modal window's hot spot where the toolbar stands, which its own wait takes",
     {{"L1.DEF", Page("(#SHO=ASK\n") + "#WIN=0,ASK,1,20\n#ICO=1,30,10,40,20,6,D,Z\n#END\n"}},
     "L1",
     0,
     {}},
    {"a window of text alone that the next WIN line ends",
     {{"L1.DEF",
       Page("(#SHO=NOTE\n(#SHO=OTHER\n") + "#WIN=0,NOTE,4\n(A note\n(in two lines\n#WIN=0,OTHER,4\n(Other\n#END\n"}},
     "L1",
     0,
     {}},
    {"text lines whose lead character begins the comments of another file",
     {{"L1.DEF", Page("*Two blanks in\n")}},
     "L1",
     0,
     {}},
    {"a shared window that only a lesson not checked shows",
     {{"QKEXP.DEF", std::string(kSlots) + "#WIN=0,HELP,4\n#END\n"},
      {"L1.DEF", Page("(Hello\n")},
      {"L2.DEF", Page("(#SHO=HELP\n")}},
     "L1",
     0,
     {}},
};

// Builds each case's course and checks it with and without --strict.
TEST(SlateCheckMistakesTest, GivesEachMistakeItsFindingOnItsLineAndColumn) {
  for (const Mistake& m : kMistakes) {
    SCOPED_TRACE(m.what);
    TempDir course;
    WriteFixedFiles(course);
    // Written before the case's own files, so that a case with a QKEXP.DEF of its own overrides
    // it.
    course.Write("QKEXP.DEF", kSlots);
    for (const auto& [name, bytes] : m.files) {
      // Tested before the bytes, because a directory entry carries bytes too, if only an empty
      // text: {"L2.DEF/", ""} must make a directory, not a file. The empty name is ruled out
      // first, as back() needs at least one character.
      if (!name.empty() && name.back() == '/') {
        fs::create_directory(course.Path() / name);
      } else if (!bytes) {
        // Takes away a file that WriteFixedFiles has just put there, such as 5x5.fon. A name that
        // does not exist is no error for remove.
        fs::remove(course.Path() / name);
      } else {
        course.Write(name, *bytes);
      }
    }
    const CheckRun run = Check(course, m.args);
    EXPECT_EQ(run.status, m.status);
    EXPECT_EQ(run.findings, m.findings) << Joined(run.findings);
    // With --strict a warning is enough for status 1, so the expected value comes from the
    // findings and not from m.status. The cases without findings must still end with 0.
    EXPECT_EQ(Check(course, std::string("--strict ") + m.args).status, m.findings.empty() ? 0 : 1);
  }
}

// A course folder where the first lesson would stand is the course, as for the player; a folder
// that holds no course stays a lesson name, and the finding says why it is none.
TEST(SlateCheckMistakesTest, TakesACourseFolderWhereTheFirstLessonStands) {
  TempDir course;
  WriteFixedFiles(course);
  course.Write("QKEXP.DEF", kSlots);
  course.Write("L1.DEF", Page("(#SHO=GONE\n"));
  // The tool runs from here, a directory without a course, so the finding can come only from the
  // folder named on the command line.
  TempDir elsewhere;
  // The file is expected with the path of its course in front, unlike in the other tests, where
  // the bare name is enough.
  const std::string finding =
      (course.Path() / "L1.DEF").string() + ":4:7: warning: SHO target \"GONE\" names no window";
  // The folder is recognised directly at the start as well as after "N" and after an option.
  for (const char* before : {"", "N ", "--strict N "}) {
    SCOPED_TRACE(before);
    // The quotes keep the path one argument even if it holds a blank.
    const ToolRun run = RunTool(elsewhere, "slate-check", std::string(before) + "'" + course.Path().string() + "' L1");
    EXPECT_EQ(run.status, std::string(before).find("strict") != std::string::npos ? 1 : 0);
    // The output must be this one line and nothing more, so the summary cannot be part of it. Both
    // outputs are printed on failure, as a refusal would appear only in run.err.
    EXPECT_EQ(LinesOf(run.out), std::vector<std::string>{finding}) << run.out << run.err;
  }
  TempDir no_course;
  // The folder stands where the lesson would and is empty, so it is treated as a lesson that
  // cannot be run, which is an error and not a refusal of the command line.
  const CheckRun run = Check(course, "'" + no_course.Path().string() + "'");
  EXPECT_EQ(run.status, 1);
  // An ASSERT, because findings[0] is read next: with an EXPECT the test would go on and index an
  // empty list.
  ASSERT_EQ(run.findings.size(), 1u) << Joined(run.findings);
  // Only the end of the message is compared, since the text before it can hold the path of a
  // temporary folder.
  EXPECT_NE(run.findings[0].find(" is a folder, but no course: it holds no QKEXP.DEF)"), std::string::npos)
      << run.findings[0];
}

// Every window name the player looks for and misses on the demo's walk is one the checker knows
// an engine or a run may ask for: defined, none of those windows is said to be shown by nothing.
TEST(SlateCheckMistakesTest, KnowsEveryNameThePlayerLooksForOnTheDemosWalk) {
  const fs::path demo = fs::path(SLATE_SOURCE_DIR) / "demo";
  TempDir course;
  for (const auto& e : fs::directory_iterator(demo)) {
    // The walk and the check use a copy because QKEXP.DEF is rewritten below, and the demo in the
    // source tree must stay as it is. Subdirectories are passed over; the files land side by side
    // in the course.
    if (e.is_regular_file()) fs::copy_file(e.path(), course.Path() / e.path().filename());
  }
  const SlateRun walk = RunSlate(course, ReadText(demo / "DEMO.script"), {}, {"DEMO"});
  // A walk that breaks off would give too short a list of names and make the rest of the test
  // meaningless, so the test stops here.
  ASSERT_EQ(walk.status, 0) << walk.err;
  // A set, because the player may look for the same name many times during the walk, and each name
  // should be defined just once below.
  std::set<std::string> missed;
  // Keeps what follows the first blank of the line, which is the window's name. A line without a
  // blank would be kept whole, since npos + 1 wraps round to 0.
  for (const std::string& line : walk.Lines("missing")) missed.insert(line.substr(line.find(' ') + 1));
  // Guards against an empty pass: with no names there would be no windows to add, and the loop at
  // the end would succeed without testing anything.
  ASSERT_GT(missed.size(), 10u);
  std::string windows;
  // Each missed name becomes an empty window in slot 4. Being defined, it would be reported as
  // never shown if the checker did not know who asks for it.
  for (const std::string& name : missed) windows += "#WIN=0," + name + ",4\r\n#END\r\n";
  // Added at the end of the shared file, which must therefore finish with a line end; otherwise
  // the first #WIN would run into its last line.
  course.Write("QKEXP.DEF", ReadText(course.Path() / "QKEXP.DEF") + windows);
  const CheckRun run = Check(course, "DEMO LETTERS");
  // Other findings are allowed, so neither the status nor the full list is compared. A failure
  // prints the finding, which names the window the checker does not know about.
  for (const std::string& f : run.findings) EXPECT_EQ(f.find("is never shown"), std::string::npos) << f;
}

}  // namespace
}  // namespace slate::testing
