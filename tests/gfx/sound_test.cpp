// The speaker's tones: what each sounds, and which of them the mute keeps quiet.
#include "gfx/sound.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/forwarding_platform.h"
#include "support/rig.h"

namespace slate::gfx {
namespace {

using testing::Rig;

TEST(ToneTest, ClickSoundsEvenWhenMutedBeepAndSweepDoNot) {
  Rig rig;
  rig.rt.gfx.SoundMuted = true;
  // The clock moves on by the length of a pause, so an unchanged time proves that the muted tones
  // did not wait either.
  const auto before = rig.plat.NowMs();
  ToneBeep(rig.rt);
  ToneSweep(rig.rt, 400, 1675);
  EXPECT_EQ(rig.plat.NowMs(), before);
  ToneClick(rig.rt);
  // The trace holds the click alone, so muted tones leave no line in it.
  EXPECT_EQ(rig.TraceLines(), (std::vector<std::string>{"tone 1000 100"}));
  EXPECT_EQ(rig.plat.NowMs(), before + 100);
}

TEST(ToneTest, BeepAndSweepAreTraced) {
  Rig rig;
  ToneBeep(rig.rt);
  ToneSweep(rig.rt, 400, 410);
  // The sweep is traced with the arguments it was given, count and base, and not with the
  // frequencies it glides between, here 411 to 809.
  EXPECT_EQ(rig.TraceLines(), (std::vector<std::string>{"tone 250 100", "sweep 400 410"}));
}

// The rig's platform with the speaker calls written down.
class SpeakerLog final : public testing::ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;
  std::vector<std::string> calls;

  // Each override writes its line first and then passes the call on to the inner platform, so the
  // rig's clock and speaker behave as usual.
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
};

TEST(ToneTest, SpeakerCallsFollowTheToneRecipes) {
  struct Case {
    const char* what;
    std::function<void(Runtime&)> sound;
    std::vector<std::string> calls;
  };
  // A sweep glides from base + 1 to base + count - 1: 1675 and 400 give 1676 to 2074, while 410
  // and 2 give the single frequency 411. The speaker is turned off both before and after the
  // closing pause.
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
    // The runtime is built on the log, because rig.rt would call the rig's platform directly and
    // leave the log empty. The log forwards to rig.plat, so the rig has to be declared before it.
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
    // Nothing is sounded for these counts, yet the caller still waits the same 100 ms as after a
    // longer sweep.
    EXPECT_EQ(rig.plat.NowMs(), before + 100) << count;
  }
}

}  // namespace
}  // namespace slate::gfx
