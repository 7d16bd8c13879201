// IFI jumps, hot-spot IFI queues, CON gates and the counting of marked hot spots.
#include "vars/iflines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "defs/lines.h"
#include "gfx/surface.h"
#include "windows/interpreter.h"
#include "support/rig.h"
#include "support/stored_facts.h"
#include "support/window_fixtures.h"

namespace slate::vars {
namespace {

using slate::testing::Rig;
using slate::testing::UseFixtureFont;

// Hot spot 0 means the line to judge is the one passed in. The key and target are reported apart
// from the verdict: a line whose condition fails, or that has none, still gives 'X' and "NEXT",
// while a line with no "=" or with a field 1 other than 0 gives key 0 and an empty name.
TEST(EvalIfLineTest, WindowLevelLinesNeedFieldOneZero) {
  struct Case {
    std::string line;
    bool holds;
    std::uint8_t key;
    std::string target;
  };
  // Variable 1 holds 3 and variable 10 holds 2 in a new rig, which decides the conditions here. A
  // name loses its blanks before it is cut to ten characters: "A VERY LONG NAME" gives
  // "AVERYLONGN", where cutting first would leave "AVERYLON". Between fields a run of separators
  // counts as one, so "0,,,X" still has X as field 2.
  const std::vector<Case> cases = {
      {"#IFI=0,X,NEXT,[1=3]", true, 'X', "NEXT"},
      {"#IFI=0,X,NEXT,[1=4]", false, 'X', "NEXT"},
      {"#IFI=1,X,NEXT,[1=3]", false, 0, ""},
      {"#IFI 0,X,NEXT,[1=3]", false, 0, ""},
      {"#IFI=0,X,NEXT", false, 'X', "NEXT"},
      {"#IFI=0", false, 0, ""},
      {"#IFI=0,X,A VERY LONG NAME,[1=3]", true, 'X', "AVERYLONGN"},
      {"#IFI=0,X,NEXT,[1=4] OR [10=2]", true, 'X', "NEXT"},
      {"#IFI=0,,,X,NEXT,[1=3]", true, 'X', "NEXT"},
      // The rest starts at the separator after field 3, so ",[1=4]" is a window name that is missing.
      {"#IFI=0,X,NEXT,,[1=4]", true, 'X', "NEXT"},
  };
  for (const Case& c : cases) {
    Rig rig;
    // Both outputs start with values that no case expects, so a refused line passes only if the
    // call clears them itself.
    std::uint8_t key = 99;
    std::string target = "junk";
    EXPECT_EQ(EvalIfLine(rig.rt, 0, 0, c.line, key, target), c.holds) << c.line;
    EXPECT_EQ(key, c.key) << c.line;
    EXPECT_EQ(target, c.target) << c.line;
  }
}

TEST(EvalIfLineTest, KeepsSeparatorsInsideTheCondition) {
  Rig rig;
  std::uint8_t key = 0;
  std::string target;
  // "[2=0,5]": the comparison reads variable 2 against "0,5", which is not a number and counts as 0.
  EXPECT_TRUE(EvalIfLine(rig.rt, 0, 0, "#IFI=0,K,T,[2=0,5]", key, target));
  // With the last "=" dropped as a separator this would read [1=3] and hold; kept, it spoils the
  // number and the condition fails.
  EXPECT_FALSE(EvalIfLine(rig.rt, 0, 0, "#IFI=0,K,T,[1=3=]", key, target));
}

// For a hot spot other than 0 the line comes from the window's own stored lines, and a line that
// holds is used up, so each call moves on to the next one for that hot spot.
TEST(EvalIfLineTest, HotSpotLinesFormAQueue) {
  Rig rig;
  rig.LoadLesson("",
                 "#WIN=0,Q,1\r\n#ICO\r\n#ICO\r\n"
                 "(#IFI=2,D,A,[1=3]\r\n"
                 "(#IFI=1,D,ONE,[1=3]\r\n"
                 ")#IFI=2,N,B,[1=3]\r\n"
                 "#WIN=0,AFTER,1\r\n"
                 "(#IFI=2,D,C,[1=3]\r\n");
  std::vector<std::string> targets;
  std::vector<bool> results;
  for (int pick = 0; pick < 3; ++pick) {
    std::uint8_t key = 0;
    std::string target;
    // Hot spot 2 gets A, then B past the line for hot spot 1. The third pick finds nothing,
    // because C stands after the next #WIN line and belongs to that window.
    results.push_back(EvalIfLine(rig.rt, 1, 2, "ignored", key, target));
    targets.push_back(target);
  }
  EXPECT_EQ(results, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(targets, (std::vector<std::string>{"A", "B", ""}));

  // The used-up lines are marked on the first character of field 1, whatever their lead, so
  // that they stay IFI lines; hot spot 1 is untouched.
  const defs::WindowDef& w = rig.rt.defs.windows[1];
  // The cursor and counter carry the place from one read to the next, so the three reads give the
  // window's three lines in order.
  defs::StoreCursor cursor = w.Lines;
  std::uint16_t counter = 0;
  EXPECT_EQ(defs::ReadRawStoredLine(rig.rt, cursor, counter), "(#IFI=~,D,A,[1=3]");
  EXPECT_EQ(defs::ReadRawStoredLine(rig.rt, cursor, counter), "(#IFI=1,D,ONE,[1=3]");
  EXPECT_EQ(defs::ReadRawStoredLine(rig.rt, cursor, counter), ")#IFI=~,N,B,[1=3]");
  std::uint8_t key = 0;
  std::string target;
  EXPECT_TRUE(EvalIfLine(rig.rt, 1, 1, "", key, target));
  EXPECT_EQ(target, "ONE");
  testing::ExpectEveryStoredLinesFactsAreItsText(rig.rt);
}

// Only a line that holds is used up. One that fails stays at the head of the queue and is the
// answer until its condition changes, even if a later line would hold.
TEST(EvalIfLineTest, AFirstLineThatDoesNotHoldHidesTheNext) {
  Rig rig;
  rig.LoadLesson("", "#WIN=0,Q,1\r\n#ICO\r\n(#IFI=1,D,A,[5=1]\r\n(#IFI=1,D,B,[1=3]\r\n");
  std::uint8_t key = 0;
  std::string target;
  EXPECT_FALSE(EvalIfLine(rig.rt, 1, 1, "", key, target));
  EXPECT_EQ(target, "A");
  rig.rt.vars.VarTable[5] = 1;
  EXPECT_TRUE(EvalIfLine(rig.rt, 1, 1, "", key, target));
  EXPECT_EQ(target, "A");
  // A's condition fails again here, as at the start, yet B is now reached: A was used up by the
  // call that held and no longer blocks the queue.
  rig.rt.vars.VarTable[5] = 0;
  EXPECT_TRUE(EvalIfLine(rig.rt, 1, 1, "", key, target));
  EXPECT_EQ(target, "B");
}

TEST(FindHotSpotLineTest, ReadsKeyTargetAndTheFirstFiftyCharactersOfTheCondition) {
  Rig rig;
  const std::string cond = "[1=3]" + std::string(45, ' ') + "AND [1=4]";  // "AND" begins at 51
  rig.LoadLesson("",
                 "#WIN=0,Q,1\r\n#ICO\r\n#ICO=2,1,1,4,3,0,7\r\n"
                 "(#IFI=01,K,TARGET," + cond + "\r\n"
                 "(#IFI=3,,,\r\n"
                 "(#CON=7\r\n"
                 "(#CON=7,C,WAIT,[1=3]\r\n");
  std::uint8_t key = 0;
  std::string target;
  // The field "01" matches hot spot 1 as a number. The condition returned is "[1=3]" and its 45
  // blanks, exactly 50 characters.
  EXPECT_EQ(FindHotSpotLine(rig.rt, defs::kIFI, 1, 1, 0, key, target), cond.substr(0, 50));
  EXPECT_EQ(key, 'K');
  EXPECT_EQ(target, "TARGET");
  std::uint8_t k2 = 0;
  // Variable 1 is 3, so the full condition with "AND [1=4]" would fail; the call holds only
  // because evaluation uses the same 50-character cut.
  EXPECT_TRUE(EvalIfLine(rig.rt, 1, 1, "", k2, target)) << "the AND beyond 50 characters is not read";

  // A CON line is looked up by mark, not by hot spot number. With 0 as the mark argument, the hot
  // spot's own mark is used, here the 7 in field 7 of its #ICO line. The first matching line wins,
  // even though the second one is complete.
  EXPECT_EQ(FindHotSpotLine(rig.rt, defs::kCON, 1, 2, 0, key, target), "");
  EXPECT_EQ(key, 'D') << "a CON line that ends after field 1";
  EXPECT_EQ(target, "");
  EXPECT_EQ(FindHotSpotLine(rig.rt, defs::kCON, 1, 2, '8', key, target), "");
  EXPECT_EQ(key, 0) << "no CON line for 8";
  EXPECT_EQ(FindHotSpotLine(rig.rt, defs::kIFI, 1, 3, 0, key, target), "");
  EXPECT_EQ(key, 'D') << "an IFI line without fields 2 and 3 is found, with no condition";
  EXPECT_EQ(FindHotSpotLine(rig.rt, defs::kIFI, 0, 1, 0, key, target), "");
  EXPECT_EQ(FindHotSpotLine(rig.rt, defs::kIFI, 400, 1, 0, key, target), "");
}

// The bytes of the whole lesson store, to see that a mark stays inside its own line.
std::vector<std::uint8_t> LessonBytes(const Rig& rig) {
  // This returns a copy, so a snapshot taken before a mark keeps the old bytes.
  return rig.rt.defs.stores[static_cast<std::size_t>(defs::Block::kLesson)].bytes;
}

TEST(MarkLineUsedTest, DisablesTheLineWithoutTouchingAnythingElse) {
  // The leads differ and the number is padded with zeros or blanks, since the mark has to land on
  // the number wherever it stands. Bodies that end at the number are the tightest: "(#IFI=2" fills
  // bytes 9 to 15, and byte 16 is already the length of the next line.
  const std::vector<std::string> lines = {
      "(#IFI=2,D,A,[1=3]",
      ")#IFI=2,D,A,[1=3]",
      " #IFI=02,D,A,[1=3]",
      ")#IFI=02,D,A,[1=3]",
      "2#IFI=2,D,A,[1=3]",
      "Z#IFI=2,D,A,[1=3]",
      "\xff#IFI=2,D,A,[1=3]",
      "(2,#IFI",
      "(#IFI=        2",
      "(#IFI=2",
      "(#IFI= 0002,D,A,[1=3]",
      "##IFI=2,D,A",
      "(x #IFI=2,D,A",
  };
  for (const std::string& body : lines) {
    Rig rig;
    rig.LoadLesson("", "#WIN=0,Q,1\r\n#ICO\r\n#ICO\r\n(before\r\n" + body + "\r\n(after\r\n#WIN=0,N,1\r\n(next\r\n");
    std::uint8_t key = 0;
    std::string target;
    FindHotSpotLine(rig.rt, defs::kIFI, 1, 2, 0, key, target);
    // A found line without a key field reports 'D', so key 0 can only mean that no line matched.
    ASSERT_NE(key, 0) << body << " is not found before it is used";
    const std::vector<std::uint8_t> before = LessonBytes(rig);
    const std::size_t start = 8;  // "(before" takes bytes 0 to 7; the line's length byte is at 8
    ASSERT_EQ(before[start], body.size()) << body;

    MarkLineUsed(rig.rt, 1, 2);
    const std::vector<std::uint8_t> after = LessonBytes(rig);
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
      if (after[i] == before[i]) continue;
      ++changed;
      // The length byte at `start` must keep its value, or the lines after it could no longer be
      // found; the text runs from start + 1 to start + size.
      EXPECT_GT(i, start) << body;
      EXPECT_LE(i, start + body.size()) << body;
      EXPECT_EQ(after[i], '~') << body;
    }
    EXPECT_GE(changed, 1) << body;
    testing::ExpectEveryStoredLinesFactsAreItsText(rig.rt);
    FindHotSpotLine(rig.rt, defs::kIFI, 1, 2, 0, key, target);
    EXPECT_EQ(key, 0) << body << " still found after being used";
  }
}

// A window drawn again after one of its hot-spot IFI lines has been used up looks as it did
// the first time: the used line stays an IFI line, never a line of text, whatever its lead.
TEST(MarkLineUsedTest, AUsedLineIsNotDrawnWhenItsWindowRunsAgain) {
  for (const std::string lead : {"(", ")", "*", " ", "\x7f", "2"}) {
    SCOPED_TRACE("lead '" + lead + "'");
    Rig rig;
    // The line for hot spot 12 guards the number match: if its leading 1 were enough, the second
    // EvalIfLine below would find it and hold.
    rig.LoadLesson("",
                   "#FRA=1,0,0,319,199,1,3\n"
                   "#WIN=0,Q,1\n(#TEX=3,0,0\n)FIRST LINE\n" + lead + "#IFI=1,D,NEXT,[1=3]\n" +
                       lead + "#IFI=12,D,NEXT,[1=3]\n)SECOND LINE\n"
                       "#ICO=1,10,100,40,120,0,D,A\n#END\n#WIN=0,NEXT,1\n#END\n");
    UseFixtureFont(rig, testing::Glyph::kBlock);
    const std::int16_t q = rig.IndexOf("Q");
    windows::RunWindow(rig.rt, q);
    const auto vram = rig.plat.DisplayMemory();
    // The picture is copied out because the second run draws over the same display memory.
    const std::vector<std::uint8_t> first(vram.begin(), vram.end());
    std::uint8_t key = 0;
    std::string target;
    ASSERT_TRUE(EvalIfLine(rig.rt, q, 1, "", key, target));
    EXPECT_FALSE(EvalIfLine(rig.rt, q, 1, "", key, target)) << "used up";

    // Without clearing, pixels left from the first run could hide a difference in the second.
    gfx::ClearDevice(rig.rt);
    rig.rt.defs.slots[1].ShownWindow = 0;
    windows::RunWindow(rig.rt, q);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), vram.begin())) << "the redrawn window differs";
    EXPECT_EQ(rig.WindowNames(), (std::vector<std::string>{"Q", "Q"}));
  }
}

// Neither "0" nor "x" names a hot spot, so asking for hot spot 1, for window 0 or for hot spot 0
// must leave the store as it was, even though an #IFI=0 line is there.
TEST(MarkLineUsedTest, LeavesAWindowWithoutAMatchingLineAlone) {
  Rig rig;
  rig.LoadLesson("", "#WIN=0,Q,1\r\n#ICO\r\n(#IFI=0,D,A,[1=3]\r\n(#IFI=x,D,A,[1=3]\r\n(\r\n");
  const std::vector<std::uint8_t> before = LessonBytes(rig);
  MarkLineUsed(rig.rt, 1, 1);
  MarkLineUsed(rig.rt, 0, 1);
  MarkLineUsed(rig.rt, 1, 0);
  EXPECT_EQ(LessonBytes(rig), before);
}

// Each CON line leads from the mark in field 1 to the one in field 2 if its condition holds, and
// field 3 names the window for a refusal. Hot spot 1 goes 1, 2, C; hot spot 2 already has a
// letter; the line for hot spot 3's mark 4 is in the other window; hot spot 4 circles between 5
// and 6.
const char* const kChainLesson =
    "#WIN=0,GATE,1\r\n"
    "#ICO=1,1,1,4,3,0,1,A\r\n"
    "#ICO=2,1,1,4,3,0,C,B\r\n"
    "#ICO=3,1,1,4,3,0,4,E\r\n"
    "#ICO=4,1,1,4,3,0,5,F\r\n"
    "(#CON=1,2,WAIT1,[5=1]\r\n"
    "(#CON=2,C,WAIT2,[6=1]\r\n"
    "(#CON=5,6,W5,[1=3]\r\n"
    "(#CON=6,5,W6,[1=3]\r\n"
    "#WIN=0,OTHER,1\r\n"
    "(#CON=4,C,NEVER,[1=3]\r\n";

TEST(EvalConChainTest, RefusesThenPassesAsTheVariablesChange) {
  Rig rig;
  rig.LoadLesson("", kChainLesson);
  defs::HotSpot& h = rig.rt.defs.windows[1].Hot[1];
  // ResolvedMark follows the chain to its end without asking the conditions: it gives C although
  // [5=1] and [6=1] both fail at this point.
  EXPECT_EQ(ResolvedMark(rig.rt, 1, 1), 'C');
  EXPECT_EQ(h.MarkLetter, '1') << "resolving changes nothing";

  std::string condition;
  std::string target;
  EXPECT_FALSE(EvalConChain(rig.rt, 1, 1, condition, target));
  EXPECT_EQ(target, "WAIT1");
  EXPECT_EQ(condition, "[5=1]");
  EXPECT_EQ(h.MarkLetter, '1');

  rig.rt.vars.VarTable[5] = 1;
  EXPECT_FALSE(EvalConChain(rig.rt, 1, 1, condition, target));
  // Each step passed is stored in MarkLetter, so the chain resumes at 2 and does not test [5=1]
  // again.
  EXPECT_EQ(target, "WAIT2");
  EXPECT_EQ(h.MarkLetter, '2');

  rig.rt.vars.VarTable[6] = 1;
  EXPECT_TRUE(EvalConChain(rig.rt, 1, 1, condition, target));
  EXPECT_EQ(h.MarkLetter, 'C');
  rig.rt.vars.VarTable[5] = 0;
  rig.rt.vars.VarTable[6] = 0;
  EXPECT_TRUE(EvalConChain(rig.rt, 1, 1, condition, target)) << "available from then on";
  EXPECT_EQ(ResolvedMark(rig.rt, 1, 1), 'C');
}

TEST(EvalConChainTest, AvailabilityOfOtherHotSpots) {
  Rig rig;
  rig.LoadLesson("", kChainLesson);
  std::string condition;
  std::string target;
  EXPECT_TRUE(EvalConChain(rig.rt, 1, 2, condition, target)) << "a letter needs no CON line";
  EXPECT_FALSE(EvalConChain(rig.rt, 1, 3, condition, target)) << "the next window's CON line is not this one's";
  EXPECT_EQ(target, "");
  EXPECT_EQ(ResolvedMark(rig.rt, 1, 3), 0);
}

// Both conditions in the circle hold, so nothing but a bound on the steps ends the walk. It is
// then a refusal with no window named, and the test leaves open which of the two digits the mark
// stops at.
TEST(EvalConChainTest, StopsAChainThatGoesRound) {
  Rig rig;
  rig.LoadLesson("", kChainLesson);
  std::string condition;
  std::string target;
  EXPECT_FALSE(EvalConChain(rig.rt, 1, 4, condition, target));
  EXPECT_EQ(target, "");
  const std::uint8_t reached = rig.rt.defs.windows[1].Hot[4].MarkLetter;
  EXPECT_TRUE(reached == '5' || reached == '6');
  const std::uint8_t resolved = ResolvedMark(rig.rt, 1, 4);
  EXPECT_TRUE(resolved == '5' || resolved == '6');

  Rig self;
  self.LoadLesson("", "#WIN=0,S,1\r\n#ICO=1,1,1,4,3,0,1\r\n(#CON=1,1,LOOP,[1=3]\r\n");
  EXPECT_FALSE(EvalConChain(self.rt, 1, 1, condition, target));
  EXPECT_EQ(target, "");
  EXPECT_EQ(ResolvedMark(self.rt, 1, 1), '1');
}

// The bound that stops a circle must still allow the longest honest chain: nine lines, 1 to 2 and
// so on up to 9 to Q.
TEST(EvalConChainTest, FollowsAChainThroughAllNineDigits) {
  std::string lesson = "#WIN=0,S,1\r\n#ICO=1,1,1,4,3,0,1\r\n";
  for (int d = 1; d <= 9; ++d) {
    const char next = d == 9 ? 'Q' : static_cast<char>('0' + d + 1);
    lesson += "(#CON=" + std::to_string(d) + "," + next + ",W,[1=3]\r\n";
  }
  Rig rig;
  rig.LoadLesson("", lesson);
  EXPECT_EQ(ResolvedMark(rig.rt, 1, 1), 'Q');
  std::string condition;
  std::string target;
  EXPECT_TRUE(EvalConChain(rig.rt, 1, 1, condition, target));
  EXPECT_EQ(rig.rt.defs.windows[1].Hot[1].MarkLetter, 'Q');
}

TEST(CountMarkedTest, CountsResolvedLettersWithTheGivenMark) {
  // Hot spots: 1 C, 2 N, 3 resolves to C through CON, 4 S, 5 C.
  Rig rig;
  rig.LoadLesson("",
                 "#WIN=0,Q,1\r\n"
                 "#ICO=1,1,1,4,3,0,C,a\r\n#ICO=2,1,1,4,3,0,N,b\r\n#ICO=3,1,1,4,3,0,1,c\r\n"
                 "#ICO=4,1,1,4,3,0,S,d\r\n#ICO=5,1,1,4,3,0,C,e\r\n"
                 "(#CON=1,C,W,[1=4]\r\n");
  rig.rt.input.CurrentWindow = 1;
  auto& hot = rig.rt.defs.windows[1].Hot;
  hot[1].Marked = 1;
  hot[3].Marked = 1;
  // The last argument is a position: this asks for the second marked C and gets that hot spot's
  // key from field 8 of its #ICO line. Hot spot 3 counts as a C although its CON condition [1=4]
  // fails.
  EXPECT_EQ(CountMarked(rig.rt, 'C', 1, 2), 'c');
  EXPECT_EQ(CountMarked(rig.rt, 'C', 1, 3), 0);
  EXPECT_EQ(CountMarked(rig.rt, 'C', 0, 1), 'e');
  EXPECT_EQ(CountMarked(rig.rt, 'N', 0, 1), 'b');
  // Asking for N takes in S as well, so hot spot 4 comes second after hot spot 2. The reverse is
  // not so: asking for S skips hot spot 2 and gives 'd' first.
  EXPECT_EQ(CountMarked(rig.rt, 'N', 0, 2), 'd');
  EXPECT_EQ(CountMarked(rig.rt, 'N', 0, 3), 0);
  EXPECT_EQ(CountMarked(rig.rt, 'S', 0, 1), 'd');
  EXPECT_EQ(CountMarked(rig.rt, 'Q', 0, 1), 0);
  hot[3].Marked = 0;
  EXPECT_EQ(CountMarked(rig.rt, 'C', 1, 2), 0) << "only hot spot 1 marked";
  EXPECT_EQ(hot[3].MarkLetter, '1') << "counting resolves without changing";

  // The count is over the current window, and a number that stands for no loaded window gives 0.
  rig.rt.input.CurrentWindow = 0;
  EXPECT_EQ(CountMarked(rig.rt, 'C', 1, 1), 0);
  rig.rt.input.CurrentWindow = 300;
  EXPECT_EQ(CountMarked(rig.rt, 'C', 1, 1), 0);
}

}  // namespace
}  // namespace slate::vars
