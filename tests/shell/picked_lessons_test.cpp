// Lessons the learner picks on the chooser: one opening for all of them, each lesson with those it
// chains, the chooser again after each, the closing window once the learner leaves it; and the
// player's own screens put over a running course and taken off it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "gfx/packed.h"
#include "gfx/pointer.h"
#include "gfx/surface.h"
#include "platform/files/exit.h"
#include "shell/lesson_loop.h"
#include "shell/own_screen.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

using testing::Rig;

constexpr const char* kPastTheOpening = "key ENTER\nkey ENTER\n";

std::string Defs(std::initializer_list<std::string> lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// A course of lessons A, B and C, each over at once; A chains B when `a_chains` (a click on its
// hot spot names B).
void WriteCourse(Rig& rig, bool a_chains) {
  const std::vector<std::uint8_t> picture(16384, 0x55);
  rig.course.Write("QKOPEN.SCR", gfx::PackBytes(picture));
  rig.course.Write("QKCREDIT.SCR", gfx::PackBytes(picture));
  rig.course.Write("QKEXP.DEF", Defs({"#FRA=1,0,0,100,100,1,1", "#WIN=0,CLOSE,1", "#END"}));
  rig.course.Write("A.DEF", a_chains ? Defs({"#PAT=INTRO,AST", "#WIN=0,AST,1", "(#CHA=0,@B", "#ICO=1,0,0,50,50,0,D,0"})
                                     : Defs({"#PAT=WAIT,X"}));
  rig.course.Write("B.DEF", Defs({"#PAT=WAIT,X"}));
  rig.course.Write("C.DEF", Defs({"#PAT=WAIT,X"}));
}

// Runs the lessons `picks` gives one after another, the first first; the exit status.
int RunPicks(Rig& rig, std::deque<std::string> picks) {
  const std::string first = picks.front();
  picks.pop_front();
  try {
    return RunPickedLessons(rig.rt, false, first, [&]() -> std::optional<std::string> {
      if (picks.empty()) return std::nullopt;
      const std::string next = picks.front();
      picks.pop_front();
      return next;
    });
  } catch (const platform::ProgramExit& e) {
    return e.status;
  }
}

// What the run showed and ran, in order: pictures, lessons, missing lessons and windows.
std::vector<std::string> Shown(const Rig& rig) {
  std::vector<std::string> shown;
  for (const std::string& line : rig.TraceLines()) {
    for (const char* word : {"picture ", "lesson ", "no-lesson ", "window "}) {
      if (line.rfind(word, 0) == 0) shown.push_back(line);
    }
  }
  return shown;
}

TEST(PickedLessonsTest, ShareOneOpeningAndEndWithTheClosingWindowOnceTheLearnerLeaves) {
  Rig rig(kPastTheOpening);
  WriteCourse(rig, false);
  EXPECT_EQ(RunPicks(rig, {"A", "C", "A"}), 0);
  EXPECT_EQ(Shown(rig), (std::vector<std::string>{"picture QKOPEN.SCR", "picture QKOPEN.SCR", "picture QKCREDIT.SCR",
                                                  "lesson A.DEF", "lesson C.DEF", "lesson A.DEF", "window CLOSE"}));
}

TEST(PickedLessonsTest, ALessonChainsItsNextLessonBeforeTheLearnerPicksAgain) {
  Rig rig(std::string(kPastTheOpening) + "click 5 5\nclick 5 5\n");
  WriteCourse(rig, true);
  EXPECT_EQ(RunPicks(rig, {"A", "C"}), 0);
  EXPECT_EQ(rig.TraceLines("lesson"), (std::vector<std::string>{"lesson A.DEF", "lesson B.DEF", "lesson C.DEF"}));
}

TEST(PickedLessonsTest, APickedLessonThatIsNotThereIsSaidAndTheLearnerPicksAgain) {
  Rig rig(kPastTheOpening);
  WriteCourse(rig, false);
  EXPECT_EQ(RunPicks(rig, {"GONE", "B"}), 0);
  EXPECT_EQ(Shown(rig), (std::vector<std::string>{"picture QKOPEN.SCR", "picture QKOPEN.SCR", "picture QKCREDIT.SCR",
                                                  "no-lesson GONE.def", "lesson B.DEF", "window CLOSE"}));
}

TEST(PickedLessonsTest, AnOwnScreenOverACourseGivesItsScreenBackClearedOrAsItWas) {
  Rig rig;
  gfx::FillBox(rig.rt, 10, 10, 50, 50, 2);
  rig.plat.SetBackgroundColour(1);
  gfx::MouseHide(rig.rt);
  const std::vector<std::uint8_t> before(rig.plat.DisplayMemory().begin(), rig.plat.DisplayMemory().end());
  for (const auto restore : {ScreenOver::Restore::kKeepScreen, ScreenOver::Restore::kClearScreen}) {
    {
      const ScreenOver over(rig.rt, restore);
      Runtime own(rig.plat, rig.dir, rig.trace);
      StartOwnScreen(own);
      DrawScreenFrame(own, "X");
      EXPECT_EQ(rig.plat.BackgroundColour(), 0);
    }
    EXPECT_EQ(rig.plat.BackgroundColour(), 1);
    const std::vector<std::uint8_t> after(rig.plat.DisplayMemory().begin(), rig.plat.DisplayMemory().end());
    if (restore == ScreenOver::Restore::kKeepScreen) {
      EXPECT_EQ(after, before);
    } else {
      EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](std::uint8_t b) { return b == 0; }));
    }
  }
}

TEST(PickedLessonsTest, ARunThatEndsWhileAnOwnScreenIsUpLeavesItOnTheScreen) {
  Rig rig;
  try {
    const ScreenOver over(rig.rt, ScreenOver::Restore::kClearScreen);
    Runtime own(rig.plat, rig.dir, rig.trace);
    StartOwnScreen(own);
    DrawScreenFrame(own, "X");
    throw platform::ProgramExit{platform::ExitStatus::kScriptUsedUp};
  } catch (const platform::ProgramExit&) {
  }
  EXPECT_EQ(testing::ScreenPixel(rig, 0, 0), kMagenta);  // the own screen's title bar
}

}  // namespace
}  // namespace slate::shell
