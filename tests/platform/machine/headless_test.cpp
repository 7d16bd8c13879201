// The headless backend: scripted input at pointer reads, virtual time, the end of the script.
#include "platform/machine/headless.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/files/exit.h"
#include "platform/files/png.h"
#include "platform/files/script.h"
#include "support/rig.h"

namespace slate::platform {
namespace {

Script Parse(std::string_view text) {
  std::string error;
  auto events = ParseScript(text, &error);
  EXPECT_TRUE(events.has_value()) << error;
  return events ? std::move(*events) : Script{};
}

// A backend over a script, with its trace kept in memory.
struct Headless {
  explicit Headless(std::string_view script, bool no_mouse = false)
      : plat(Parse(script), trace, HeadlessPlatform::Options{no_mouse}) {
    trace.KeepInMemory();
  }
  // One pointer read as the player does it.
  MouseState Read() {
    plat.BeginPointerRead();
    return plat.MouseReadState();
  }
  // One pointer read of a player that draws between its reads: each read then takes 1 ms.
  MouseState BusyRead() {
    ++plat.DisplayMemory()[0];
    return Read();
  }
  // Reads the pointer until the run ends; the number of reads that returned.
  int ReadsUntilEnd(int limit = 100000) {
    for (int i = 0; i < limit; ++i) {
      try {
        plat.BeginPointerRead();
      } catch (const ProgramExit&) {
        return i;
      }
    }
    return -1;
  }
  Trace trace;
  HeadlessPlatform plat;
};

// Writes what it hears as script lines, and "replay-end" for the end of a replay.
class Heard : public InputListener {
 public:
  void InputTaken(const ScriptEvent& event, std::uint64_t /*now_ms*/) override { lines += FormatScript(Script{event}); }
  void ReplayEnded(std::uint64_t /*now_ms*/) override { lines += "replay-end\n"; }
  std::string lines;
};

TEST(HeadlessTest, AReplayComesBeforeTheScriptAndItsEndIsToldAtTheReadAfterItsLastEvent) {
  Headless h("key A\n");
  Heard heard;
  h.plat.ListenToInput(&heard);
  h.plat.Replay(Parse("wait 5000\nclick 1 2\n"));
  // The replay's wait passes at once while the player shows nothing new.
  while (heard.lines.empty()) h.Read();
  EXPECT_EQ(heard.lines, "click 1 2\n");
  EXPECT_LT(h.plat.PointerReads(), 10u);
  EXPECT_GE(h.plat.NowMs(), 5000u);
  h.Read();
  EXPECT_EQ(heard.lines, "click 1 2\nreplay-end\n");
  h.Read();
  EXPECT_EQ(heard.lines, "click 1 2\nreplay-end\nkey A\n");
  // Then the script is used up, and the run ends as any does.
  EXPECT_NE(h.ReadsUntilEnd(), -1);
}

TEST(HeadlessTest, ClickIsButtonDownOnOneReadAndUpOnTheNext) {
  Headless h("click 10 20\nrclick 300 199");
  MouseState down = h.Read();
  EXPECT_EQ(down.buttons, 1);
  EXPECT_EQ(down.x, 20);  // mouse units: twice the screen x
  EXPECT_EQ(down.y, 20);
  MouseState up = h.Read();
  EXPECT_EQ(up.buttons, 0);
  EXPECT_EQ(up.x, 20);
  EXPECT_EQ(up.y, 20);
  MouseState right = h.Read();
  EXPECT_EQ(right.buttons, 2);
  EXPECT_EQ(right.x, 600);
  EXPECT_EQ(right.y, 199);
  EXPECT_EQ(h.Read().buttons, 0);
  EXPECT_EQ(h.plat.PointerReads(), 4u);
}

TEST(HeadlessTest, MoveChangesPositionWithoutButton) {
  Headless h("move 319 0\nclick 1 1");
  MouseState s = h.Read();
  EXPECT_EQ(s.buttons, 0);
  EXPECT_EQ(s.x, 638);
  EXPECT_EQ(s.y, 0);
}

TEST(HeadlessTest, ReadingStateAgainWithoutANewReadChangesNothing) {
  Headless h("click 5 5\nmove 9 9");
  h.plat.BeginPointerRead();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(h.plat.MouseReadState().buttons, 1);
}

TEST(HeadlessTest, OneReadAppliesAtMostOneEvent) {
  Headless h("move 1 1\nmove 2 2\nkey A\nkey B\nmove 3 3");
  EXPECT_EQ(h.Read().x, 2);
  EXPECT_EQ(h.Read().x, 4);
  h.plat.BeginPointerRead();
  EXPECT_EQ(h.plat.KeyBuffer(), std::vector<std::uint8_t>{'A'});
  h.plat.BeginPointerRead();
  EXPECT_EQ(h.plat.KeyBuffer(), (std::vector<std::uint8_t>{'A', 'B'}));
  EXPECT_EQ(h.Read().x, 6);
  EXPECT_EQ(h.plat.EventsLeft(), 0u);
}

TEST(HeadlessTest, EveryReadTakesOneMillisecondAndPausesAndGlidesTheirLength) {
  Headless h("move 1 1\nmove 2 2\nmove 3 3");
  EXPECT_EQ(h.plat.NowMs(), 0u);
  h.plat.BeginPointerRead();
  EXPECT_EQ(h.plat.NowMs(), 1u);
  h.plat.PauseMs(60);
  EXPECT_EQ(h.plat.NowMs(), 61u);
  h.plat.ToneOn(440);
  EXPECT_TRUE(h.plat.ToneSounding());
  h.plat.ToneOff();
  EXPECT_FALSE(h.plat.ToneSounding());
  EXPECT_EQ(h.plat.NowMs(), 61u);  // tones on and off take no time
  h.plat.ToneGlide(100, 2000, 250);
  EXPECT_EQ(h.plat.NowMs(), 311u);
  h.plat.PauseMs(-5);
  h.plat.PauseMs(0);
  h.plat.ToneGlide(1, 2, -3);
  EXPECT_EQ(h.plat.NowMs(), 311u);
}

// Reads until the pointer reaches screen x `x`, drawing between reads or not; the number of
// reads it took.
int ReadsUntilX(Headless& h, int x, bool busy = true) {
  for (int n = 1; n < 10000; ++n) {
    if ((busy ? h.BusyRead() : h.Read()).x == 2 * x) return n;
  }
  return -1;
}

TEST(HeadlessTest, WaitHoldsTheNextEventForThatManyMillisecondsOfReads) {
  // The wait is reached on the first read; each read is 1 ms, so the move comes on read 11.
  Headless h("wait 10\nmove 7 7");
  EXPECT_EQ(ReadsUntilX(h, 7), 11);
  EXPECT_EQ(h.plat.NowMs(), 11u);
}

TEST(HeadlessTest, WaitZeroHoldsNothing) {
  Headless h("move 1 1\nwait 0\nmove 2 2");
  EXPECT_EQ(h.Read().x, 2);
  EXPECT_EQ(h.Read().x, 4);
}

TEST(HeadlessTest, WaitIsMeasuredFromWhenItIsReachedAndCountsPauses) {
  Headless h("move 1 1\nwait 100\nmove 2 2");
  h.plat.PauseMs(500);  // before the wait line is reached: does not count
  EXPECT_EQ(h.BusyRead().x, 2);
  EXPECT_EQ(h.BusyRead().x, 2);  // reaches the wait at 502
  h.plat.PauseMs(60);
  EXPECT_EQ(h.BusyRead().x, 2);
  h.plat.PauseMs(40);  // now 100 ms after the wait was reached
  EXPECT_EQ(h.BusyRead().x, 4);
}

TEST(HeadlessTest, ConsecutiveWaitsAddUp) {
  Headless h("wait 3\nwait 4\nmove 9 9");
  EXPECT_EQ(ReadsUntilX(h, 9), 8);
}

// A player that only reads the pointer while a wait runs (a pick wait, a pause between reads)
// cannot change what it shows or does until the wait ends: its reads are passed over, and the
// event comes when it would have come at 1 ms a read.
TEST(HeadlessTest, ReadsThatCanChangeNothingPassAWaitAtOnce) {
  Headless h("move 1 1\nwait 2147483647\nmove 2 2\nwait 1000\nmove 3 3");
  EXPECT_EQ(h.Read().x, 2);
  EXPECT_EQ(ReadsUntilX(h, 2, false), 2);  // the read that reaches the wait, and the next
  EXPECT_EQ(h.plat.NowMs(), 2u + 2147483647u);
  h.plat.PauseMs(250);  // pauses between the reads are no change
  EXPECT_EQ(h.Read().x, 4);
  h.plat.PauseMs(250);
  EXPECT_EQ(h.Read().x, 6);
  EXPECT_EQ(h.plat.NowMs(), 2u + 2147483647u + 250u + 1000u + 1u);
}

// What the player shows, sounds, moves or types between two reads makes each read count again.
TEST(HeadlessTest, AChangeBetweenReadsDuringAWaitKeepsTheReadsAtOneMillisecond) {
  struct Case {
    const char* what;
    std::function<void(HeadlessPlatform&, int)> change;
  };
  const Case cases[] = {
      {"drawing", [](HeadlessPlatform& p, int i) { p.DisplayMemory()[100] = static_cast<std::uint8_t>(i); }},
      {"a background colour", [](HeadlessPlatform& p, int i) { p.SetBackgroundColour(i); }},
      {"a tone", [](HeadlessPlatform& p, int i) { i % 2 ? p.ToneOn(440) : p.ToneOff(); }},
      {"a glide", [](HeadlessPlatform& p, int) { p.ToneGlide(100, 200, 0); }},
      {"a pointer moved", [](HeadlessPlatform& p, int i) { p.MouseMoveTo(2 * i, 150); }},
      {"the pointer shown and hidden", [](HeadlessPlatform& p, int i) { i % 2 ? p.MouseShowPointer() : p.MouseHidePointer(); }},
      {"a drag begun and ended", [](HeadlessPlatform& p, int i) { p.SetDragging(i % 2 != 0); }},
  };
  for (const Case& c : cases) {
    Headless h("wait 10\nmove 7 7");
    int reads = 0;
    for (int i = 1; i < 100 && h.plat.Mouse().y != 7; ++i) {
      c.change(h.plat, i);
      h.plat.BeginPointerRead();
      ++reads;
    }
    EXPECT_EQ(reads, 11) << c.what;
  }
  // A key taken between reads is a change too.
  Headless keys("wait 10\nmove 7 7");
  for (int i = 0; i < 20; ++i) keys.plat.PushKey('k');
  int reads = 0;
  for (; reads < 100 && keys.plat.Mouse().y != 7; ++reads) {
    keys.plat.ReadKey();
    keys.plat.BeginPointerRead();
  }
  EXPECT_EQ(reads, 11);
}

TEST(HeadlessTest, WaitDoesNotShortenAClick) {
  Headless h("click 4 4\nwait 0\nmove 8 8");
  EXPECT_EQ(h.Read().buttons, 1);
  EXPECT_EQ(h.Read().buttons, 0);
  EXPECT_EQ(h.Read().x, 16);
}

TEST(HeadlessTest, KeyNamesEnterTheBufferAsTheirCodes) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> codes;
  };
  const Case cases[] = {
      {"ENTER", {13}},   {"ESC", {27}},       {"UP", {0, 0x48}}, {"DOWN", {0, 0x50}},
      {"LEFT", {0, 0x4B}}, {"RIGHT", {0, 0x4D}}, {"H", {'H'}},      {"m", {'m'}},
      {"7", {'7'}},
  };
  for (const Case& c : cases) {
    Headless h(std::string("key ") + c.name);
    EXPECT_FALSE(h.plat.KeyWaiting()) << c.name;
    h.plat.BeginPointerRead();
    std::vector<std::uint8_t> read;
    while (h.plat.KeyWaiting()) read.push_back(h.plat.ReadKey());
    EXPECT_EQ(read, c.codes) << c.name;
    EXPECT_EQ(h.plat.ReadKey(), 0) << c.name;  // empty buffer reads 0
  }
}

TEST(HeadlessTest, EndsWithScriptEndOnceTheScriptIsUsedUp) {
  Headless h("move 1 1\nkey A");
  h.Read();
  h.plat.BeginPointerRead();
  EXPECT_EQ(h.plat.ReadKey(), 'A');
  EXPECT_TRUE(h.trace.Lines().empty());
  try {
    h.plat.BeginPointerRead();
    FAIL() << "the run went on after the script";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 3);
    EXPECT_TRUE(e.script_end);
    EXPECT_TRUE(e.message.empty());
  }
  EXPECT_EQ(h.trace.Lines(), std::vector<std::string>{"script-end"});
}

TEST(HeadlessTest, FinalClickStillGetsItsButtonUpRead) {
  Headless h("click 3 3");
  EXPECT_EQ(h.Read().buttons, 1);
  EXPECT_EQ(h.Read().buttons, 0);
  EXPECT_TRUE(h.trace.Lines().empty());
  EXPECT_THROW(h.plat.BeginPointerRead(), ProgramExit);
}

TEST(HeadlessTest, EmptyScriptEndsAtTheFirstRead) {
  Headless h("");
  EXPECT_EQ(h.ReadsUntilEnd(), 0);
  EXPECT_EQ(h.trace.Lines(), std::vector<std::string>{"script-end"});
  Trace trace;
  HeadlessPlatform bare(trace);
  EXPECT_THROW(bare.BeginPointerRead(), ProgramExit);
}

TEST(HeadlessTest, TrailingWaitIsWaitedOutBeforeTheEnd) {
  Headless busy("move 1 1\nwait 5");
  int reads = 0;
  try {
    for (; reads < 100; ++reads) busy.BusyRead();
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 3);
  }
  EXPECT_EQ(reads, 6);  // the move and five reads of waiting; the sixth ms ends it
  // Reads that change nothing reach the same end at the same time.
  Headless idle("move 1 1\nwait 5");
  EXPECT_EQ(idle.ReadsUntilEnd(), 2);
  EXPECT_EQ(idle.plat.NowMs(), 6u);
  EXPECT_EQ(idle.trace.Lines(), std::vector<std::string>{"script-end"});
}

TEST(HeadlessTest, KeysLeftInTheBufferAreOfferedWhileThePlayerTakesThem) {
  Headless h("");
  h.plat.PushKey('x');
  h.plat.PushKey('y');
  h.plat.BeginPointerRead();
  EXPECT_EQ(h.plat.ReadKey(), 'x');
  h.plat.BeginPointerRead();
  EXPECT_EQ(h.plat.ReadKey(), 'y');
  EXPECT_THROW(h.plat.BeginPointerRead(), ProgramExit);

  // A player that never takes the key still comes to an end.
  Headless ignoring("key Q");
  EXPECT_EQ(ignoring.ReadsUntilEnd(), 2);
}

TEST(HeadlessTest, AppendedEventsFollowTheScript) {
  Headless h("move 1 1");
  h.plat.AppendScript(Parse("move 2 2"));
  EXPECT_EQ(h.plat.EventsLeft(), 2u);
  EXPECT_EQ(h.Read().x, 2);
  EXPECT_EQ(h.Read().x, 4);
}

TEST(HeadlessTest, MouseAnswersUnlessNoMouseIsAsked) {
  Headless with("");
  with.plat.MouseMoveTo(10, 10);
  EXPECT_TRUE(with.plat.MouseReset());
  EXPECT_EQ(with.plat.MouseReadState().x, 320);  // a reset puts the pointer mid-screen
  EXPECT_EQ(with.plat.MouseReadState().y, 100);
  Headless without("", true);
  EXPECT_FALSE(without.plat.MouseReset());
}

TEST(HeadlessTest, MoveToKeepsThePointerOnTheScreen) {
  Headless h("");
  h.plat.MouseMoveTo(100, 50);
  EXPECT_EQ(h.plat.MouseReadState().x, 100);
  EXPECT_EQ(h.plat.MouseReadState().y, 50);
  h.plat.MouseMoveTo(640, 200);
  EXPECT_EQ(h.plat.MouseReadState().x, 639);
  EXPECT_EQ(h.plat.MouseReadState().y, 199);
  h.plat.MouseMoveTo(-4, -1);
  EXPECT_EQ(h.plat.MouseReadState().x, 0);
  EXPECT_EQ(h.plat.MouseReadState().y, 0);
}

TEST(HeadlessTest, ShowAndHideTrackThePointer) {
  Headless h("");
  EXPECT_FALSE(h.plat.PointerVisible());
  h.plat.MouseShowPointer();
  EXPECT_TRUE(h.plat.PointerVisible());
  h.plat.MouseHidePointer();
  h.plat.MouseHidePointer();
  EXPECT_FALSE(h.plat.PointerVisible());
}

TEST(HeadlessTest, BackgroundColourIsKeptAsACgaColour) {
  Headless h("");
  EXPECT_EQ(h.plat.BackgroundColour(), 0);
  h.plat.SetBackgroundColour(9);
  EXPECT_EQ(h.plat.BackgroundColour(), 9);
  h.plat.SetBackgroundColour(17);
  EXPECT_EQ(h.plat.BackgroundColour(), 1);
}

TEST(HeadlessTest, ShotSavesTheScreenWhenItsLineIsReached) {
  testing::TempDir dir;
  const testing::InDirectory in(dir.Path());
  const std::string before = "before.png";
  const std::string after = "after.png";
  Headless h("shot " + before + "\nclick 1 1\nshot " + after + "\nmove 2 2");
  auto vram = h.plat.DisplayMemory();
  vram[0] = 0b11100100;  // pixels 0..3 of row 0: colours 3, 2, 1, 0
  h.plat.BeginPointerRead();  // reaches the first shot, then applies the click
  EXPECT_TRUE(std::filesystem::exists(before));
  EXPECT_EQ(h.plat.Mouse().buttons, 1);
  vram[8192 + 80] = 0b01000000;  // pixel (0, 3): colour 1
  h.plat.SetBackgroundColour(4);
  h.plat.BeginPointerRead();  // the click's button-up read; the shot line waits for the next read
  EXPECT_FALSE(std::filesystem::exists(after));
  h.plat.BeginPointerRead();
  ASSERT_TRUE(std::filesystem::exists(after));

  int w = 0, hgt = 0;
  std::vector<std::uint32_t> rgb;
  std::string error;
  ASSERT_TRUE(ReadPngRgb(before, &w, &hgt, &rgb, &error)) << error;
  ASSERT_EQ(w, 320);
  ASSERT_EQ(hgt, 200);
  EXPECT_EQ(rgb[0], 0xFFFFFFu);
  EXPECT_EQ(rgb[1], 0xFF55FFu);
  EXPECT_EQ(rgb[2], 0x55FFFFu);
  EXPECT_EQ(rgb[3], 0x000000u);
  EXPECT_EQ(rgb[3 * 320], 0x000000u);
  ASSERT_TRUE(ReadPngRgb(after, &w, &hgt, &rgb, &error)) << error;
  EXPECT_EQ(rgb[0], 0xFFFFFFu);
  EXPECT_EQ(rgb[3], 0xAA0000u);  // colour 0 is now the red background
  EXPECT_EQ(rgb[3 * 320], 0x55FFFFu);
  EXPECT_EQ(rgb[5 * 320 + 7], 0xAA0000u);
}

TEST(HeadlessTest, ShotAtTheEndIsWrittenBeforeScriptEnd) {
  testing::TempDir dir;
  const testing::InDirectory in(dir.Path());
  const std::string file = "last.png";
  Headless h("click 1 1\nshot " + file);
  EXPECT_EQ(h.ReadsUntilEnd(), 2);
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(HeadlessTest, ShotPathIsRelativeToTheWorkingDirectory) {
  testing::TempDir dir;
  {
    const testing::InDirectory in(dir.Path());
    Headless h("shot rel.png\nmove 1 1");
    h.plat.BeginPointerRead();
  }
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "rel.png"));
}

TEST(HeadlessTest, AShotThatCannotBeWrittenStopsTheRunWithStatus64) {
  testing::TempDir dir;
  const testing::InDirectory in(dir.Path());
  const std::string target = "no/such/dir/x.png";
  Headless h("shot " + target + "\nmove 5 5");
  try {
    h.plat.BeginPointerRead();
    ADD_FAILURE() << "the run went on";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 64);
    EXPECT_NE(e.message.find("cannot write the shot " + target), std::string::npos) << e.message;
  }
  EXPECT_EQ(h.plat.EventsLeft(), 1u);  // the move is not applied
}

TEST(HeadlessTest, RigDrivesTheBackendFromItsScript) {
  testing::Rig rig("click 10 10\nkey Z");
  rig.plat.BeginPointerRead();
  EXPECT_EQ(rig.plat.MouseReadState().buttons, 1);
  rig.plat.BeginPointerRead();
  rig.plat.BeginPointerRead();
  EXPECT_EQ(rig.plat.ReadKey(), 'Z');
  EXPECT_THROW(rig.plat.BeginPointerRead(), ProgramExit);
  EXPECT_EQ(rig.TraceLines("script-end").size(), 1u);
}

}  // namespace
}  // namespace slate::platform
