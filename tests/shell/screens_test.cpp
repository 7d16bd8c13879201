// The fixed screens' waits.
#include "shell/screens.h"

#include <gtest/gtest.h>

#include "platform/files/exit.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

using testing::Rig;

// Runs the opening (or credit) wait; returns how many pointer reads it took, or -1 if the
// script ran out.
long OpeningReads(Rig& rig, bool credit = false) {
  try {
    if (credit) {
      ShowCreditScreen(rig.rt);
    } else {
      ShowOpeningScreen(rig.rt);
    }
  } catch (const platform::ProgramExit&) {
    return -1;
  }
  return static_cast<long>(rig.plat.PointerReads());
}

TEST(OpeningScreenTest, EndsOnEnterOrAClickButNotOnAnArrowKey) {
  struct Case {
    const char* script;
    bool ends;
  } cases[] = {
      {"key ENTER", true},
      {"click 10 10", true},
      {"rclick 10 10", true},
      {"key RIGHT", false},
      {"move 50 50", false},
      {"key RIGHT\nkey ENTER", true},
  };
  for (bool credit : {false, true}) {
    for (const auto& c : cases) {
      Rig rig(c.script);
      EXPECT_EQ(OpeningReads(rig, credit) >= 0, c.ends) << c.script << (credit ? " (credit)" : "");
    }
  }
}

TEST(OpeningScreenTest, ASecondKeyEndsTheWaitAndIsThrownAway) {
  Rig rig;
  rig.plat.PushKey('a');
  rig.plat.PushKey('b');
  rig.Script("move 1 1");
  EXPECT_GE(OpeningReads(rig), 0);
  // 'a' moved the pointer reading, 'b' ended the wait and was dropped.
  EXPECT_FALSE(rig.plat.KeyWaiting());
}

TEST(CreditScreenTest, PollsEveryTwoHundredMilliseconds) {
  Rig rig("move 1 1\nmove 2 2\nkey ENTER");
  ShowCreditScreen(rig.rt);
  // Three reads, each after a 200 ms pause and taking 1 ms.
  EXPECT_EQ(rig.plat.PointerReads(), 3u);
  EXPECT_EQ(rig.plat.NowMs(), 603u);
}

}  // namespace
}  // namespace slate::shell
