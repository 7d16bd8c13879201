// The fixed screens' waits and the speaker tones.
#include <gtest/gtest.h>

#include "gfx/font.h"
#include "gfx/packed.h"
#include "platform/exit.h"
#include "shell/screens.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

using testing::Rig;

TEST(ToneTest, ClickSoundsEvenWhenMutedBeepAndSweepDoNot) {
  Rig rig;
  rig.rt.shell.SoundMuted = true;
  const auto before = rig.plat.NowMs();
  ToneBeep(rig.rt);
  ToneSweep(rig.rt, 400, 1675);
  EXPECT_EQ(rig.plat.NowMs(), before);
  ToneClick(rig.rt);
  EXPECT_EQ(rig.TraceLines(), (std::vector<std::string>{"tone 1000 100"}));
  EXPECT_EQ(rig.plat.NowMs(), before + 100);
}

TEST(ToneTest, BeepAndSweepAreTraced) {
  Rig rig;
  ToneBeep(rig.rt);
  ToneSweep(rig.rt, 400, 410);
  EXPECT_EQ(rig.TraceLines(), (std::vector<std::string>{"tone 250 100", "sweep 400 410"}));
}

TEST(ToneTest, SweepOfCountZeroOrOneStillPauses) {
  for (std::uint16_t count : {0, 1}) {
    Rig rig;
    const auto before = rig.plat.NowMs();
    ToneSweep(rig.rt, count, 500);
    EXPECT_EQ(rig.plat.NowMs(), before + 100) << count;
  }
}

// Runs the opening wait; returns how many pointer reads it took, or -1 if the script ran out.
long OpeningReads(Rig& rig) {
  try {
    ShowOpeningScreen(rig.rt);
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
  for (const auto& c : cases) {
    Rig rig(c.script);
    EXPECT_EQ(OpeningReads(rig) >= 0, c.ends) << c.script;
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

TEST(MainScreenTest, RecordsThePictureName) {
  Rig rig;
  ShowMainScreen(rig.rt);
  EXPECT_EQ(rig.rt.win.ScreenImageName, "QKMAIN.SCR");
  EXPECT_EQ(rig.TraceLines("bell").size(), 1u);
}

TEST(MainScreenTest, AuthoringModeWritesTheLessonFileNameNearTheTopLeft) {
  for (bool authoring : {false, true}) {
    Rig rig;
    // A white background and a font whose every glyph is a solid block.
    const std::vector<std::uint8_t> white(16384, 0xFF);
    rig.course.Write("QKMAIN.SCR", gfx::PackBytes(white));
    std::vector<std::uint8_t> font(gfx::kSmallFontBytes, 0xF8);
    rig.course.Write("5x5.fon", font);
    gfx::LoadSmallFont(rig.rt);
    rig.rt.shell.AuthoringMode = authoring;
    rig.rt.shell.current_lesson = "L1.DEF";
    ShowMainScreen(rig.rt);
    EXPECT_EQ(rig.TraceLines("picture"), (std::vector<std::string>{"picture QKMAIN.SCR"}));
    EXPECT_TRUE(rig.plat.PointerVisible());
    int dark = 0, min_x = 320, min_y = 200, max_y = -1;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (testing::ScreenPixel(rig, x, y) != 0) continue;
        ++dark;
        min_x = std::min(min_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
      }
    }
    if (!authoring) {
      EXPECT_EQ(dark, 0);
      continue;
    }
    EXPECT_GT(dark, 0);
    EXPECT_EQ(min_x, 20);
    EXPECT_GE(min_y, 20);
    EXPECT_LE(max_y, 32);
  }
}

TEST(SlotOwnersTest, ClearSlotOwnersForgetsEverySlot) {
  Rig rig;
  for (auto& s : rig.rt.defs.slots) s.ShownWindow = 7;
  ClearSlotOwners(rig.rt);
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(rig.rt.defs.slots[static_cast<std::size_t>(i)].ShownWindow, 0);
}

}  // namespace
}  // namespace slate::shell
