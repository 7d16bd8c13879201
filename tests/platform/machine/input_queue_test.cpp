// A window backend's input queue: presses, drops, keys and script lines as the player's pointer
// reads take them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/files/script.h"
#include "platform/machine/input_queue.h"

namespace slate::platform {
namespace {

Script Parse(std::string_view text) {
  std::string error;
  auto script = ParseScript(text, &error);
  EXPECT_TRUE(script.has_value()) << error;
  return script.value_or(Script{});
}

ScriptEvent Event(std::string_view line) {
  const auto events = Parse(line);
  return events.empty() ? ScriptEvent{} : events.front();
}

// A queue and a clock; shots are collected instead of written.
struct Queue {
  explicit Queue(std::string_view script = "", bool no_mouse = false) : input(Parse(script), no_mouse) {}

  // One pointer read as the backend does it: apply, or rest when nothing came.
  MouseState Read() {
    const Taken taken = input.Apply(now_ms, [this](const std::string& file) { shots.push_back(file); });
    if (!taken.applied) input.Rest();
    ++now_ms;
    return input.Mouse();
  }

  InputQueue input;
  std::uint64_t now_ms = 0;
  std::vector<std::string> shots;
};

TEST(InputQueueTest, APressIsReportedDownAtTheReadThatTakesItAndUpAtTheNext) {
  Queue q;
  ASSERT_TRUE(q.input.PushLive(Event("click 10 20")));
  const MouseState down = q.Read();
  EXPECT_EQ(down.buttons, 1);
  EXPECT_EQ(down.x, 20);  // mouse units: twice the screen x
  EXPECT_EQ(down.y, 20);
  const MouseState up = q.Read();
  EXPECT_EQ(up.buttons, 0);
  EXPECT_EQ(up.x, 20);
  EXPECT_EQ(q.input.Pending(), 0u);
}

TEST(InputQueueTest, PressesBetweenTwoReadsAreAllTakenOneClickAtATime) {
  Queue q;
  q.input.PushLive(Event("click 1 1"));
  q.input.PushLive(Event("rclick 2 2"));
  std::vector<int> buttons;
  for (int i = 0; i < 5; ++i) buttons.push_back(q.Read().buttons);
  EXPECT_EQ(buttons, (std::vector<int>{1, 0, 2, 0, 0}));
}

TEST(InputQueueTest, AKeyEntersTheKeyboardBufferOnlyAtTheReadThatTakesIt) {
  Queue q;
  q.input.PushLive(Event("key UP"));
  EXPECT_FALSE(q.input.KeyWaiting());
  q.Read();
  ASSERT_TRUE(q.input.KeyWaiting());
  EXPECT_EQ(q.input.ReadKey(), 0);
  EXPECT_EQ(q.input.ReadKey(), 0x48);
  EXPECT_FALSE(q.input.KeyWaiting());
  EXPECT_EQ(q.input.ReadKey(), 0);  // an empty buffer gives 0
}

TEST(InputQueueTest, TheScriptPlaysFirstAndTheLearnersInputMeanwhileIsDropped) {
  Queue q("click 5 5\n");
  EXPECT_TRUE(q.input.ScriptPlaying());
  EXPECT_FALSE(q.input.PushLive(Event("click 100 100")));
  EXPECT_FALSE(q.input.PointerAt(100, 100));
  EXPECT_EQ(q.Read().x, 10);
  EXPECT_FALSE(q.input.ScriptPlaying());
  EXPECT_TRUE(q.input.PushLive(Event("click 100 100")));
}

TEST(InputQueueTest, AReplayPlaysBeforeTheScriptAndHoldsBackTheLearnersInput) {
  Queue q("click 5 5\n");
  q.input.Replay(Parse("wait 10\nclick 1 1\n"));
  EXPECT_TRUE(q.input.Replaying());
  EXPECT_FALSE(q.input.PushLive(Event("key A")));
  EXPECT_EQ(q.input.ScriptLeft(), 3u);
  // Its wait holds the script's click back too.
  EXPECT_EQ(q.Read().buttons, 0);
  EXPECT_EQ(q.input.ScriptWaitEndsMs(), 10u);
  q.now_ms = 10;
  EXPECT_EQ(q.Read().x, 2);
  EXPECT_FALSE(q.input.Replaying());
  EXPECT_TRUE(q.input.ScriptPlaying());
  q.Read();  // the replayed click's release
  EXPECT_EQ(q.Read().x, 10);
  EXPECT_FALSE(q.input.ScriptPlaying());
}

TEST(InputQueueTest, AScriptWaitHoldsTheNextEventAndSaysHowLongTheReadMaySleep) {
  Queue q("wait 30\nclick 7 7\n");
  EXPECT_EQ(q.Read().buttons, 0);  // the wait is reached at t=0
  EXPECT_EQ(q.input.WaitMs(q.now_ms, 1000), 29);
  EXPECT_EQ(q.input.WaitMs(q.now_ms, 10), 10);  // never longer than the idle wait
  q.now_ms = 30;
  EXPECT_EQ(q.input.WaitMs(q.now_ms, 1000), 0);
  EXPECT_EQ(q.Read().buttons, 1);
}

TEST(InputQueueTest, WithNothingQueuedAReadMaySleepTheWholeIdleWait) {
  Queue q;
  EXPECT_EQ(q.input.WaitMs(0, 1000), 1000);
  q.input.PushLive(Event("key A"));
  EXPECT_EQ(q.input.WaitMs(0, 1000), 0);
}

TEST(InputQueueTest, ShotLinesAreTakenOnTheWayWithoutUsingUpTheRead) {
  Queue q("shot a.png\nshot b.png\nclick 3 4\nshot c.png\n");
  EXPECT_EQ(q.Read().buttons, 1);
  EXPECT_EQ(q.shots, (std::vector<std::string>{"a.png", "b.png"}));
  q.Read();  // the release
  q.Read();
  EXPECT_EQ(q.shots.size(), 3u);
}

TEST(InputQueueTest, WithoutAMousePointerEventsAreRefusedAndKeysTaken) {
  Queue q("", /*no_mouse=*/true);
  EXPECT_FALSE(q.input.PushLive(Event("click 1 1")));
  EXPECT_FALSE(q.input.PointerAt(50, 50));
  EXPECT_TRUE(q.input.PushLive(Event("key ENTER")));
  q.input.MoveTo(300, 70);
  q.Read();
  EXPECT_TRUE(q.input.KeyWaiting());
  // The driver's pointer stays where the player moved it.
  EXPECT_EQ(q.input.Mouse().x, 300);
  EXPECT_EQ(q.input.Mouse().y, 70);
}

TEST(InputQueueTest, InputBeyondTheQueuesCapacityIsDropped) {
  Queue q;
  for (std::size_t i = 0; i < kMaxPendingInput; ++i) ASSERT_TRUE(q.input.PushLive(Event("key A")));
  EXPECT_FALSE(q.input.PushLive(Event("key B")));
  EXPECT_EQ(q.input.Pending(), kMaxPendingInput);
}

TEST(InputQueueTest, ARestingPointerIsReportedWhereTheLearnersPointerIs) {
  Queue q;
  EXPECT_TRUE(q.input.PointerAt(40, 50));
  EXPECT_FALSE(q.input.PointerAt(40, 50));  // not a new place
  const MouseState rest = q.Read();
  EXPECT_EQ(rest.buttons, 0);
  EXPECT_EQ(rest.x, 80);
  EXPECT_EQ(rest.y, 50);
}

TEST(InputQueueTest, AClicksReleaseStaysWhereItWasPressedThoughThePointerMovedOn) {
  Queue q;
  q.input.PointerAt(10, 10);
  q.input.PushLive(Event("click 10 10"));
  q.Read();
  q.input.PointerAt(60, 60);
  const MouseState up = q.Read();
  EXPECT_EQ(up.x, 20);
  EXPECT_EQ(up.y, 10);
  EXPECT_EQ(q.Read().x, 120);  // then the pointer is where the learner took it
}

TEST(InputQueueTest, ThePlayersMovesAreClampedToTheScreenAndKeptUntilTheLearnerMoves) {
  Queue q;
  q.input.MoveTo(700, -5);
  EXPECT_EQ(q.input.Mouse().x, 639);
  EXPECT_EQ(q.input.Mouse().y, 0);
  EXPECT_EQ(q.Read().x, 639);  // the resting pointer stays at the moved place, to the unit
  q.input.PointerAt(1, 2);
  EXPECT_EQ(q.Read().x, 2);
}

// The arrow keys move the driver's pointer five units a press: a read between two presses
// keeps the odd unit, as a headless run keeps it, so that a replay's Enter clicks where the
// window's did.
TEST(InputQueueTest, APointerTheArrowKeysMovedByOddUnitsStaysThereAtRest) {
  Queue q;
  q.input.MoveTo(325, 100);
  EXPECT_EQ(q.Read().x, 325);
  q.input.MoveTo(330, 100);
  EXPECT_EQ(q.Read().x, 330);
  q.input.PointerAt(200, 100);  // the learner takes the pointer elsewhere
  EXPECT_EQ(q.Read().x, 400);
}

TEST(InputQueueTest, AResetPutsThePointerInTheMiddleWithNoButtonDown) {
  Queue q("click 10 10\n");
  EXPECT_EQ(q.Read().buttons, 1);
  q.input.Reset();
  const MouseState& reset = q.input.Mouse();
  EXPECT_EQ(reset.x, kScreenWidth);
  EXPECT_EQ(reset.y, kScreenHeight / 2);
  EXPECT_EQ(q.Read().x, kScreenWidth);  // the click's release is where the reset put it
}

struct DropCase {
  const char* what;
  const char* press;  // the live press before the release
  int release_x, release_y;
  bool dragging;      // while the reads take the release
  bool queued;        // Release queued a drop
  std::vector<int> buttons;  // what the next reads report
};

TEST(InputQueueTest, AReleaseAwayFromItsPressDropsThePictureOnlyWhileOneIsDragged) {
  const std::vector<DropCase> cases = {
      {"a release where the press was", "click 100 100", 100, 100, true, false, {1, 0, 0}},
      {"a release three pixels away", "click 100 100", 103, 97, true, false, {1, 0, 0}},
      {"a release four pixels across", "click 100 100", 104, 100, true, true, {1, 0, 1, 0, 0}},
      {"a release four pixels up", "click 100 100", 100, 96, true, true, {1, 0, 1, 0, 0}},
      {"a release away with nothing dragged", "click 100 100", 150, 150, false, true, {1, 0, 0}},
      {"a release after a right press", "rclick 100 100", 150, 150, true, false, {2, 0, 0}},
  };
  for (const DropCase& c : cases) {
    Queue q;
    ASSERT_TRUE(q.input.PushLive(Event(c.press))) << c.what;
    EXPECT_EQ(q.input.Release(ScreenPoint{c.release_x, c.release_y}), c.queued) << c.what;
    q.input.SetDragging(c.dragging);
    std::vector<int> buttons;
    for (std::size_t i = 0; i < c.buttons.size(); ++i) buttons.push_back(q.Read().buttons);
    EXPECT_EQ(buttons, c.buttons) << c.what;
  }
}

TEST(InputQueueTest, ADropIsAClickWhereTheButtonWentUp) {
  Queue q;
  q.input.PushLive(Event("click 80 88"));
  ASSERT_TRUE(q.input.Release(ScreenPoint{235, 88}));
  q.input.SetDragging(true);
  q.Read();
  q.Read();
  const MouseState drop = q.Read();
  EXPECT_EQ(drop.buttons, 1);
  EXPECT_EQ(drop.x, 470);
  EXPECT_EQ(drop.y, 88);
}

TEST(InputQueueTest, AReleaseWithoutAPressOrASecondReleaseQueuesNothing) {
  Queue q;
  EXPECT_FALSE(q.input.Release(ScreenPoint{10, 10}));
  q.input.PushLive(Event("click 10 10"));
  EXPECT_TRUE(q.input.Release(ScreenPoint{50, 50}));
  EXPECT_FALSE(q.input.Release(ScreenPoint{90, 90}));
  EXPECT_EQ(q.input.Pending(), 2u);
}

TEST(InputQueueTest, AReleaseWhileTheScriptPlaysIsDropped) {
  Queue q("wait 100\nclick 5 5\n");
  EXPECT_FALSE(q.input.PushLive(Event("click 10 10")));
  EXPECT_FALSE(q.input.Release(ScreenPoint{60, 60}));
}

TEST(InputQueueTest, AReleaseOffTheScreenDropsNothingAndEndsThePress) {
  Queue q;
  q.input.PushLive(Event("click 10 10"));
  EXPECT_FALSE(q.input.Release(std::nullopt));
  EXPECT_FALSE(q.input.Release(ScreenPoint{90, 90}));  // that press has ended
}

TEST(InputQueueTest, AReadSaysWhichEventItAppliedAndGivesTheShotsItPassesBeforeIt) {
  Queue q("shot a.png\nkey ENTER\n");
  std::vector<std::string> shots;
  const Taken first = q.input.Apply(0, [&](const std::string& file) {
    shots.push_back(file);
    EXPECT_FALSE(q.input.KeyWaiting()) << "the key after the shot is not typed yet";
  });
  ASSERT_TRUE(first.applied);
  ASSERT_TRUE(first.event.has_value());
  EXPECT_EQ(first.event->kind, ScriptEvent::Kind::kKey);
  EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
  q.input.PushLive(Event("click 4 5"));
  const auto no_shot = [](const std::string& file) { ADD_FAILURE() << "no shot line here: " << file; };
  const Taken press = q.input.Apply(1, no_shot);
  ASSERT_TRUE(press.event.has_value());
  EXPECT_EQ(press.event->x, 4);
  const Taken release = q.input.Apply(2, no_shot);
  EXPECT_TRUE(release.applied);
  EXPECT_FALSE(release.event.has_value());  // the release half is no event of its own
}

TEST(InputQueueTest, ThePlayersMoveSaysWhetherTheLearnersPointerGoesSomewhereNew) {
  Queue q;
  EXPECT_FALSE(q.input.MoveTo(320, 100));  // where the pointer starts
  EXPECT_TRUE(q.input.MoveTo(100, 50));
  EXPECT_EQ(q.input.Pointer().x, 50);
  EXPECT_EQ(q.input.Pointer().y, 50);
  EXPECT_FALSE(q.input.MoveTo(101, 50));  // the same screen pixel
}

TEST(InputQueueTest, ForgettingTheLiveInputLeavesNothingToTake) {
  Queue q;
  q.input.PushLive(Event("key A"));
  q.input.PushLive(Event("click 10 10"));
  q.Read();  // the key
  q.Read();  // the press; its release is still to come
  q.input.PushLive(Event("key B"));
  q.input.SetDragging(true);
  q.input.ForgetLive();
  EXPECT_FALSE(q.input.KeyWaiting());
  EXPECT_EQ(q.input.Pending(), 0u);
  EXPECT_FALSE(q.input.Release(ScreenPoint{100, 100}));
  EXPECT_EQ(q.Read().buttons, 0);
}

}  // namespace
}  // namespace slate::platform
