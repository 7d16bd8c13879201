// The loader: windows, hot spots, frame slots, the path, load-time variables and stored lines.
#include "defs/loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defs/course_files.h"
#include "defs/lines.h"
#include "defs/window_table.h"
#include "platform/files/exit.h"
#include "support/rig.h"
#include "support/stored_facts.h"

namespace slate::defs {
namespace {

using slate::testing::Rig;

// The raw stored lines of a window, in order.
std::vector<std::string> Stored(const Runtime& rt, int index) {
  const WindowDef& w = rt.defs.windows[static_cast<std::size_t>(index)];
  std::vector<std::string> out;
  // The cursor is a copy, so reading moves this copy and leaves the window's own start in place.
  // The counter holds the bytes used so far, and the read call advances both.
  StoreCursor cursor = w.Lines;
  std::uint16_t counter = 0;
  while (counter < w.LineBytes) out.push_back(ReadRawStoredLine(rt, cursor, counter));
  // The loop also ends when the counter passes LineBytes, so equality is checked here: a last
  // record that ran beyond the window's bytes would otherwise go unnoticed.
  EXPECT_EQ(counter, w.LineBytes);
  return out;
}

// Indices count from 1 in load order, shared file first. The result refers into the rig's own
// table, so it must not outlive the rig.
const WindowDef& Win(const Rig& rig, int index) { return rig.rt.defs.windows[static_cast<std::size_t>(index)]; }

TEST(LoaderTest, ReadsTheWindowLineFields) {
  Rig rig;
  // Both steps are cleared first, so the 6 and 3 checked at the end can only have been set by the
  // load.
  rig.rt.win.LineStep = 0;
  rig.rt.win.ColumnStep = 0;
  rig.LoadLesson("",
                 "#WIN=0,MAIN,3,20\r\n"
                 "#WIN=MAIN,3\r\n"
                 "#WIN=0, LONG NAME 12345,2\r\n"
                 "#WIN\r\n"
                 "#WIN=7,ZED,x,y\r\n");
  // The first field of a WIN line is passed over whatever it holds, so "#WIN=MAIN,3" names its
  // window "3" and leaves the slot at 0. Blanks are taken out before the name is cut to ten: "LONG
  // NAME 12345" becomes LONGNAME12345, then LONGNAME12. A bare #WIN still takes an index, and
  // fields that are not numbers read as 0.
  const struct {
    int index;
    const char* name;
    int slot;
    int kind;
  } expected[] = {
      {1, "MAIN", 3, 20}, {2, "3", 0, 0}, {3, "LONGNAME12", 2, 0}, {4, "", 0, 0}, {5, "ZED", 0, 0},
  };
  for (const auto& e : expected) {
    const WindowDef& w = Win(rig, e.index);
    EXPECT_EQ(w.Name, e.name) << e.index;
    EXPECT_EQ(w.SlotNo, e.slot) << e.index;
    EXPECT_EQ(w.Kind, e.kind) << e.index;
    // These three are the values a window starts with when no GIC line changes them.
    EXPECT_EQ(w.HotFillColor, 8);
    EXPECT_EQ(w.HotFrameColor, 14);
    EXPECT_EQ(w.HotExtra, 1);
    EXPECT_EQ(w.HotCount, 0);
    EXPECT_EQ(w.LineBytes, 0);
  }
  EXPECT_EQ(rig.rt.defs.WindowCount, 5);
  EXPECT_EQ(rig.rt.win.LineStep, 6);
  EXPECT_EQ(rig.rt.win.ColumnStep, 3);
}

TEST(LoaderTest, RecordsWhereEachWindowItsStoredLinesAndItsHotSpotsCameFrom) {
  Rig rig;
  rig.LoadLesson("#FRA=1,0,0,10,10\r\n#WIN=0,A,1\r\n(one\r\n#ICO=2\r\n(two/\r\n)joined\r\n#ICO=1\r\n#END\r\n",
                 "\r\n#WIN=0,B,1\r\n#ICO\r\n(#TEX=1\r\n");
  const WindowSource& a = rig.rt.defs.sources[1];
  EXPECT_EQ(a.file, "QKEXP.DEF");
  EXPECT_EQ(a.win_line, 2);
  EXPECT_EQ(a.stored_lines, (std::vector<int>{3, 5}));  // a joined line stands on its first line
  ASSERT_EQ(a.ico_lines.size(), 2u);
  EXPECT_EQ(a.ico_lines[0].hot_spot, 2);
  EXPECT_EQ(a.ico_lines[0].line, 4);
  EXPECT_EQ(a.ico_lines[1].hot_spot, 1);
  EXPECT_EQ(a.ico_lines[1].line, 7);
  const WindowSource& b = rig.rt.defs.sources[2];
  EXPECT_EQ(b.file, "LESSON.DEF");
  EXPECT_EQ(b.win_line, 2);
  EXPECT_EQ(b.stored_lines, (std::vector<int>{4}));
  ASSERT_EQ(b.ico_lines.size(), 1u);
  EXPECT_EQ(b.ico_lines[0].line, 3);
  // A window loaded again at the same index starts a fresh record.
  DropLesson(rig.rt);
  // The length 10 is the eight characters of the WIN line plus CR and LF, without the literal's
  // closing zero. Dropping the lesson first frees index 2, so this window lands where B was.
  LoadLessonFile(rig.rt, "OTHER.DEF", std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("#WIN=0,C\r\n"), 10));
  EXPECT_EQ(rig.rt.defs.sources[2].file, "OTHER.DEF");
  EXPECT_TRUE(rig.rt.defs.sources[2].stored_lines.empty());
  EXPECT_TRUE(rig.rt.defs.sources[2].ico_lines.empty());
}

TEST(LoaderTest, GivesEachFileTheIndicesAfterTheOnesInUse) {
  Rig rig;
  rig.LoadLesson("#WIN=0,A,1\r\n#WIN=0,B,1\r\n", "#WIN=0,C,1\r\n", "#WIN=0,I,1\r\n");
  EXPECT_EQ(Win(rig, 1).Name, "A");
  EXPECT_EQ(Win(rig, 2).Name, "B");
  EXPECT_EQ(Win(rig, 3).Name, "I");
  EXPECT_EQ(Win(rig, 4).Name, "C");
  EXPECT_EQ(rig.rt.defs.WindowCount, 4);
  EXPECT_EQ(rig.rt.defs.FirstLessonWindow, 3);
  EXPECT_EQ(Win(rig, 1).Lines.block, Block::kShared);
  EXPECT_EQ(Win(rig, 3).Lines.block, Block::kInclude);
  EXPECT_EQ(Win(rig, 4).Lines.block, Block::kLesson);
}

TEST(LoaderTest, StoresBodyLinesVerbatimAndActsOnLoadTimeLines) {
  Rig rig;
  rig.LoadLesson("",
                 "(outside, dropped\r\n"
                 "#TEX=1 outside, dropped\r\n"
                 "#WIN=0,ONE,2\r\n"
                 "(#TEX=1,2\r\n"
                 ")plain text\r\n"
                 "\r\n"
                 "(#ASS=5,9\r\n"
                 "(#INC=X.DEF\r\n"
                 "(#FRA=2,1,2,3,4\r\n"
                 "(#ICO=1\r\n"
                 "(#GIC=1\r\n"
                 "(#PAT=DATA,L1\r\n"
                 "(#XYZ=1\r\n"
                 "#WIN=0,TWO,2\r\n"
                 "(#PIC=A\r\n"
                 "#END\r\n"
                 "(after the end, dropped\r\n"
                 "#ICO=1\r\n");
  // ICO, GIC, PAT and FRA lines act during the load and are left out of the store, even behind a
  // "(" lead. ASS and INC lines inside a window are stored like text, as is the unknown #XYZ, and
  // an empty line keeps its place.
  EXPECT_EQ(Stored(rig.rt, 1),
            (std::vector<std::string>{"(#TEX=1,2", ")plain text", "", "(#ASS=5,9", "(#INC=X.DEF", "(#XYZ=1"}));
  // Each stored line costs its characters, lead included, plus one byte: "(#TEX=1,2" has 9 and
  // takes 10, and the empty line takes 1. The sum is 53.
  EXPECT_EQ(Win(rig, 1).LineBytes, 10 + 12 + 1 + 10 + 12 + 8);
  EXPECT_EQ(Stored(rig.rt, 2), (std::vector<std::string>{"(#PIC=A"}));
  EXPECT_EQ(rig.rt.vars.VarTable[5], 0) << "an ASS line inside a window waits for the window to run";
  EXPECT_EQ(Win(rig, 1).HotCount, 1);
  EXPECT_EQ(Win(rig, 2).HotCount, 0) << "an ICO line after END belongs to no window";
  EXPECT_EQ(Win(rig, 1).HotFillColor, 1);
  EXPECT_EQ(rig.rt.defs.slots[2].X2, 3);
  EXPECT_EQ(rig.rt.defs.LessonPath, "DATA,L1");
  const auto& bytes = rig.rt.defs.stores[static_cast<std::size_t>(Block::kLesson)].bytes;
  // The block holds the two windows' bytes and nothing else, so dropped and load-time lines take
  // no room. Adding 0u makes the sum unsigned, like size().
  EXPECT_EQ(bytes.size(), Win(rig, 1).LineBytes + Win(rig, 2).LineBytes + 0u);
}

TEST(LoaderTest, ReadsStoredLinesBackWithTheLeadExpanded) {
  Rig rig;
  rig.LoadLesson("", "#WIN=0,W,1\r\n(#TEX=1\r\n2ten\r\n(SPLIT /\r\n LINE\r\n");
  const WindowDef& w = Win(rig, 1);
  StoreCursor cursor = w.Lines;
  std::uint16_t counter = 0;
  // The lead's character code less 40 gives the number of blanks before the text: "(" is 40 and
  // gives none, "2" is 50 and gives ten.
  EXPECT_EQ(ReadStoredLine(rig.rt, cursor, counter), "#TEX=1");
  EXPECT_EQ(ReadStoredLine(rig.rt, cursor, counter), std::string(10, ' ') + "ten");
  // A slash at the end of a line joins the next one. The slash and the next line's lead are
  // dropped, so the blank between the words is the one that stood before the slash.
  EXPECT_EQ(ReadStoredLine(rig.rt, cursor, counter), "SPLIT LINE");
  EXPECT_EQ(counter, w.LineBytes);
}

// The loader classifies each stored line once, as the line runs (its lead expanded), and the
// readers of a window's lines take its command and "=" from there: lines whose lead hides or
// moves their command, whose command lies beyond the expansion's end, joined lines, and lines of
// the shared, include and lesson blocks.
TEST(LoaderTest, KeepsTheCommandOfEachStoredLineAsTheLineRuns) {
  Rig rig;
  // Ninety characters are enough to push a command that follows them past the 80 that are kept.
  const std::string far(90, 'x');
  rig.LoadLesson("#WIN=0,S,1\r\n(#TEX=1\r\n(shared text\r\n",
                 "#WIN=0,A,1\r\n"
                 "(#TEX=1,2\r\n"
                 "##TEX=1\r\n"           // a marker for the lead: the marker after it counts
                 "#TEX=1\r\n"            // the marker is the lead: the line runs as text
                 "2#BAR=1,2,3,TITLE\r\n"  // ten blanks before the command
                 "\xff#TEX=1\r\n"        // 215 blanks move the command and its "="
                 "\xff" + std::string(40, 'x') + "#TEX=1\r\n"  // 215 blanks and 40 characters: no room for it
                 "(" + far + "#TEX=1\r\n"  // the command lies past the 80 characters kept
                 "(x=1 #ASS,2\r\n"
                 "(#SH/\r\n"
                 " O=B\r\n"
                 "(#IFI=1,D,B,[1=1]\r\n"
                 "(#CON=1,C,B,[1=1]\r\n"
                 "(#CHA=1,B\r\n"
                 "(#LAS\r\n"
                 "#WIN=0,B,1\r\n"
                 "(#SEE=A\r\n",
                 "#WIN=0,I,1\r\n(#PIC=\r\n");
  testing::ExpectEveryStoredLinesFactsAreItsText(rig.rt);
  std::vector<std::pair<int, int>> read;
  // Window A is looked up by name because the shared and include windows load before it, which
  // makes its index 3.
  for (const StoredLine& stored : StoredLines(rig.rt, *WindowAt(rig.rt, rig.IndexOf("A"))))
    read.emplace_back(stored.command, stored.equals);
  // The second number is the position of the first "=" counted from 1 after the lead is expanded,
  // or 0 if there is none: "#TEX=1" gives 5, ten blanks before #BAR make it 15, and 215 blanks
  // make it 220. In "x=1 #ASS,2" the "=" precedes the command, so it is 2. A line without a
  // command gives 0 even if its text contains "=".
  EXPECT_EQ(read, (std::vector<std::pair<int, int>>{{kTEX, 5},
                                                    {kTEX, 5},
                                                    {kPlain, 0},
                                                    {kBAR, 15},
                                                    {kTEX, 220},
                                                    {kPlain, 0},
                                                    {kPlain, 0},
                                                    {kASS, 2},
                                                    {kSHO, 5},
                                                    {kIFI, 5},
                                                    {kCON, 5},
                                                    {kCHA, 5},
                                                    {kLAS, 0}}));
}

TEST(LoaderTest, AcceptsFilesWithLineFeedsAlone) {
  Rig rig;
  // The ASS line follows END, so no window is open and it runs during the load. That shows the
  // line ends were found for stored and load-time lines alike.
  rig.LoadLesson("", "#WIN=0,W,1\n(one\n(two\n#END\n#ASS=4,2\n");
  EXPECT_EQ(Stored(rig.rt, 1), (std::vector<std::string>{"(one", "(two"}));
  EXPECT_EQ(rig.rt.vars.VarTable[4], 2);
}

TEST(LoaderTest, FillsHotSpotsByNumberAndCountsIcoLines) {
  Rig rig;
  // An ICO line with no number, or a blank one, takes the number of ICO lines seen so far in its
  // window. The third line of window A therefore fills hot spot 3, while the second names its
  // number itself.
  std::string lesson = "#WIN=0,A,1\r\n#ICO\r\n#ICO=2,10,20,30,40,5,CX,KEY\r\n#ICO= ,1,1,4,3,0,\t,\t\r\n";
  lesson += "#WIN=0,B,1\r\n#ICO=2,7\r\n#ICO=1\r\n";
  lesson += "#WIN=0,C,1\r\n";
  for (int i = 0; i < 10; ++i) lesson += "#ICO\r\n";
  rig.LoadLesson("", lesson);

  const WindowDef& a = Win(rig, 1);
  EXPECT_EQ(a.HotCount, 3);
  const HotSpot& a1 = a.Hot[1];
  // Hot spot 1 came from a bare #ICO, so these are the starting values. Its mark letter starts as
  // D and its key as the digit of its number.
  EXPECT_EQ((std::vector<int>{a1.X1, a1.Y1, a1.X2, a1.Y2, a1.Look}), (std::vector<int>{1, 1, 4, 3, 0}));
  EXPECT_EQ(a1.MarkLetter, 'D');
  EXPECT_EQ(a1.Key, '1');
  const HotSpot& a2 = a.Hot[2];
  EXPECT_EQ((std::vector<int>{a2.X1, a2.Y1, a2.X2, a2.Y2, a2.Look}), (std::vector<int>{10, 20, 30, 40, 5}));
  EXPECT_EQ(a2.MarkLetter, 'C');
  EXPECT_EQ(a2.Key, 'K');
  EXPECT_EQ(a.Hot[3].MarkLetter, 'D') << "a tab is not above the blank";
  EXPECT_EQ(a.Hot[3].Key, '3');

  const WindowDef& b = Win(rig, 2);
  // The count follows the ICO lines, not the highest number or the order: number 2 is filled
  // before number 1 and the count is still 2.
  EXPECT_EQ(b.HotCount, 2);
  EXPECT_EQ(b.Hot[2].X1, 7);
  EXPECT_EQ(b.Hot[1].X1, 1);
  EXPECT_EQ(b.Hot[1].Key, '1');
  EXPECT_EQ(b.Hot[2].Key, '2');

  const WindowDef& c = Win(rig, 3);
  EXPECT_EQ(c.HotCount, 10);
  EXPECT_EQ(c.Hot[9].Key, '9');
  // The starting key is the character '0' plus the number, with no wrap after 9: 48 + 10 is 58,
  // the colon.
  EXPECT_EQ(c.Hot[10].Key, ':');
}

TEST(LoaderTest, GicLinesChangeOnlyTheFieldsTheyGive) {
  Rig rig;
  rig.LoadLesson("", "#WIN=0,A,1\r\n#GIC=3,4\r\n#WIN=0,B,1\r\n#GIC=1,2,3,40,50,60,-70\r\n#GIC=,,,,,61\r\n");
  const WindowDef& a = Win(rig, 1);
  // The line gives two fields, so the third keeps its starting 1 and the four image fields stay 0.
  EXPECT_EQ((std::vector<int>{a.HotFillColor, a.HotFrameColor, a.HotExtra, a.MarkImageC, a.MarkImageS,
                              a.MarkImageN, a.MarkImageQ}),
            (std::vector<int>{3, 4, 1, 0, 0, 0, 0}));
  const WindowDef& b = Win(rig, 2);
  // Runs of separators count as one, so the last GIC line's 61 lands in the first field.
  EXPECT_EQ((std::vector<int>{b.HotFillColor, b.HotFrameColor, b.HotExtra, b.MarkImageC, b.MarkImageS,
                              b.MarkImageN, b.MarkImageQ}),
            (std::vector<int>{61, 2, 3, 40, 50, 60, -70}));
}

TEST(LoaderTest, FraLinesSetSlotsOneFieldAtATime) {
  Rig rig;
  // The lesson's line for slot 1 works on what the shared file left. A blank between commas holds
  // its place and changes nothing, so X1 becomes 11, Y1 stays 20 and X2 becomes 301. Slot numbers
  // 0 and 16 lie just outside the usable 1 to 15.
  rig.LoadLesson("#FRA=1,10,20,300,190,2,3\r\n#FRA=0,1,1,1,1\r\n#FRA=16,1,1,1,1\r\n#FRA=2\r\n",
                 "#FRA=1,11, ,301\r\n#WIN=0,A,1\r\n#FRA=3,5,6,7,8,260,9\r\n#FRA\r\n");
  const FrameSlot& s1 = rig.rt.defs.slots[1];
  EXPECT_EQ((std::vector<int>{s1.X1, s1.Y1, s1.X2, s1.Y2, s1.FillColor, s1.FrameColor}),
            (std::vector<int>{11, 20, 301, 190, 2, 3}));
  // A colour keeps its low eight bits: 260 - 256 leaves 4.
  const FrameSlot& s3 = rig.rt.defs.slots[3];
  EXPECT_EQ((std::vector<int>{s3.X1, s3.Y1, s3.X2, s3.Y2, s3.FillColor, s3.FrameColor}),
            (std::vector<int>{5, 6, 7, 8, 4, 9}));
  // Slot 2 was named without any fields, slot 4 was not named, and slot 15 would show whether
  // number 16 had been pulled back into range.
  for (int n : {2, 4, 15}) {
    const FrameSlot& s = rig.rt.defs.slots[static_cast<std::size_t>(n)];
    // The fields joined by OR give 0 only if each one is 0, so a single check covers all six.
    EXPECT_EQ(s.X1 | s.Y1 | s.X2 | s.Y2 | s.FillColor | s.FrameColor, 0) << n;
  }
  EXPECT_EQ(Win(rig, 1).LineBytes, 0) << "FRA lines are never stored";
}

TEST(LoaderTest, AssLinesOutsideWindowsSetVariablesAtOnce) {
  struct Case {
    const char* line;
    int variable;
    int value;
  };
  // The variable number is cut to its low byte, so 257 means 1. A missing number means variable 1
  // and a missing or unreadable value means 0. A second "=" separates fields as a comma does, and
  // "$" starts a hexadecimal value, so $10 is 16.
  const std::vector<Case> cases = {
      {"#ASS=3,12", 3, 12}, {"#ASS=50,-7", 50, -7}, {"#ASS=257,5", 1, 5}, {"#ASS", 1, 0},
      {"#ASS=4", 4, 0},     {"#ASS=2,abc", 2, 0},   {"#ASS=3=5", 3, 5},  {"#ASS=6,$10", 6, 16},
  };
  for (const Case& c : cases) {
    Rig rig;
    // The variable starts at 1234 so that an expected 0 proves a write took place, rather than
    // showing a value that was there already.
    rig.rt.vars.VarTable[static_cast<std::size_t>(c.variable)] = 1234;
    rig.LoadLesson("", std::string(c.line) + "\r\n");
    EXPECT_EQ(rig.rt.vars.VarTable[static_cast<std::size_t>(c.variable)], c.value) << c.line;
  }
  // Variables run from 1 to 50. The low byte of 256 is 0, so that line is out of range too. The
  // whole table is compared, so a write to a neighbouring entry would show as well.
  for (const char* line : {"#ASS=0,7", "#ASS=51,7", "#ASS=256,7"}) {
    Rig rig;
    const auto before = rig.rt.vars.VarTable;
    rig.LoadLesson("", std::string(line) + "\r\n");
    EXPECT_EQ(rig.rt.vars.VarTable, before) << line;
  }
}

TEST(LoaderTest, PatLinesSetThePathWhereverTheyStand) {
  struct Case {
    std::string lesson;
    std::string path;
  };
  // The path is all the text after "=", with its commas and blanks kept, cut to 80 characters.
  // Without "=" the whole line becomes the path, and a later PAT line replaces an earlier one.
  const std::vector<Case> cases = {
      {"#PAT=DATA,L1, 0.3,Q\r\n", "DATA,L1, 0.3,Q"},
      {"#PAT DATA\r\n", "#PAT DATA"},
      {"#WIN=0,A,1\r\n(#PAT=INTRO,X\r\n", "INTRO,X"},
      {"#PAT=" + std::string(100, 'p') + "\r\n", std::string(80, 'p')},
      {"#PAT=A\r\n#PAT=B\r\n", "B"},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.LoadLesson("", c.lesson);
    EXPECT_EQ(rig.rt.defs.LessonPath, c.path) << c.lesson;
    EXPECT_EQ(rig.rt.defs.windows[1].LineBytes, 0) << c.lesson;
  }
}

TEST(LoaderTest, FindsTheFirstSeeLineOfTheWindowOnly) {
  Rig rig;
  rig.LoadLesson("",
                 "#WIN=0,R\r\n(#TEX=1\r\n(#SEE = TARGET NAME LONG,x\r\n(#SEE=SECOND\r\n"
                 "#WIN=0,ICONS,1\r\n#ICO\r\n#ICO\r\n"
                 "#WIN=0,NEXT,1\r\n(#SEE=OTHER\r\n");
  // The target ends at the comma, loses its blanks and is cut to ten characters: TARGET NAME LONG
  // gives TARGETNAME. The second SEE line is not reached.
  EXPECT_EQ(FindSeeTarget(rig.rt, 1), "TARGETNAME");
  // Window 3 has a SEE line directly after this one, so a search that ran past the window's own
  // zero bytes would return OTHER.
  EXPECT_EQ(FindSeeTarget(rig.rt, 2), "") << "a window of ICO lines only has no stored lines";
  EXPECT_EQ(Win(rig, 2).LineBytes, 0);
  EXPECT_EQ(FindSeeTarget(rig.rt, 3), "OTHER");
  // Index 0 and an index beyond the table give an empty name instead of reading an entry.
  EXPECT_EQ(FindSeeTarget(rig.rt, 0), "");
  EXPECT_EQ(FindSeeTarget(rig.rt, 300), "");
}

TEST(LoaderTest, AWindowDoesNotContinueIntoTheNextFile) {
  Rig rig;
  // The shared file ends without #END, so window OPEN is still open at its last line. The end of
  // the file closes it, and the lesson's first lines belong to no window.
  rig.LoadLesson("#WIN=0,OPEN,1\r\n(#TEX=1\r\n", "(stray line\r\n#ICO\r\n");
  EXPECT_EQ(Stored(rig.rt, 1), (std::vector<std::string>{"(#TEX=1"}));
  EXPECT_EQ(Win(rig, 1).HotCount, 0);
}

platform::ProgramExit LoadExpectingExit(Rig& rig, const std::string& lesson, const std::string& include = "") {
  try {
    rig.LoadLesson("", lesson, include);
  } catch (const platform::ProgramExit& e) {
    return e;
  }
  // ADD_FAILURE records the failure and carries on. FAIL and the ASSERT macros return without a
  // value, so they cannot be used in a function that returns one.
  ADD_FAILURE() << "no exit";
  return platform::ProgramExit{platform::ExitStatus::kNormal};
}

TEST(LoaderCapacityTest, StopsWithStatusFiveNamingFileLineAndLimit) {
  std::string windows;
  for (int i = 0; i < 246; ++i) windows += "#WIN=0,W" + std::to_string(i) + ",1\r\n";
  std::string icons = "#WIN=0,A,1\r\n";
  for (int i = 0; i < 14; ++i) icons += "#ICO\r\n";
  std::string long_lines = "#WIN=0,A,1\r\n";
  for (int i = 0; i < 3; ++i) long_lines += "(" + std::string(150, 'x') + "\r\n";

  struct Case {
    const char* what;
    std::string lesson;
    std::string include;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"window table", windows, "", "LESSON.DEF: line 246: too many windows (limit 245)"},
      {"ICO lines", icons, "", "LESSON.DEF: line 15: too many hot spots in window A (limit 13)"},
      {"hot spot 14", "#WIN=0,A,1\r\n#ICO=14\r\n", "", "LESSON.DEF: line 2: hot spot number 14 outside 1 to 13 (limit 13)"},
      {"hot spot 0", "#WIN=0,A,1\r\n\r\n#ICO=0,1\r\n", "", "LESSON.DEF: line 3: hot spot number 0 outside 1 to 13 (limit 13)"},
      {"hot spot -1", "#WIN=0,A,1\r\n#ICO=-1\r\n", "", "LESSON.DEF: line 2: hot spot number -1 outside 1 to 13 (limit 13)"},
      {"include store", "", long_lines, "INCLUDE.DEF: line 4: line store full (limit 400)"},
  };
  for (const Case& c : cases) {
    Rig rig;
    const platform::ProgramExit e = LoadExpectingExit(rig, c.lesson, c.include);
    EXPECT_EQ(e.status, 5) << c.what;
    EXPECT_EQ(e.message, c.message) << c.what;
  }
}

TEST(LoaderCapacityTest, FillsTheStoreExactlyToItsCapacity) {
  Rig rig;
  std::string include = "#WIN=0,A,1\r\n";
  include += "(" + std::string(254, 'x') + "\r\n";  // 256 bytes stored
  include += "(" + std::string(142, 'y') + "\r\n";  // 144 bytes: exactly 400
  rig.LoadLesson("", "", include);
  // A line that ends exactly at the limit is still accepted: 256 + 144 is 400.
  EXPECT_EQ(rig.rt.defs.stores[static_cast<std::size_t>(Block::kInclude)].bytes.size(), 400u);
  EXPECT_EQ(Win(rig, 1).LineBytes, 400);
}

TEST(LoaderCapacityTest, HoldsThirteenHotSpotsAnd245Windows) {
  std::string lesson;
  // No #END follows the windows, so the last one stays open and takes all thirteen ICO lines. Both
  // limits are thus reached in one load without stopping it.
  for (int i = 0; i < 245; ++i) lesson += "#WIN=0,W" + std::to_string(i) + ",1\r\n";
  for (int i = 0; i < 13; ++i) lesson += "#ICO\r\n";
  Rig rig;
  rig.LoadLesson("", lesson);
  EXPECT_EQ(rig.rt.defs.WindowCount, 245);
  EXPECT_EQ(Win(rig, 245).HotCount, 13);
  // The starting key is '0' plus 13, code 61, which is "=".
  EXPECT_EQ(Win(rig, 245).Hot[13].Key, '=');
}

TEST(ReadIncludeNameTest, LooksAtTheFirstFiveLinesOnly) {
  struct Case {
    const char* what;
    std::string text;
    std::string name;
    int line;
  };
  const std::vector<Case> cases = {
      {"third line", "#WIN=0,A\r\n(x\r\n#INC = COMMON.DEF\r\n", "COMMON.DEF", 3},
      {"sixth line", "1\r\n2\r\n3\r\n4\r\n5\r\n#INC=COMMON.DEF\r\n", "", 0},
      {"fifth line", "1\r\n2\r\n3\r\n4\r\n#INC=FIFTH\r\n", "FIFTH", 5},
      {"first #INC decides", "#INC\r\n#INC=LATER\r\n", "", 1},
      {"text before the marker", "x #INC x=A B=C\r\n", "AB=C", 1},
      {"long name", "#INC=" + std::string(40, 'N') + "\r\n", std::string(30, 'N'), 1},
      {"lower case", "#inc=NO\r\n", "", 0},
  };
  for (const Case& c : cases) {
    // The span only points at the case's text, which stays alive in the list throughout the loop.
    const auto bytes = std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(c.text.data()), c.text.size());
    const IncludeLine got = ReadIncludeName(bytes);
    EXPECT_EQ(got.name, c.name) << c.what;
    EXPECT_EQ(got.line, c.line) << c.what;
  }
  // An empty file names no include file.
  const IncludeLine none = ReadIncludeName({});
  EXPECT_EQ(none.name, "");
  EXPECT_EQ(none.line, 0);
}

TEST(LineStoreTest, ReadsNothingFromAReleasedBlock) {
  Rig rig;
  rig.LoadLesson("", "#WIN=0,A,1\r\n(#TEX=1\r\n(two\r\n");
  ReleaseStore(rig.rt, Block::kLesson);
  // Releasing the block leaves the window's cursor and LineBytes as they were, so code that walks
  // the window by its byte count still enters its loop.
  const WindowDef& w = Win(rig, 1);
  EXPECT_TRUE(WindowLineBytes(rig.rt, w).empty());
  StoreCursor cursor = w.Lines;
  std::uint16_t counter = 0;
  int reads = 0;
  // A read that finds no block must still advance the counter, or this loop would not end. The two
  // lines had taken 8 + 5 = 13 bytes, so there are 13 empty reads.
  while (counter < w.LineBytes) {
    EXPECT_EQ(ReadStoredLine(rig.rt, cursor, counter), "");
    ++reads;
  }
  EXPECT_EQ(reads, w.LineBytes) << "each read moves on by one byte";
}

TEST(LineStoreTest, ReserveGivesAFreshBlockAndPointsTheCursorAtIt) {
  Rig rig;
  rig.LoadLesson("#WIN=0,S,1\r\n(s\r\n", "#WIN=0,A,1\r\n(#TEX=1\r\n");
  const WindowDef& w = Win(rig, 2);
  EXPECT_EQ(WindowLineBytes(rig.rt, w).size(), 8u);
  // The size asked for is room, not content: the block's bytes are empty afterwards and the
  // lesson's old lines are gone.
  ReserveStore(rig.rt, Block::kLesson, 30000);
  EXPECT_EQ(rig.rt.defs.store_cursor.block, Block::kLesson);
  EXPECT_EQ(rig.rt.defs.store_cursor.offset, 0u);
  EXPECT_TRUE(rig.rt.defs.stores[static_cast<std::size_t>(Block::kLesson)].bytes.empty());
  // The other blocks are left alone: the shared line "(s" still has its two characters and one
  // extra byte.
  EXPECT_EQ(rig.rt.defs.stores[static_cast<std::size_t>(Block::kShared)].bytes.size(), 3u);
}

}  // namespace
}  // namespace slate::defs
