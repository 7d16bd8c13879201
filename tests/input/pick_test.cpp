// The pick wait: toolbar, hot spots of the window and of other slots, reminders, keys, drag.
#include "input/pick.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixture.h"
#include "gfx/pointer.h"
#include "support/probe_platform.h"
#include "support/rig.h"

namespace slate::testing {
namespace {

// Runs the pick wait against scripted pointer and key events on small fixture windows, then checks
// both the returned pick and the state left in the runtime. A test loads its lesson first, because
// window indices are looked up in the loaded table, and then calls Wait. A script that runs out
// ends the wait with an exit, which ReturnsBeforeScriptEnd turns into false; that is how a press
// that picks nothing can be tested at all. Tests built on ProbeRig also hook each pointer read, to
// change the buttons or to sample the screen as the pass before left it.
struct PickResult {
  bool toolbar = false;
  // Holds the toolbar button's number instead when toolbar is true, so it means nothing without
  // that flag.
  std::uint8_t hot_spot = 0;
  // 1 for the left button or Enter, 2 for the right, 3 for both together.
  std::uint8_t button = 0;
};

// Passes an empty button set and keeps only the three fields the tests compare. The exit at the
// end of a script passes straight through, so a wait that may not finish has to be wrapped by its
// caller.
PickResult Wait(Runtime& rt, std::int16_t window) {
  const input::PickResult r = input::WaitForPick(rt, window, input::ButtonSet{});
  return PickResult{r.toolbar_picked, r.hot_spot, r.button};
}

TEST(ToolbarButtonAtTest, FindsButtonsByInclusiveCorners) {
  Rig rig;
  struct Case {
    std::int16_t x, y;
    std::uint8_t button;
  };
  // Together the cases pin three boxes over y 6 to 30: x 19 to 47, 58 to 86 and 97 to 125. Corners
  // count as inside and one pixel further gives 0, so (47, 30) is button 1 and (48, 20) is none.
  const Case cases[] = {
      {19, 6, 1},  {47, 30, 1}, {48, 20, 0}, {58, 6, 2},  {86, 30, 2}, {87, 10, 0},
      {97, 6, 3},  {125, 30, 3}, {126, 30, 0}, {19, 5, 0}, {125, 31, 0}, {18, 20, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(input::ToolbarButtonAt(rig.rt, c.x, c.y), c.button) << c.x << "," << c.y;
  }
}

TEST(PointInBoxTest, IncludesEdgesAndComparesSigned) {
  EXPECT_TRUE(input::PointInBox(10, 20, 10, 20, 30, 40));
  EXPECT_TRUE(input::PointInBox(30, 40, 10, 20, 30, 40));
  EXPECT_FALSE(input::PointInBox(31, 40, 10, 20, 30, 40));
  EXPECT_FALSE(input::PointInBox(10, 19, 10, 20, 30, 40));
  // Compared as unsigned 16-bit values, -5 would be 65531 and lie past the right edge at 0, so
  // this case holds only with signed comparison.
  EXPECT_TRUE(input::PointInBox(-5, 0, -10, -10, 0, 0));
  EXPECT_FALSE(input::PointInBox(5, 5, 10, 10, 0, 0));  // an inverted box holds nothing
}

TEST(WaitForPickTest, TabAndEnterPickAHotSpotAsAClickAtItsCentreWould) {
  // MAIN's hot spots: (10, 50)-(40, 70) and (50, 50)-(80, 70). Tab twice: the second.
  Rig rig("key TAB\nkey TAB\nkey ENTER\n");
  rig.LoadLesson(kSharedDefs, kPickDefs);
  const PickResult r = Wait(rig.rt, IndexOf(rig.rt, "MAIN"));
  EXPECT_EQ(r.hot_spot, 2);
  // Enter reports the left button's code, so callers cannot tell a key pick from a click.
  EXPECT_EQ(r.button, 1);
  EXPECT_EQ(rig.rt.input.PickedWindow, IndexOf(rig.rt, "MAIN"));
  // The pointer is still on the second: Shift+Tab goes back to the first, and then round to
  // the last and back again. The wait has put its boxes away after it.
  rig.Script("key BACKTAB\nkey BACKTAB\nkey BACKTAB\nkey ENTER\n");
  EXPECT_EQ(Wait(rig.rt, IndexOf(rig.rt, "MAIN")).hot_spot, 1);
  EXPECT_TRUE(rig.rt.seen.waiting_boxes.empty());
  EXPECT_EQ(rig.rt.seen.waiting, 0);
}

TEST(WaitForPickTest, PicksHotSpotOfTheWaitedOnWindow) {
  Rig rig("click 15 55\n");
  rig.LoadLesson(kSharedDefs, kPickDefs);
  const PickResult r = Wait(rig.rt, IndexOf(rig.rt, "MAIN"));
  EXPECT_FALSE(r.toolbar);
  EXPECT_EQ(r.hot_spot, 1);
  EXPECT_EQ(r.button, 1);
  EXPECT_EQ(rig.rt.input.PickedWindow, IndexOf(rig.rt, "MAIN"));
  // Set only when the hot spot belongs to a window other than the one waited on.
  EXPECT_FALSE(rig.rt.input.PickedElsewhere);
  // The 1000 tone marks a press that found nothing; a hit on a hot spot is silent.
  EXPECT_TRUE(rig.TraceLines("tone").empty());
}

TEST(WaitForPickTest, RightButtonGivesCodeTwo) {
  // (60, 55) lies in MAIN's second hot spot, (50, 50)-(80, 70).
  Rig rig("rclick 60 55\n");
  rig.LoadLesson(kSharedDefs, kPickDefs);
  const PickResult r = Wait(rig.rt, IndexOf(rig.rt, "MAIN"));
  EXPECT_EQ(r.hot_spot, 2);
  EXPECT_EQ(r.button, 2);
}

TEST(WaitForPickTest, ToolbarButtonBeatsAnOverlappingHotSpot) {
  // (20, 10) is inside toolbar button 1 and also inside TOP's hot spot, which covers (0, 0)-(159,
  // 39).
  Rig rig("click 20 10\n");
  rig.LoadLesson(kSharedDefs, kPickDefs);
  const PickResult r = Wait(rig.rt, IndexOf(rig.rt, "TOP"));
  EXPECT_TRUE(r.toolbar);
  EXPECT_EQ(r.hot_spot, 1);
  // A toolbar pick belongs to no window, so the index is 0 even though TOP has a hot spot under
  // the press.
  EXPECT_EQ(rig.rt.input.PickedWindow, 0);
  EXPECT_FALSE(rig.rt.input.PickedElsewhere);
}

TEST(WaitForPickTest, MissSoundsTheClickAndKeepsWaiting) {
  // The first press is over empty screen and the second is right of the toolbar buttons and above
  // them. Each must cost one tone and leave the wait running for the third, which picks.
  Rig rig("click 200 190\nclick 300 5\nclick 15 55\n");
  rig.LoadLesson(kSharedDefs, kPickDefs);
  const PickResult r = Wait(rig.rt, IndexOf(rig.rt, "MAIN"));
  EXPECT_EQ(r.hot_spot, 1);
  EXPECT_EQ(rig.TraceLines("tone"), (std::vector<std::string>{"tone 1000 100", "tone 1000 100"}));
}

TEST(WaitForPickTest, HeldButtonOutsideEveryHotSpotRepeatsTheClick) {
  // The button stays down over empty screen for three reads; the wait does not wait for its
  // release, so each of those passes sounds the click again.
  ProbeRig pr("move 200 190\nwait 1000\nclick 15 55\n");
  pr.LoadLesson(kSharedDefs, kPickDefs);
  int reads = 0;
  std::vector<std::uint64_t> read_ms;
  // Reads 1 to 3 report the left button down whatever the script says; from the fourth on the
  // override is lifted and the scripted click can come through.
  pr.probe.on_read = [&] {
    ++reads;
    read_ms.push_back(pr.probe.NowMs());
    if (reads <= 3) {
      pr.probe.hold_buttons = 1;
    } else {
      pr.probe.hold_buttons.reset();
    }
  };
  const PickResult r = Wait(pr.rt, IndexOf(pr.rt, "MAIN"));
  EXPECT_EQ(r.hot_spot, 1);
  EXPECT_EQ(pr.rig.TraceLines("tone"),
            (std::vector<std::string>{"tone 1000 100", "tone 1000 100", "tone 1000 100"}));
  // Guards the indexing below, which reaches read_ms[3].
  ASSERT_GE(read_ms.size(), 4U);
  // The three gaps follow the three held reads, so a held button repeats its click no faster than
  // once in 100 ms.
  for (std::size_t i = 1; i < 4; ++i) EXPECT_GE(read_ms[i] - read_ms[i - 1], 100U) << i;
}

TEST(WaitForPickTest, MiddleButtonPressOnlyHidesThePointerForItsPass) {
  ProbeRig pr("click 15 55\nmove 100 100\nmove 101 100\n");
  // The scripted left click reaches the wait as bit 4, the middle button.
  pr.probe.left_becomes = 4;
  pr.LoadLesson(kSharedDefs, kPickDefs);
  std::vector<bool> visible;  // at each read: what the pass before left
  pr.probe.on_read = [&] { visible.push_back(pr.rig.plat.PointerVisible()); };
  EXPECT_FALSE(ReturnsBeforeScriptEnd([&] { Wait(pr.rt, IndexOf(pr.rt, "MAIN")); }));
  ASSERT_GE(visible.size(), 4U);
  // The first read delivers the press and its pass hides the pointer, so the second read finds it
  // hidden. The next pass shows it again, which the third and fourth reads see.
  EXPECT_EQ(std::vector<bool>(visible.begin(), visible.begin() + 4), (std::vector<bool>{true, false, true, true}));
  EXPECT_EQ(pr.rt.input.PickedWindow, 0);
  EXPECT_EQ(pr.rt.defs.windows[static_cast<std::size_t>(IndexOf(pr.rt, "MAIN"))].Hot[1].Marked, 0);
  EXPECT_TRUE(pr.rig.TraceLines("tone").empty());
}

TEST(WaitForPickTest, ButtonCombinationsOfTheDriver) {
  struct Case {
    const char* name;
    int bits;
    bool returns;
    std::uint8_t button;
  };
  // The buttons arrive as bits: 1 left, 2 right, 4 middle. The results are what the low two bits
  // give: 5 & 3 = 1 picks as left, 3 stays 3, and 4 & 3 = 0 is no press.
  const Case cases[] = {
      {"middle button alone does nothing", 4, false, 0},
      {"both buttons pick with code 3", 3, true, 3},
      {"left and middle count as left", 5, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeRig pr("click 15 55\n");
    pr.probe.left_becomes = c.bits;
    pr.LoadLesson(kSharedDefs, kPickDefs);
    PickResult r;
    // The result is assigned through a reference because a wait that runs out of script returns
    // nothing; r then keeps its defaults, so it is checked only when a return is expected.
    EXPECT_EQ(ReturnsBeforeScriptEnd([&] { r = Wait(pr.rt, IndexOf(pr.rt, "MAIN")); }), c.returns);
    if (c.returns) {
      EXPECT_EQ(r.hot_spot, 1);
      EXPECT_EQ(r.button, c.button);
    }
    EXPECT_TRUE(pr.rig.TraceLines("tone").empty());
  }
}

TEST(WaitForPickTest, SearchesOtherSlotsInOrderAndSkipsItsOwn) {
  struct Case {
    const char* name;
    const char* wait_on;  // "" waits on window 0
    bool slot2_shows;
    std::int16_t x, y;
    const char* picked;  // "" when the press picks nothing
    std::uint8_t key;
  };
  // OTHERA and OTHERB have the same hot spot on screen, (170, 50)-(200, 70), so only slot order
  // decides between them at (180, 60). At (120, 60) only MAINTOO matches. It is put in slot 1,
  // which is MAIN's own slot, so waiting on MAIN passes it over, while window 0 has no slot of its
  // own to skip.
  const Case cases[] = {
      {"lowest slot wins", "MAIN", true, 180, 60, "OTHERA", 'P'},
      {"next slot when the lower one is empty", "MAIN", false, 180, 60, "OTHERB", 'Q'},
      {"own slot not searched again", "MAIN", true, 120, 60, "", 0},
      {"window 0 searches every slot", "", true, 120, 60, "MAINTOO", 'M'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n");
    rig.LoadLesson(kSharedDefs, kPickDefs);
    Runtime& rt = rig.rt;
    // Shown windows are set directly in the slots; the search goes by these indices, so nothing
    // has to be drawn first.
    rt.defs.slots[1].ShownWindow = IndexOf(rt, "MAINTOO");
    rt.defs.slots[2].ShownWindow = c.slot2_shows ? IndexOf(rt, "OTHERA") : 0;
    rt.defs.slots[3].ShownWindow = IndexOf(rt, "OTHERB");
    rt.defs.slots[8].ShownWindow = IndexOf(rt, "FEED");  // no hot spots: skipped
    PickResult r;
    const bool returned = ReturnsBeforeScriptEnd([&] { r = Wait(rt, IndexOf(rt, c.wait_on)); });
    if (*c.picked == 0) {
      EXPECT_FALSE(returned);
      EXPECT_EQ(rt.input.PickedWindow, 0);
      EXPECT_EQ(rig.TraceLines("tone"), std::vector<std::string>{"tone 1000 100"});
      continue;
    }
    ASSERT_TRUE(returned);
    EXPECT_EQ(rt.input.PickedWindow, IndexOf(rt, c.picked));
    EXPECT_TRUE(rt.input.PickedElsewhere);
    EXPECT_EQ(r.hot_spot, 1);
    // Every window picked here answers with hot spot 1, so the key letter from its definition
    // confirms that the right one was found.
    EXPECT_EQ(rt.defs.windows[static_cast<std::size_t>(rt.input.PickedWindow)].Hot[r.hot_spot].Key, c.key);
  }
}

TEST(WaitForPickTest, ButtonTwoReminderInsistsUntilTheMenuButton) {
  // (15, 55) would pick MAIN's first hot spot, but the pending reminder turns that press away.
  // (60, 10) is toolbar button 2, the one this reminder lets through.
  Rig rig("click 15 55\nclick 60 10\n");
  rig.LoadLesson(kSharedDefs, kPickDefs);
  Runtime& rt = rig.rt;
  rt.input.ReminderNames[2] = "REMIND2";
  rt.defs.slots[4].ShownWindow = IndexOf(rt, "TOP");
  rt.defs.slots[8].ShownWindow = IndexOf(rt, "FEED");
  const PickResult r = Wait(rt, IndexOf(rt, "MAIN"));
  EXPECT_TRUE(r.toolbar);
  EXPECT_EQ(r.hot_spot, 2);
  EXPECT_EQ(r.button, 1);
  // Shown once, for the refused press; the accepted one adds no second window.
  EXPECT_EQ(rig.TraceLines("window"), std::vector<std::string>{"window REMIND2"});
  EXPECT_EQ(rig.TraceLines("tone"), (std::vector<std::string>{"tone 250 100", "tone 1000 100"}));
  // Showing the reminder clears the toolbar slot and the feedback slot, and the reminder itself
  // takes slot 5.
  EXPECT_EQ(rt.defs.slots[4].ShownWindow, 0);
  EXPECT_EQ(rt.defs.slots[8].ShownWindow, 0);
  EXPECT_EQ(rt.defs.slots[5].ShownWindow, IndexOf(rt, "REMIND2"));
  EXPECT_EQ(rt.input.ReminderNames[2], "REMIND2");  // the wait never empties a reminder
}

TEST(WaitForPickTest, RemindersAreTakenInTheOrderTwoOneThree) {
  struct Case {
    const char* name;
    bool set1, set2, set3;
    std::int16_t x, y;
    const char* shown;  // "" when the press is a pick
  };
  // A reminder lets through only the toolbar button of its own number, and the next one in the
  // order is then tried. With one and two set, button 2 at (60, 10) satisfies two but not one, so
  // REMIND1 appears. Button 3 at (100, 10) satisfies three, and with nothing else set the press is
  // a pick.
  const Case cases[] = {
      {"two before three", false, true, true, 15, 55, "REMIND2"},
      {"one before three", true, false, true, 15, 55, "REMIND1"},
      {"own button passes two, one follows", true, true, false, 60, 10, "REMIND1"},
      {"own button passes three", false, false, true, 100, 10, ""},
      {"another button shows one", true, false, false, 100, 10, "REMIND1"},
      {"toolbar press with reminder two", false, true, false, 20, 10, "REMIND2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n");
    rig.LoadLesson(kSharedDefs, kPickDefs);
    Runtime& rt = rig.rt;
    if (c.set1) rt.input.ReminderNames[1] = "REMIND1";
    if (c.set2) rt.input.ReminderNames[2] = "REMIND2";
    if (c.set3) rt.input.ReminderNames[3] = "REMIND3";
    PickResult r;
    const bool returned = ReturnsBeforeScriptEnd([&] { r = Wait(rt, IndexOf(rt, "MAIN")); });
    if (*c.shown == 0) {
      EXPECT_TRUE(returned);
      EXPECT_TRUE(r.toolbar);
      EXPECT_TRUE(rig.TraceLines("window").empty());
    } else {
      // The script holds a single press, so once a reminder has used it up the wait can only run
      // out.
      EXPECT_FALSE(returned);
      EXPECT_EQ(rig.TraceLines("window"), std::vector<std::string>{std::string("window ") + c.shown});
    }
  }
}

TEST(WaitForPickTest, EnterOverAHotSpotPicksIt) {
  // Q comes first to show that another key over a hot spot neither picks nor stops the Enter after
  // it.
  Rig rig("move 15 55\nkey Q\nkey ENTER\n");
  rig.LoadLesson(kSharedDefs, kPickDefs);
  const PickResult r = Wait(rig.rt, IndexOf(rig.rt, "MAIN"));
  EXPECT_EQ(r.hot_spot, 1);
  EXPECT_EQ(r.button, 1);
  EXPECT_FALSE(rig.plat.KeyWaiting());
}

TEST(WaitForPickTest, KeyLeftAfterThePointerReadIsThrownAway) {
  // Two keys arrive together: the pointer read takes the first, the wait discards the
  // second, so even an Enter over a hot spot picks nothing.
  ProbeRig pr("move 15 55\nmove 15 56\n");
  pr.LoadLesson(kSharedDefs, kPickDefs);
  int reads = 0;
  pr.probe.on_read = [&] {
    // Both keys are queued from inside the second read. Had the Enter survived that pass, the
    // third read would have found it with the pointer at (15, 56), still over hot spot 1.
    if (++reads == 2) {
      pr.rig.plat.PushKey('Q');
      pr.rig.plat.PushKey(13);
    }
  };
  EXPECT_FALSE(ReturnsBeforeScriptEnd([&] { Wait(pr.rt, IndexOf(pr.rt, "MAIN")); }));
  EXPECT_FALSE(pr.rig.plat.KeyWaiting());
  EXPECT_EQ(reads, 3);
}

TEST(WaitForPickTest, PointerIsShownWhileWaitingAndLeftHiddenAfterAPick) {
  ProbeRig pr("move 100 100\nclick 15 55\n");
  pr.LoadLesson(kSharedDefs, kPickDefs);
  std::vector<bool> visible;
  pr.probe.on_read = [&] { visible.push_back(pr.rig.plat.PointerVisible()); };
  // Hidden beforehand, so the visible pointer at the first read must be the wait's own doing.
  gfx::MouseHide(pr.rt);
  Wait(pr.rt, IndexOf(pr.rt, "MAIN"));
  EXPECT_EQ(visible, (std::vector<bool>{true, true}));
  EXPECT_FALSE(pr.rig.plat.PointerVisible());
}

// Drag fixture: the area is the whole screen; hot spot 1 of SRC is 4x4 at (105, 105), hot
// spot 2 is 30x10 at (100, 100); hot spot 1 of AREA covers (280, 90)-(290, 110).
constexpr std::string_view kDragDefs =
    "#FRA=6,0,0,319,199,0,0\n"
    "#FRA=7,100,100,200,150,0,0\n"
    "#WIN=0,AREA,6\n"
    "#ICO=1,280,90,290,110,100,D,K\n"
    "#END\n"
    "#WIN=0,SRC,7\n"
    "#ICO=1,5,5,8,8,100,D,S\n"
    "#ICO=2,0,0,29,9,100,D,W\n"
    "#END\n";

// Call it after LoadLesson, since the names are looked up in the loaded table, and before the wait
// that is to carry the drag.
void StartDrag(Runtime& rt, std::uint8_t hot_spot) {
  rt.input.DragWindow = IndexOf(rt, "SRC");
  rt.input.DragHotSpot = hot_spot;
  rt.input.DragAreaWindow = IndexOf(rt, "AREA");
}

TEST(WaitForPickTest, SmallDragSourceIsCapturedElevenPixelsSquare) {
  ProbeRig pr("");
  pr.LoadLesson(kSharedDefs, kDragDefs);
  StartDrag(pr.rt, 1);
  std::vector<int> seen;
  pr.probe.on_read = [&] {
    // Keeps the first read only, when the picture still lies on its source. The samples are the
    // two opposite corners of the captured square, then one pixel beyond it to the right, below
    // and to the left.
    if (seen.empty()) seen = {pr.Pixel(105, 105), pr.Pixel(115, 115), pr.Pixel(116, 115), pr.Pixel(115, 116), pr.Pixel(104, 105)};
  };
  EXPECT_FALSE(ReturnsBeforeScriptEnd([&] { Wait(pr.rt, IndexOf(pr.rt, "AREA")); }));
  // The blank source is shown inverted over (105, 105)-(115, 115).
  EXPECT_EQ(seen, (std::vector<int>{3, 3, 0, 0, 0}));
}

TEST(WaitForPickTest, DragFollowsThePointerClampedAtTheRightAndBottomEdges) {
  // The picture reaches 30 pixels right of its corner and 10 below. At x 289 it ends on 319 and
  // stays; at 300 it would pass the edge and is moved to 285, four short of the last place that
  // fits. Likewise y 195 becomes 185, not 189.
  ProbeRig pr("move 300 50\nmove 289 60\nmove 150 195\nclick 300 100\n");
  pr.LoadLesson(kSharedDefs, kDragDefs);
  StartDrag(pr.rt, 2);
  struct Seen {
    std::uint64_t now_ms;
    std::vector<int> pixels;
    bool pointer_visible;
  };
  std::vector<Seen> reads;
  // A sample is taken before its read delivers an event, so reads[1] shows the effect of the first
  // move and reads[3] that of the third. The pixels are the source corner first, then points just
  // inside and just outside the picture's expected edges at each stop.
  pr.probe.on_read = [&] {
    reads.push_back({pr.probe.NowMs(),
                     {pr.Pixel(100, 100), pr.Pixel(285, 50), pr.Pixel(284, 50), pr.Pixel(315, 50),
                      pr.Pixel(316, 50), pr.Pixel(289, 60), pr.Pixel(288, 60), pr.Pixel(150, 185),
                      pr.Pixel(150, 184)},
                     pr.rig.plat.PointerVisible()});
  };
  const PickResult r = Wait(pr.rt, IndexOf(pr.rt, "AREA"));
  // The press at x 300 counts at the clamped x 285, inside AREA's hot spot.
  EXPECT_EQ(r.hot_spot, 1);
  EXPECT_EQ(pr.rt.input.PickedWindow, IndexOf(pr.rt, "AREA"));
  ASSERT_EQ(reads.size(), 4U);
  EXPECT_EQ(reads[0].pixels, (std::vector<int>{3, 0, 0, 0, 0, 0, 0, 0, 0}));  // source inverted
  // The source corner is back to 0, so moving the picture restores what it covered. (289, 60) and
  // (288, 60) are both set because the picture's last row, 50 + 10, crosses them.
  EXPECT_EQ(reads[1].pixels, (std::vector<int>{0, 3, 0, 3, 0, 3, 3, 0, 0}));  // at x 285
  EXPECT_EQ(reads[2].pixels, (std::vector<int>{0, 0, 0, 0, 0, 3, 0, 0, 0}));  // 289 stays
  EXPECT_EQ(reads[3].pixels, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 3, 0}));  // y 195 -> 185
  EXPECT_GE(reads[1].now_ms - reads[0].now_ms, 20U);  // a drag step waits 20 ms
  // Inside the area the inverted picture stands in for the pointer.
  EXPECT_FALSE(reads[1].pointer_visible);
  EXPECT_FALSE(reads[3].pointer_visible);
  // At the end the picture is taken off and the screen is as it was.
  EXPECT_EQ(pr.Pixel(285, 100), 0);
  EXPECT_EQ(pr.Pixel(100, 100), 0);
}

TEST(WaitForPickTest, DragSettingsOutsideTheTableDragNothing) {
  Rig rig("click 15 55\n");
  rig.LoadLesson(kSharedDefs, kPickDefs);
  // The first wait has a drag window outside the table; the second has a valid window but a hot
  // spot number out of range, so each index is tested alone. In both the click must still pick as
  // if no drag were set.
  rig.rt.input.DragWindow = 300;
  rig.rt.input.DragHotSpot = 1;
  rig.rt.input.DragAreaWindow = 1;
  EXPECT_EQ(Wait(rig.rt, IndexOf(rig.rt, "MAIN")).hot_spot, 1);
  rig.rt.input.DragWindow = IndexOf(rig.rt, "MAIN");
  rig.rt.input.DragHotSpot = 200;
  rig.Script("click 15 55\n");
  EXPECT_EQ(Wait(rig.rt, IndexOf(rig.rt, "MAIN")).hot_spot, 1);
}

}  // namespace
}  // namespace slate::testing
