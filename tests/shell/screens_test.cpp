// The fixed screens' waits and the speaker tones.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// The rig's platform with the speaker calls written down.
class SpeakerLog final : public platform::Platform {
 public:
  explicit SpeakerLog(platform::HeadlessPlatform& inner) : inner_(inner) {}
  std::vector<std::string> calls;

  std::span<std::uint8_t, platform::kDisplayBytes> DisplayMemory() override { return inner_.DisplayMemory(); }
  void SetBackgroundColour(int c) override { inner_.SetBackgroundColour(c); }
  int BackgroundColour() const override { return inner_.BackgroundColour(); }
  void Present() override { inner_.Present(); }
  bool MouseReset() override { return inner_.MouseReset(); }
  void MouseShowPointer() override { inner_.MouseShowPointer(); }
  void MouseHidePointer() override { inner_.MouseHidePointer(); }
  platform::MouseState MouseReadState() override { return inner_.MouseReadState(); }
  void MouseMoveTo(int x_units, int y) override { inner_.MouseMoveTo(x_units, y); }
  void BeginPointerRead() override { inner_.BeginPointerRead(); }
  bool KeyWaiting() override { return inner_.KeyWaiting(); }
  std::uint8_t ReadKey() override { return inner_.ReadKey(); }
  void ToneOn(int f) override {
    calls.push_back("on " + std::to_string(f));
    inner_.ToneOn(f);
  }
  void ToneOff() override {
    calls.push_back("off");
    inner_.ToneOff();
  }
  void ToneGlide(int a, int b, int ms) override {
    calls.push_back("glide " + std::to_string(a) + " " + std::to_string(b));
    inner_.ToneGlide(a, b, ms);
  }
  void PauseMs(int ms) override {
    calls.push_back("pause " + std::to_string(ms));
    inner_.PauseMs(ms);
  }
  std::uint64_t NowMs() override { return inner_.NowMs(); }

 private:
  platform::HeadlessPlatform& inner_;
};

TEST(ToneTest, SpeakerCallsFollowTheToneRecipes) {
  struct Case {
    const char* what;
    std::function<void(Runtime&)> sound;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"click", [](Runtime& rt) { ToneClick(rt); }, {"on 1000", "pause 100", "off"}},
      {"beep", [](Runtime& rt) { ToneBeep(rt); }, {"on 250", "pause 100", "off"}},
      {"sweep 400", [](Runtime& rt) { ToneSweep(rt, 400, 1675); }, {"glide 1676 2074", "off", "pause 100", "off"}},
      {"sweep 2", [](Runtime& rt) { ToneSweep(rt, 2, 410); }, {"glide 411 411", "off", "pause 100", "off"}},
      // No frequency lies between base + 1 and base + count - 1: only the pause is left.
      {"sweep 1", [](Runtime& rt) { ToneSweep(rt, 1, 500); }, {"off", "pause 100", "off"}},
      {"sweep 0", [](Runtime& rt) { ToneSweep(rt, 0, 500); }, {"off", "pause 100", "off"}},
  };
  for (const Case& c : cases) {
    Rig rig;
    SpeakerLog log(rig.plat);
    Runtime rt(log, rig.dir, rig.trace);
    c.sound(rt);
    EXPECT_EQ(log.calls, c.calls) << c.what;
  }
}

TEST(ToneTest, SweepOfCountZeroOrOneStillPauses) {
  for (std::uint16_t count : {0, 1}) {
    Rig rig;
    const auto before = rig.plat.NowMs();
    ToneSweep(rig.rt, count, 500);
    EXPECT_EQ(rig.plat.NowMs(), before + 100) << count;
  }
}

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
