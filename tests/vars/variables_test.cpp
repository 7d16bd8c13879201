// Lesson variables: start values and the ASS line.
#include "vars/variables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defs/lines.h"
#include "defs/lookup.h"
#include "support/rig.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::vars {
namespace {

using slate::testing::Rig;

// Checks the numbered lesson variables: their values after a reset, how an ASS line becomes a
// variable number and a 16-bit value, and when such a line acts. The first test reads and resets
// the table directly. The second passes each line through ClassifyLine and hands its equals result
// on to SetVariable, while the last goes through a loaded lesson and RunWindow.
TEST(VariablesTest, StartWithTheLevelAtThreeAndVariableTenAtTwo) {
  Rig rig;
  for (int n = 1; n <= kVariableCount; ++n) {
    const int expected = n == 1 ? 3 : n == 10 ? 2 : 0;
    EXPECT_EQ(rig.rt.vars.VarTable[static_cast<std::size_t>(n)], expected) << n;
  }
  rig.rt.vars.VarTable[1] = 9;
  rig.rt.vars.VarTable[33] = -4;
  ResetVariables(rig.rt.vars);
  EXPECT_EQ(rig.rt.vars.VarTable[1], 3);
  EXPECT_EQ(rig.rt.vars.VarTable[10], 2);
  EXPECT_EQ(rig.rt.vars.VarTable[33], 0);
}

TEST(VariablesTest, AssLinesSetTheNumberedVariable) {
  struct Case {
    std::string line;
    int variable;  // 0: nothing may change
    int value;
  };
  // A value wraps to 16 bits: 70000 - 65536 = 4464. Number 257 reaches variable 1, as 257 - 256,
  // while 51, 0 and -1 change nothing. A line without a number sets variable 1, and an absent or
  // unreadable value counts as 0.
  const std::vector<Case> cases = {
      {"(#ASS=3,12", 3, 12},   {"(#ASS=50,-7", 50, -7}, {"(#ASS=257,5", 1, 5}, {"(#ASS", 1, 0},
      {"(#ASS=4", 4, 0},       {"(#ASS=2,abc", 2, 0},   {"(#ASS = 1 2 , 3 4", 12, 34},
      {"(#ASS=9,70000", 9, 4464}, {"(#ASS=51,7", 0, 0},  {"(#ASS=0,7", 0, 0},  {"(#ASS=-1,7", 0, 0},
  };
  for (const Case& c : cases) {
    Rig rig;
    // Starting from 1000 everywhere tells a written 0 from an untouched variable, and comparing
    // the whole table catches a write to the wrong one.
    for (int n = 1; n <= kVariableCount; ++n) rig.rt.vars.VarTable[static_cast<std::size_t>(n)] = 1000;
    auto expected = rig.rt.vars.VarTable;
    if (c.variable != 0) expected[static_cast<std::size_t>(c.variable)] = static_cast<std::int16_t>(c.value);
    const defs::Classified k = defs::ClassifyLine(c.line, true, '#');
    ASSERT_EQ(k.index, defs::kASS) << c.line;
    SetVariable(rig.rt, c.line, k.equals);
    EXPECT_EQ(rig.rt.vars.VarTable, expected) << c.line;
  }
}

TEST(VariablesTest, AnAssLineInAWindowSetsTheVariableEachTimeTheWindowRuns) {
  Rig rig;
  rig.LoadLesson("#FRA=1,0,0,100,100,1,1\r\n", "#WIN=0,SET,1\r\n(#ASS=7,4\r\n#END\r\n#ASS=7,1\r\n");
  EXPECT_EQ(rig.rt.vars.VarTable[7], 1) << "the ASS line outside the window acts at load, the one inside waits";
  for (int run = 0; run < 2; ++run) {
    std::int16_t index = defs::LookupWindow(rig.rt, "SET", 1);
    ASSERT_GT(index, 0);
    windows::RunWindow(rig.rt, index);
    EXPECT_EQ(rig.rt.vars.VarTable[7], 4) << run;
    rig.rt.vars.VarTable[7] = -9;  // changed in between, overwritten by the next run
    windows::ClearSlotOwners(rig.rt);
  }
  EXPECT_EQ(rig.TraceLines("window").size(), 2u);
}

}  // namespace
}  // namespace slate::vars
