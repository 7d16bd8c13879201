// The condition language of IFI and CON lines.
#include "vars/conditions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defs/lookup.h"
#include "support/rig.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::vars {
namespace {

using slate::testing::Rig;

// The two halves treat a missing separator differently: TextBefore gives back the whole text and
// TextAfter gives nothing. Since "AOR" also leaves nothing after it, an empty rest alone does not
// show whether the separator was there.
TEST(ConditionTextTest, SplitsAroundTheFirstOccurrence) {
  EXPECT_EQ(TextBefore("AORBORC", "OR"), "A");
  EXPECT_EQ(TextAfter("AORBORC", "OR"), "BORC");
  EXPECT_EQ(TextBefore("ABC", "OR"), "ABC");
  EXPECT_EQ(TextAfter("ABC", "OR"), "");
  EXPECT_EQ(TextAfter("AOR", "OR"), "");
  EXPECT_EQ(TextBefore("ORB", "OR"), "");
}

// The cases rely on values a fresh rig already has: 3 in variable 1, 2 in variable 10 and 0 in
// variable 3.
TEST(CompareVariableTest, SplitsIntoVariableOperatorAndValue) {
  Rig rig;
  // A negative value shows that comparisons are signed and 16 bits wide: $FFFB is 65531, which
  // less 65536 is -5. In the same way 65539 wraps to 3 and equals variable 1.
  rig.rt.vars.VarTable[2] = -5;
  rig.rt.vars.VarTable[50] = 7;
  struct Case {
    const char* u;
    bool holds;
  };
  // Variable numbers outside 1 to 50 make the comparison false, even against 0. A value that is
  // not a number counts as 0, so "3=abc" holds while "1=x" does not. A second or reversed
  // operator, as in "1==3" or "1=<3", does not hold either.
  const std::vector<Case> cases = {
      {"1=3", true},     {"1=2", false},   {"1>2", true},    {"1>3", false},   {"1<4", true},
      {"1<3", false},    {"1<>2", true},   {"1<>3", false},  {"1>=3", true},   {"1>=4", false},
      {"1<=3", true},    {"1<=2", false},  {"2=-5", true},   {"2<-4", true},   {"50=7", true},
      {"2=$FFFB", true}, {"1=2=3", false}, {"1==3", false},  {"1=<3", false},  {"1=>3", false},
      {"1 3", false},    {"1", false},     {"=3", false},    {"0=0", false},   {"51=0", false},
      {"60=0", false},   {"x=0", false},   {"-1=0", false},  {"1=x", false},   {"10=x3", false},
      {"10=2", true},    {"3=", true},     {"3=abc", true},  {"1=65539", true}, {"", false},
      {"1=0000000003X", true},  // only the first ten characters of each part count
  };
  for (const Case& c : cases) EXPECT_EQ(CompareVariable(rig.rt, c.u), c.holds) << c.u;
}

// Entry 0 is left out of the comparison, because the operators are numbered from 1.
TEST(CompareVariableTest, HasTheSixOperatorsInOrder) {
  EXPECT_EQ((std::vector<std::string_view>(OperatorTable.begin() + 1, OperatorTable.end())),
            (std::vector<std::string_view>{"=", ">", "<", "<>", ">=", "<="}));
}

// Windows: MENU with hot spots 1 (unmarked) and 2 (marked); START shown; QUIZ and WORD not shown.
const char* const kLesson =
    "#WIN=0,MENU,1\r\n#ICO\r\n#ICO\r\n"
    "#WIN=0,START,1\r\n"
    "#WIN=0,QUIZ,1\r\n"
    "#WIN=0,WORD,1\r\n";

// Windows are numbered from 1 in the order of their #WIN lines, so MENU is 1, START 2, QUIZ 3 and
// WORD 4. The flags are set by hand, so no window has to run first.
struct ConditionRig {
  ConditionRig() {
    rig.LoadLesson("", kLesson);
    rig.rt.defs.windows[1].Hot[2].Marked = 1;
    rig.rt.defs.windows[2].Shown = 1;
  }
  Rig rig;
};

TEST(EvalConditionTest, EvaluatesTheLanguage) {
  struct Case {
    std::string text;
    bool holds;
    bool name_seen;
  };
  // An empty name counts as a missing window and so holds: "AND[1=3]" is true with a name seen.
  // After a trailing OR there is nothing left to try, so "[1=4]OR" is false. In "START AND QUIZ"
  // the name seen is START, although QUIZ then makes the whole false.
  const std::vector<Case> cases = {
      {"[1=3]", true, false},
      {"[1=4]", false, false},
      {"[ 10 >= 2 ] AND [2<>0]", false, false},
      {"[ 10 >= 2 ] AND [2<>1]", true, false},
      {"[1=3] OR START", true, false},
      {"[1=4] OR START", true, true},
      {"[1=4] OR QUIZ", false, false},
      {"[1=4] OR NOSUCH", true, true},
      {"MENU@2", true, false},
      {"MENU@1", false, false},
      {"MENU@0", false, false},
      {"MENU@3", false, false},
      {"MENU@14", false, false},
      {"MENU@x", false, false},
      {"NOSUCH@1", false, false},
      {"M E N U @ 2", true, false},
      {"[1>=3", true, false},
      {"[1=2=3]", false, false},
      {"[60=0]", false, false},
      {"AND[1=3]", true, true},
      {"OR[1=4]", true, true},
      {"WORD", true, true},  // split at its "OR": W and D name no windows
      {"START AND QUIZ", false, true},
      {"QUIZ AND START", false, false},
      {"[1=4]OR[1=5]OR[1=3]", true, false},
      {"[1=4]OR", false, false},
      {"[1=3]]garbage", true, false},
      {"[1=3] AND MENU@2 AND START", true, true},
  };
  for (const Case& c : cases) {
    ConditionRig r;
    // Starting from the opposite of the expected answer proves that the call writes the flag; a
    // call that left it alone would fail here.
    bool seen = !c.name_seen;
    EXPECT_EQ(EvalCondition(r.rig.rt, c.text, seen), c.holds) << c.text;
    EXPECT_EQ(seen, c.name_seen) << c.text;
  }
}

TEST(EvalConditionTest, StopsAtTheFirstListThatDecides) {
  // NOSUCH would hold and be seen; it is only reached when the comparison before it is false.
  ConditionRig r;
  bool seen = true;
  // With 5 in variable 3, "[3=5]" settles an OR and "[3=4]" settles an AND, so NOSUCH is not
  // looked at in either.
  r.rig.rt.vars.VarTable[3] = 5;
  EXPECT_TRUE(EvalCondition(r.rig.rt, "[3=5]OR NOSUCH", seen));
  EXPECT_FALSE(seen);
  EXPECT_FALSE(EvalCondition(r.rig.rt, "[3=4] AND NOSUCH", seen));
  EXPECT_FALSE(seen);
  EXPECT_TRUE(EvalCondition(r.rig.rt, "[3=4] OR NOSUCH", seen));
  EXPECT_TRUE(seen);
}

TEST(EvalConditionTest, ReadsOnlyTheFirst255Characters) {
  ConditionRig r;
  bool seen = false;
  // 5 + 240 + 9 characters make 254, so the false second comparison is still read. With 250 spaces
  // "AND" would begin at character 256 and only "[1=3]" counts.
  EXPECT_FALSE(EvalCondition(r.rig.rt, "[1=3]" + std::string(240, ' ') + "AND [1=4]", seen));
  EXPECT_TRUE(EvalCondition(r.rig.rt, "[1=3]" + std::string(250, ' ') + "AND [1=4]", seen));
}

TEST(ShownOrMissingTest, FollowsTheShownFlagUntilItIsForgotten) {
  ConditionRig r;
  Runtime& rt = r.rig.rt;
  EXPECT_TRUE(ShownOrMissing(rt, "NOSUCH"));
  EXPECT_TRUE(ShownOrMissing(rt, "START"));
  EXPECT_FALSE(ShownOrMissing(rt, "QUIZ"));
  bool seen = true;
  EXPECT_FALSE(EvalCondition(rt, "QUIZ", seen));
  EXPECT_FALSE(seen);
  rt.defs.windows[3].Shown = 1;  // the window has been run once
  EXPECT_TRUE(EvalCondition(rt, "QUIZ", seen));
  EXPECT_TRUE(seen);
  // ForgetShown starts its search from the current window, so this must be set before the call.
  rt.input.CurrentWindow = 1;
  ForgetShown(rt, "QUIZ");
  EXPECT_EQ(rt.defs.windows[3].Shown, 0);
  EXPECT_FALSE(EvalCondition(rt, "QUIZ", seen));
  EXPECT_FALSE(seen);
  ForgetShown(rt, "NOSUCH");  // nothing to forget
  EXPECT_EQ(rt.defs.windows[2].Shown, 1);
}

// Two windows share a name: which one a flag operation reaches depends on where its search
// starts (after window 1 for ShownOrMissing, after CurrentWindow - 1 for ForgetShown).
TEST(ShownOrMissingTest, DuplicateNamesResolveByWhereTheSearchStarts) {
  struct Case {
    std::int16_t current;
    int forgotten;  // the window whose flag ForgetShown clears
  };
  // The search wraps round. From current window 2 it begins after window 1 and meets window 3;
  // from 4 it begins after window 3 and comes back to window 1.
  const std::vector<Case> cases = {{0, 1}, {1, 1}, {2, 3}, {3, 3}, {4, 1}};
  for (const Case& c : cases) {
    Rig rig;
    rig.LoadLesson("", "#WIN=0,Y,1\r\n#WIN=0,MID,1\r\n#WIN=0,Y,1\r\n");
    Runtime& rt = rig.rt;
    rt.defs.windows[1].Shown = 1;
    EXPECT_FALSE(ShownOrMissing(rt, "Y")) << "the search after window 1 meets window 3 first";
    rt.defs.windows[3].Shown = 1;
    EXPECT_TRUE(ShownOrMissing(rt, "Y"));
    rt.input.CurrentWindow = c.current;
    ForgetShown(rt, "Y");
    EXPECT_EQ(rt.defs.windows[static_cast<std::size_t>(c.forgotten)].Shown, 0) << c.current;
    // The two windows named Y are 1 and 3, so 4 less one of them is the other, which must keep its
    // flag.
    EXPECT_EQ(rt.defs.windows[static_cast<std::size_t>(4 - c.forgotten)].Shown, 1) << c.current;
  }
}

TEST(EvalConditionTest, AMarkBeyondTheHotSpotCountDoesNotHold) {
  ConditionRig r;
  // MENU counts two hot spots: a mark left in record 3 is not one of them.
  r.rig.rt.defs.windows[1].Hot[3].Marked = 1;
  bool seen = false;
  EXPECT_FALSE(EvalCondition(r.rig.rt, "MENU@3", seen));
  // Raising the count is enough to make the mark in record 3 valid, so the count and not the mark
  // decided the result above.
  r.rig.rt.defs.windows[1].HotCount = 3;
  EXPECT_TRUE(EvalCondition(r.rig.rt, "MENU@3", seen));
  EXPECT_FALSE(seen);
}

TEST(EvalConditionTest, ABareNameHoldsOnceItsWindowHasRun) {
  Rig rig;
  rig.LoadLesson("#FRA=1,0,0,100,100,1,1\r\n", "#WIN=0,QUIZ,1\r\n(question\r\n#END\r\n#WIN=0,OTHER,1\r\n");
  Runtime& rt = rig.rt;
  bool seen = true;
  EXPECT_FALSE(EvalCondition(rt, "QUIZ", seen));
  EXPECT_FALSE(seen);
  std::int16_t index = defs::LookupWindow(rt, "QUIZ", 1);
  ASSERT_EQ(index, 1);
  // Here the run itself sets the shown flag, which the other tests set by hand.
  windows::RunWindow(rt, index);
  EXPECT_TRUE(EvalCondition(rt, "QUIZ", seen));
  EXPECT_TRUE(seen);
  EXPECT_FALSE(EvalCondition(rt, "QUIZ AND OTHER", seen)) << "OTHER has not been shown";
  EXPECT_TRUE(seen);
  rt.input.CurrentWindow = 1;
  ForgetShown(rt, "QUIZ");
  EXPECT_FALSE(EvalCondition(rt, "QUIZ", seen));
  EXPECT_FALSE(seen);
}

}  // namespace
}  // namespace slate::vars
