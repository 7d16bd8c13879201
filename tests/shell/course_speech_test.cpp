// The screen's words kept for a window that reads aloud: what came in the order it came, a window
// drawn again where it came last, the marks, the hot spot Tab moved to, the whole screen, and the
// observer told before kept in the know.
#include "shell/course_speech.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime.h"
#include "input/activate.h"
#include "input/pick.h"
#include "shell/spoken_words.h"
#include "shell/text_stream.h"
#include "support/fake_voice.h"
#include "support/probe_platform.h"
#include "support/window_fixtures.h"

namespace slate::shell {
namespace {

using testing::Rig;
using testing::RunByName;
using testing::Spoken;

// Two windows in one frame slot, so that each drawn after the other is drawn again; ONE's first
// hot spot lies over its word, its second has none near it.
const std::string kTwoWindows =
    "#FRA=1,10,10,150,100,1,2\n"
    "#WIN=0,ONE,1\n"
    "(#BAR=1,3,1,FIRST\n"
    "(WHICH?\n"
    "(    YES\n"
    "#ICO=1,24,16,45,24,100,C,Y\n"
    "#ICO=2,100,60,120,70,100,D,Z\n"
    "#END\n"
    "#WIN=0,TWO,1\n"
    "(SECOND\n"
    "#END\n";

class MemorySink : public LineSink {
 public:
  void WriteLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

TEST(CourseSpeechTest, GivesWhatCameInTheOrderItCameOnceAndAWindowDrawnAgainWhereItCameLast) {
  Rig rig;
  rig.LoadLesson(kTwoWindows, "");
  CourseSpeech speech(rig.rt);
  const std::int16_t one = RunByName(rig, "ONE");
  RunByName(rig, "TWO");
  RunByName(rig, "ONE");
  EXPECT_EQ(Spoken(speech.TakeNews()), "en SECOND | en FIRST | en WHICH? | en YES");
  EXPECT_EQ(Spoken(speech.TakeNews()), "") << "given once";
  input::ActivateHotSpot(rig.rt, one, 1);
  EXPECT_EQ(Spoken(speech.TakeNews()), "en YES | en right") << "a mark is news";
  EXPECT_EQ(Spoken(speech.Whole()), "en YES | en right") << "waiting on no window, the whole screen is what came last";
  const seen::WaitingOn waiting(rig.rt, one, {});
  EXPECT_EQ(Spoken(speech.Whole()), "en FIRST | en WHICH? | en YES | en YES | en right | en answer 2");
}

TEST(CourseSpeechTest, TellsTheObserverBeforeItOfEverythingAndPutsItBackWhenItGoes) {
  Rig rig;
  rig.LoadLesson(kTwoWindows, "");
  MemorySink sink;
  TextStream stream(sink);
  rig.rt.seen.observer = &stream;
  {
    CourseSpeech speech(rig.rt);
    EXPECT_EQ(rig.rt.seen.observer, &speech);
    RunByName(rig, "TWO");
  }
  EXPECT_EQ(rig.rt.seen.observer, &stream);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"window TWO", "text ltr SECOND"}));
}

// Tab draws nothing: the hot spot it moved to is news of its own, as a screen reader says where
// the focus went.
TEST(CourseSpeechTest, TheHotSpotTabMovedToIsNews) {
  testing::ProbeRig probe("key TAB\nkey TAB\nkey ENTER\n");
  probe.LoadLesson(kTwoWindows, "");
  CourseSpeech speech(probe.rt);
  std::vector<std::string> heard;
  probe.probe.on_read = [&] {
    const std::string news = Spoken(speech.TakeNews());
    if (!news.empty()) heard.push_back(news);
  };
  const std::int16_t one = windows::RunWindow(probe.rt, defs::LookupWindow(probe.rt, "ONE", 1));
  input::WaitForPick(probe.rt, one, input::ButtonSet{});
  EXPECT_EQ(heard, (std::vector<std::string>{"en FIRST | en WHICH? | en YES", "en YES", "en answer 2"}));
}

TEST(CourseSpeechTest, KeepsABoundedNewsForAWindowThatNeverAsks) {
  Rig rig;
  rig.LoadLesson(kTwoWindows, "");
  CourseSpeech speech(rig.rt);
  const std::int16_t one = RunByName(rig, "ONE");
  for (std::size_t i = 0; i < 3 * kMaxNews; ++i) speech.Marked(rig.rt, one, 1, seen::Mark::kWrong);
  EXPECT_EQ(speech.TakeNews().size(), 2 * kMaxNews) << "a label and a mark each, for the newest kMaxNews";
}

}  // namespace
}  // namespace slate::shell
