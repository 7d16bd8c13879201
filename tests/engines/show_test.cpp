// Show and pick: name resolution, the modal "H", modes, the toolbar commands and the menu.
#include "engines/show.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/packed.h"
#include "input/fixture.h"
#include "shell/devices.h"
#include "support/probe_platform.h"
#include "support/rig.h"
#include "windows/interpreter.h"

namespace slate::testing {
namespace {

// Shared and lesson tables both define XXHELP and HELP with the same key "K", so a test that must
// tell the two apart compares window indices. MUM1 exists only here. A hot spot's position counts
// from its slot's corner: slot 1 starts at (0,40), so the one at (10,10) lies at (10,50) on the
// screen and a click at (15,55) hits it.
constexpr std::string_view kShowShared =
    "#FRA=1,0,40,159,119,1,3\n"
    "#WIN=0,FIRST,1\n"
    "#END\n"
    "#WIN=0,XXHELP,1\n"
    "#ICO=1,10,10,40,30,100,D,K\n"
    "#END\n"
    "#WIN=0,HELP,1\n"
    "#ICO=1,10,10,40,30,100,D,K\n"
    "#END\n"
    "#WIN=0,MUM1,1\n"
    "#ICO=1,10,10,40,30,100,D,1\n"
    "#END\n";

// MAIN's hot spots on the screen: 1 "A" at (10, 50), 2 "C" at (50, 50), 3 "X" at (90, 50),
// 4 "H" at (10, 90), each 31 by 21 pixels. OTHERA's "P" lies at (170, 50), MODAL's "H" at
// (10, 130).
constexpr std::string_view kShowLesson =
    "#FRA=1,0,40,159,119,1,3\n"
    "#FRA=2,160,40,319,119,2,3\n"
    "#FRA=3,0,120,159,199,1,3\n"
    "#WIN=0,LFIRST,1\n"
    "#END\n"
    "#WIN=0,XXHELP,1\n"
    "#ICO=1,10,10,40,30,100,D,K\n"
    "#END\n"
    "#WIN=0,HELP,1\n"
    "#ICO=1,10,10,40,30,100,D,K\n"
    "#END\n"
    "#WIN=0,MAIN,1\n"
    "#ICO=1,10,10,40,30,100,D,A\n"
    "#ICO=2,50,10,80,30,100,C,C\n"
    "#ICO=3,90,10,120,30,100,D,X\n"
    "#ICO=4,10,50,40,70,100,D,H\n"
    "#END\n"
    "#WIN=0,OTHERA,2\n"
    "#ICO=1,10,10,40,30,100,C,P\n"
    "#END\n"
    "#WIN=0,MODAL,3,20\n"
    "#ICO=1,10,10,40,30,100,D,H\n"
    "#END\n";

// A flat copy of engines::ShownPick, whose aux is optional, so that tests can compare plain
// numbers. The defaults matter where a call is cut off before it assigns a result: key then still
// reads 0.
struct Pick {
  std::uint8_t key = 0;
  std::uint8_t aux = 42;
};

// The pick of a show-and-pick; an aux that no activation gave reads as 42.
Pick Show(Runtime& rt, std::string_view name, std::uint8_t mode = 0) {
  const engines::ShownPick shown = engines::ShowAndPick(rt, name, static_cast<engines::PickMode>(mode));
  return Pick{shown.key, shown.aux.value_or(42)};
}

// Looks only below FirstLessonWindow, where the shared windows stand, so a lesson window of the
// same name is not found. Indices start at 1, which leaves 0 free to mean "no such window".
std::int16_t SharedIndexOf(const Runtime& rt, std::string_view name) {
  for (std::int16_t i = 1; i < rt.defs.FirstLessonWindow; ++i) {
    if (rt.defs.windows[static_cast<std::size_t>(i)].Name == name) return i;
  }
  return 0;
}

// One composition for every exercise and the checker: a long prefix cuts the suffix short.
TEST(ComposeTest, AnExerciseNameIsThePrefixAndTheSuffixAsLongAsAWindowName) {
  struct Case {
    const char* prefix;
    const char* suffix;
    const char* name;
  };
  // The limit is ten characters. "L1MAINDATA" just fits, "ABCDEFGH" leaves room for "MA" alone,
  // and a prefix of twelve characters is itself cut to ten with nothing left of the suffix.
  const Case cases[] = {
      {"L1", "MAINDATA", "L1MAINDATA"},
      {"ABCDEFGH", "MAINDATA", "ABCDEFGHMA"},
      {"ABCDEFGHIJKL", "0.3", "ABCDEFGHIJ"},
      {"", "FY", "FY"},
  };
  for (const Case& c : cases) EXPECT_EQ(engines::Compose(c.prefix, c.suffix), c.name) << c.prefix << "+" << c.suffix;
}

// The scripted click is there to stay unused: no pointer read may happen. CurrentWindow is set to
// 7 beforehand so that any write to it would show, and the pixel at (5,45) lies in slot 1, where a
// drawn window would have left its fill.
TEST(ShowAndPickTest, MissingWindowGivesEscapeAtOnceWithoutDrawing) {
  Rig rig("click 15 55\n");
  rig.LoadLesson(kShowShared, kShowLesson);
  rig.rt.input.CurrentWindow = 7;
  const Pick p = Show(rig.rt, "NOPE");
  EXPECT_EQ(p.key, input::kMissingWindow);
  EXPECT_EQ(p.aux, 42);
  EXPECT_EQ(rig.rt.input.CurrentWindow, 7);
  EXPECT_TRUE(rig.TraceLines("window").empty());
  EXPECT_EQ(rig.plat.PointerReads(), 0U);
  EXPECT_EQ(ScreenPixel(rig, 5, 45), 0);
}

// Each show uses up one of the two clicks. All four candidate windows answer "K", so only
// CurrentWindow tells which one was chosen; the last check makes sure that the two HELP windows
// really have different indices.
TEST(ShowAndPickTest, XxNamesPreferSharedWindowsOthersTheLessons) {
  Rig rig("click 15 55\nclick 15 55\n");
  rig.LoadLesson(kShowShared, kShowLesson);
  Runtime& rt = rig.rt;
  EXPECT_EQ(Show(rt, "XXHELP").key, 'K');
  EXPECT_EQ(rt.input.CurrentWindow, SharedIndexOf(rt, "XXHELP"));
  EXPECT_EQ(Show(rt, "HELP").key, 'K');
  EXPECT_EQ(rt.input.CurrentWindow, IndexOf(rt, "HELP"));
  EXPECT_NE(SharedIndexOf(rt, "HELP"), IndexOf(rt, "HELP"));
}

// In the third case the lesson's first window is HELP itself. The search starts behind it, passes
// the lesson's XXHELP, wraps to the start of the table and meets the shared HELP before it comes
// round to the lesson's.
TEST(ShowAndPickTest, NameResolutionFollowsThePrefixAndTheTablesCircularOrder) {
  // Shared windows: FIRST, XXHELP, HELP. The lesson's first window is given by `lesson_first`;
  // the table search of a lesson name begins after that window, so it is examined last.
  struct Case {
    const char* name;
    const char* lesson_first;
    bool shared_wins;
  };
  const Case cases[] = {
      {"XXHELP", "LFIRST", true},   // "XX" searches from the start of the table
      {"HELP", "LFIRST", false},    // other names prefer the lesson's window
      {"HELP", "HELP", true},       // ... unless it is the lesson's first window
      {"XXHELP", "XXHELP", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " with " + c.lesson_first + " first");
    // The chosen first window goes in front and is not added a second time: "LFIRST" gives LFIRST,
    // XXHELP, HELP, while "HELP" gives HELP, XXHELP.
    std::vector<std::string> names{c.lesson_first};
    for (const char* w : {"XXHELP", "HELP"}) {
      if (names.front() != w) names.emplace_back(w);
    }
    std::string lesson = "#FRA=1,0,40,159,119,1,3\n";
    // These lesson windows answer "L" where the shared ones answer "K", so the key alone already
    // names the winner.
    for (const std::string& w : names) lesson += "#WIN=0," + w + ",1\n#ICO=1,10,10,40,30,100,D,L\n#END\n";
    Rig rig("click 15 55\n");
    rig.LoadLesson(kShowShared, lesson);
    Runtime& rt = rig.rt;
    const std::int16_t shared = SharedIndexOf(rt, c.name);
    ASSERT_NE(shared, 0);
    const Pick p = Show(rt, c.name);
    EXPECT_EQ(p.key, c.shared_wins ? 'K' : 'L');
    if (c.shared_wins) {
      EXPECT_EQ(rt.input.CurrentWindow, shared);
    } else {
      EXPECT_EQ(rt.input.CurrentWindow, IndexOf(rt, c.name));
    }
  }
}

TEST(ShowAndPickTest, SharedOnlyWindowIsShownAsUsual) {
  Rig rig("click 15 55\n");
  rig.LoadLesson(kShowShared, kShowLesson);
  EXPECT_EQ(Show(rig.rt, "MUM1").key, '1');
  EXPECT_EQ(rig.rt.input.CurrentWindow, SharedIndexOf(rig.rt, "MUM1"));
}

// The first click lies outside every slot: it sounds the miss tone and the wait goes on. The
// second picks "C" with aux 0, the third picks it again with aux 1, because aux is the mark the
// hot spot had before the pick and the mark outlives the first show.
TEST(ShowAndPickTest, PlainPickReturnsKeyAndPreviousMark) {
  Rig rig("click 200 195\nclick 60 55\nclick 60 55\n");
  rig.LoadLesson(kShowShared, kShowLesson);
  Runtime& rt = rig.rt;
  Pick p = Show(rt, "MAIN");
  EXPECT_EQ(p.key, 'C');
  EXPECT_EQ(p.aux, 0);
  EXPECT_EQ(rt.win.ChosenHotSpot, 2);
  EXPECT_EQ(rt.input.CurrentWindow, IndexOf(rt, "MAIN"));
  EXPECT_EQ(rt.win.HotSpotsSilent, 0);
  EXPECT_FALSE(rt.gfx.SoundMuted);
  p = Show(rt, "MAIN");
  EXPECT_EQ(p.aux, 1);
  EXPECT_EQ(rig.TraceLines("tone").front(), "tone 1000 100");  // the miss
}

TEST(ShowAndPickTest, ChaRedirectionGoesOnWaitingOnTheNewWindow) {
  // OTHERA's hot spot lies outside MAIN's slot, so only a wait on the new window finds it
  // as its own pick; the CHA pick itself yields no key.
  Rig rig("click 15 55\nclick 180 60\n");
  rig.LoadLesson(kShowShared, std::string(kShowLesson) +
                                  "#WIN=0,CHAS,1\n"
                                  "#ICO=1,10,10,40,30,100,D,A\n"
                                  "(#CHA=A,OTHERA\n"
                                  "#END\n");
  Runtime& rt = rig.rt;
  // Mode 1 passes over other slots, so if the wait had stayed on CHAS the second click would not
  // count and the script would run out before a key came back.
  const Pick p = Show(rt, "CHAS", 1);
  EXPECT_EQ(p.key, 'P');
  EXPECT_EQ(rt.input.CurrentWindow, IndexOf(rt, "OTHERA"));
  EXPECT_FALSE(rt.input.PickedElsewhere);
  EXPECT_EQ(rig.TraceLines("window"), (std::vector<std::string>{"window CHAS", "window OTHERA"}));
}

// The first click lies on OTHERA in slot 2, the second on MAIN's "A". Mode 0 ends on the first
// with "P" and marks it; mode 1 lets it go by unmarked and ends on the second. CurrentWindow stays
// MAIN even when the key came from the other slot.
TEST(ShowAndPickTest, ModeZeroTakesOtherSlotsModeOneIgnoresThem) {
  struct Case {
    std::uint8_t mode;
    std::uint8_t key;
    std::uint8_t other_marked;
  };
  for (const Case& c : {Case{0, 'P', 1}, Case{1, 'A', 0}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Rig rig("click 180 60\nclick 15 55\n");
    rig.LoadLesson(kShowShared, kShowLesson);
    Runtime& rt = rig.rt;
    // Entering the window as the slot's owner is enough for its hot spots to take part in the
    // wait; it need not be drawn first.
    rt.defs.slots[2].ShownWindow = IndexOf(rt, "OTHERA");
    const Pick p = Show(rt, "MAIN", c.mode);
    EXPECT_EQ(p.key, c.key);
    EXPECT_EQ(rt.defs.windows[static_cast<std::size_t>(IndexOf(rt, "OTHERA"))].Hot[1].Marked, c.other_marked);
    EXPECT_EQ(rt.input.CurrentWindow, IndexOf(rt, "MAIN"));
  }
}

TEST(ShowAndPickTest, ModeOneDrawsPickedMarksSilently) {
  struct Case {
    std::uint8_t mode;
    std::size_t sweeps;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Rig rig("click 60 55\n");
    rig.LoadLesson(kShowShared, kShowLesson);
    EXPECT_EQ(Show(rig.rt, "MAIN", c.mode).key, 'C');
    EXPECT_EQ(rig.TraceLines("sweep").size(), c.sweeps);
    // The silence must end with the call in both modes, or picks made by later waits would lose
    // their sweep too.
    EXPECT_EQ(rig.rt.win.HotSpotsSilent, 0);
  }
}

TEST(ShowAndPickTest, BothButtonsPickNothingOutsideAPresentation) {
  for (bool presentation : {false, true}) {
    SCOPED_TRACE(presentation);
    ProbeRig pr("click 60 55\n");
    // The probe turns the script's left press into button state 3, the state for both buttons.
    pr.probe.left_becomes = 3;
    pr.LoadLesson(kShowShared, kShowLesson);
    pr.rt.input.InPresentation = presentation;
    Pick p;
    // Outside a presentation the press is ignored and the wait uses up the script, so the call
    // does not return. Whether it returned is the real test, since an untouched Pick has key 0 as
    // well.
    EXPECT_EQ(ReturnsBeforeScriptEnd([&] { p = Show(pr.rt, "MAIN"); }), presentation);
    if (presentation) {
      EXPECT_EQ(p.key, 0);
    }
    EXPECT_EQ(pr.rt.defs.windows[static_cast<std::size_t>(IndexOf(pr.rt, "MAIN"))].Hot[2].Marked, 0);
  }
}

TEST(ShowAndPickTest, ModalHIsHandedOnWithoutDrawing) {
  Rig rig("click 15 135\n");
  rig.LoadLesson(kShowShared, kShowLesson);
  Runtime& rt = rig.rt;
  windows::RunNamedWindow(rt, "MODAL");
  // With no "H" pending, the next show would wait for a click that the script no longer has.
  ASSERT_EQ(rt.win.ChosenKey, 'H');
  const std::uint64_t reads = rig.plat.PointerReads();
  const Pick p = Show(rt, "MAIN");
  EXPECT_EQ(p.key, 'H');
  // An aux is given here, unlike for a missing window, where the helper's 42 remains.
  EXPECT_EQ(p.aux, 0);
  EXPECT_TRUE(rt.input.PickedElsewhere);
  EXPECT_EQ(rt.input.CurrentWindow, IndexOf(rt, "MAIN"));
  // A show that hands on "H" leaves the sound muted, whereas a plain pick ends with it unmuted.
  EXPECT_TRUE(rt.gfx.SoundMuted);
  EXPECT_EQ(rig.plat.PointerReads(), reads);
  EXPECT_EQ(rig.TraceLines("window"), std::vector<std::string>{"window MODAL"});
}

// The keys of show-and-picks of MAIN asked one after the other, as the data exercise's item
// view asks again on every key it does not know, "H" among them, until "X" or `turns` keys.
std::vector<std::uint8_t> ItemViewKeys(Runtime& rt, int turns) {
  std::vector<std::uint8_t> keys;
  for (int turn = 0; turn < turns; ++turn) {
    const Pick p = Show(rt, "MAIN");
    // The key is stored before the test for "X", so the closing "X" is part of the result, as in
    // the list HsThenX builds.
    keys.push_back(p.key);
    if (p.key == 'X') break;
  }
  return keys;
}

// `count` "H" keys, then an "X".
std::vector<std::uint8_t> HsThenX(int count) {
  // Round brackets select the constructor that takes a count and a value; braces would be read as
  // a list of elements.
  std::vector<std::uint8_t> keys(static_cast<std::size_t>(count), 'H');
  keys.push_back('X');
  return keys;
}

TEST(ShowAndPickTest, ModalHIsHandedOnByEveryWaitUntilAWindowRuns) {
  Rig rig("click 15 135\nclick 95 55\n");
  rig.LoadLesson(kShowShared, kShowLesson);
  Runtime& rt = rig.rt;
  windows::RunNamedWindow(rt, "MODAL");
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Show(rt, "MAIN").key, 'H') << k;
  // Running any window clears the pending "H", so the next show of MAIN draws it and waits for the
  // click on "X".
  windows::RunWindow(rt, IndexOf(rt, "HELP"));
  EXPECT_EQ(Show(rt, "MAIN").key, 'X');
  EXPECT_EQ(rig.TraceLines("window"), (std::vector<std::string>{"window MODAL", "window HELP", "window MAIN"}));
}

TEST(ShowAndPickTest, ChainOfImmediateHThatCouldNeverEndIsCutAndItsWindowWaitedOn) {
  // A caller that ignores "H" and asks again would be handed it for ever: after two returns
  // for each window of the table and two more, the window is run and waits for the learner.
  Rig rig("click 15 135\nclick 95 55\n");
  rig.LoadLesson(kShowShared, kShowLesson);
  Runtime& rt = rig.rt;
  windows::RunNamedWindow(rt, "MODAL");
  // Four shared and six lesson windows make ten, so "H" is handed on 2 * 10 + 2 = 22 times before
  // the cut.
  const int bound = 2 * rt.defs.WindowCount + 2;
  // The five spare turns let a missing cut show up as surplus "H" keys instead of a loop without
  // end.
  EXPECT_EQ(ItemViewKeys(rt, bound + 5), HsThenX(bound));
  EXPECT_EQ(rt.win.ChosenKey, 0);
  EXPECT_EQ(rig.TraceLines("window"), (std::vector<std::string>{"window MODAL", "window MAIN"}));
}

TEST(ShowAndPickTest, ImmediateHCountRestartsAfterAWindowRun) {
  Rig rig("click 15 135\nclick 15 135\nclick 95 55\n");
  rig.LoadLesson(kShowShared, kShowLesson);
  Runtime& rt = rig.rt;
  windows::RunNamedWindow(rt, "MODAL");
  EXPECT_EQ(Show(rt, "MAIN").key, 'H');
  EXPECT_EQ(Show(rt, "MAIN").key, 'H');
  rt.defs.slots[3].ShownWindow = 0;  // so that the modal window is drawn and waits again
  windows::RunNamedWindow(rt, "MODAL");
  ASSERT_EQ(rt.win.ChosenKey, 'H');
  // Two returns were already used before the modal window ran again. The full bound must still be
  // available afterwards; a count carried over would cut the chain two keys early.
  const int bound = 2 * rt.defs.WindowCount + 2;
  EXPECT_EQ(ItemViewKeys(rt, bound + 5), HsThenX(bound));
}

// A toolbar pick reports the button's number in ChosenHotSpot, and ToolbarPicked tells it from a
// window's hot spot with the same number.
TEST(ShowAndPickTest, ToolbarButtonsGiveTheirCommands) {
  struct Case {
    const char* click;
    std::uint8_t button;
    std::uint8_t key;
  };
  for (const Case& c : {Case{"click 100 10", 3, 'Z'}, Case{"click 20 10", 1, 'X'}}) {
    SCOPED_TRACE(c.click);
    Rig rig(c.click);
    rig.LoadLesson(kShowShared, kShowLesson);
    Runtime& rt = rig.rt;
    // A press on the reminder's own button passes it by, and the exit empties it.
    if (c.button == 1) rt.input.ReminderNames[1] = "XXHELP";
    const Pick p = Show(rt, "MAIN");
    EXPECT_EQ(p.key, c.key);
    EXPECT_TRUE(rt.input.ToolbarPicked);
    EXPECT_EQ(rt.win.ChosenHotSpot, c.button);
    EXPECT_EQ(rt.input.Toolbar[c.button].Marked, 1);
    EXPECT_TRUE(rt.input.ReminderNames[1].empty());
    EXPECT_EQ(rig.TraceLines("tone").back(), "tone 250 100");
    EXPECT_EQ(ScreenPixel(rig, rt.input.Toolbar[c.button].X1 + 5, 20), 0);  // pressed look undone
  }
}

// The first click opens the menu with button 2 and the last one leaves it with the exit button.
// That "X" is used up by the menu, so the outer show returns key 0.
TEST(ShowAndPickTest, MenuButtonRunsTheMenuThenReturnsNothing) {
  ProbeRig pr("click 60 10\nmove 0 0\nclick 20 10\n");
  pr.LoadLesson(kShowShared, kShowLesson);
  Runtime& rt = pr.rt;
  rt.input.EngineCode = 6;
  rt.input.ReminderNames[2] = "REMIND";
  std::vector<int> look;  // a pixel of toolbar button 2 at every pointer read
  // Button 2 is inverted only while the call runs and looks normal again afterwards, so its pixel
  // has to be sampled from inside, at each pointer read.
  pr.probe.on_read = [&] { look.push_back(pr.Pixel(70, 20)); };
  const Pick p = Show(rt, "MAIN");
  EXPECT_EQ(p.key, 0);
  EXPECT_FALSE(rt.input.MenuRunning);
  EXPECT_FALSE(rt.input.InPresentation);
  EXPECT_EQ(rt.input.ReminderNames[2], "");
  EXPECT_EQ(rt.input.Toolbar[2].Marked, 1);
  // Guards the access to look[2] below.
  ASSERT_GE(look.size(), 3U);
  EXPECT_EQ(look.front(), 0);
  EXPECT_EQ(look[2], 3);  // inverted while the menu runs
  EXPECT_EQ(pr.Pixel(70, 20), 0);
  const auto windows = pr.rig.TraceLines("window");
  EXPECT_NE(std::find(windows.begin(), windows.end(), "window MUM1"), windows.end());
}

TEST(ShowAndPickTest, AMenuButtonPickLeavesTheResultsOfThatPickNotOfTheMenusWaits) {
  // In the menu MUM1 the learner picks its hot spot 1, then leaves by the exit button.
  Rig rig("click 60 10\nclick 15 55\nclick 20 10\n");
  rig.LoadLesson(kShowShared, kShowLesson);
  Runtime& rt = rig.rt;
  rt.input.EngineCode = 6;
  const Pick p = Show(rt, "MAIN");
  EXPECT_EQ(p.key, 0);
  EXPECT_TRUE(rt.input.ToolbarPicked);
  // 2 is the toolbar button that opened the menu. The waits inside the menu ended on hot spot 1
  // and on button 1, so a 1 here would mean that their results had leaked out.
  EXPECT_EQ(rt.win.ChosenHotSpot, 2);
  EXPECT_FALSE(rt.input.PickedElsewhere);
  EXPECT_EQ(rt.input.PickedWindow, 0);
}

TEST(ToolbarCommandTest, InertInPathPresentationsAndLimitedDuringTheMenu) {
  // Three outcomes are covered: engine codes 10 and 12 give key 0 with no tone or mark; a running
  // menu gives tone and mark but a key for the exit button alone; an exercise gives the button's
  // own key.
  struct Case {
    const char* name;
    std::int16_t engine;
    bool menu;
    std::uint8_t button;
    std::uint8_t key;
    std::size_t tones;
  };
  const Case cases[] = {
      {"path presentation, check", 10, false, 3, 0, 0},
      {"path presentation, exit", 10, false, 1, 0, 0},
      {"above ten, menu", 12, false, 2, 0, 0},
      {"menu running, check", 6, true, 3, 0, 1},
      {"menu running, menu", 6, true, 2, 0, 1},
      {"menu running, exit", 6, true, 1, 'X', 1},
      {"exercise, check", 6, false, 3, 'Z', 1},
      {"exercise, exit", 3, false, 1, 'X', 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.LoadLesson(kShowShared, kShowLesson);
    Runtime& rt = rig.rt;
    rt.input.EngineCode = c.engine;
    rt.input.MenuRunning = c.menu;
    // 77 stands for "no value", which has to be told apart from a command that returns key 0.
    const std::uint8_t key = engines::ToolbarCommand(rt, c.button).value_or(77);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(rig.TraceLines("tone").size(), c.tones);
    EXPECT_EQ(rt.input.Toolbar[c.button].Marked, c.tones > 0 ? 1 : 0);
    EXPECT_TRUE(rig.TraceLines("window").empty());  // the menu never starts here
    EXPECT_EQ(ScreenPixel(rig, rt.input.Toolbar[c.button].X1 + 5, 20), 0);
  }
  Rig rig;
  // Button 0 is no button: the result is empty, not key 0, and no tone sounds.
  EXPECT_EQ(engines::ToolbarCommand(rig.rt, 0).value_or(77), 77);
  EXPECT_TRUE(rig.TraceLines("tone").empty());
}

TEST(RunMenuPresentationTest, ButtonTwoReminderSurvivesOnlyAPendingReview) {
  for (std::uint8_t review : {0, 3}) {
    SCOPED_TRACE(static_cast<int>(review));
    Rig rig;
    rig.LoadLesson(kShowShared, kShowLesson);
    Runtime& rt = rig.rt;
    rt.input.ReviewRequest = review;
    rt.input.ReminderNames[2] = "REMIND";
    // A leftover value, so that the check for 0 below proves the menu resets it.
    rt.input.PickedWindow = 5;
    rt.defs.slots[1].ShownWindow = IndexOf(rt, "MAIN");
    // A lesson name set by a CHA line makes the presentation return before its first wait.
    rt.shell.NextLessonName = "NEXTLESSON";
    engines::RunMenuPresentation(rt);
    EXPECT_EQ(rt.input.ReminderNames[2], review == 0 ? "" : "REMIND");
    EXPECT_FALSE(rt.input.MenuRunning);
    EXPECT_FALSE(rt.input.InPresentation);
    EXPECT_EQ(rt.input.PickedWindow, 0);
  }
}

// The click on "A" is a pick in MAIN but not a wanted key, so the wait goes on; the one on OTHERA
// is in another slot and leaves no mark; the third hits "H".
TEST(ShowUntilKeyTest, WaitsForOneOfTheKeysIgnoringOtherSlots) {
  Rig rig("click 15 55\nclick 180 60\nclick 15 95\n");
  rig.LoadLesson(kShowShared, kShowLesson);
  Runtime& rt = rig.rt;
  rt.defs.slots[2].ShownWindow = IndexOf(rt, "OTHERA");
  EXPECT_EQ(engines::ShowUntilKey(rt, "MAIN", {'H'}), 'H');
  EXPECT_EQ(rt.defs.windows[static_cast<std::size_t>(IndexOf(rt, "OTHERA"))].Hot[1].Marked, 0);
  // A missing window ends the loop although its key is not in the list. Asking again could never
  // bring a wanted key.
  EXPECT_EQ(engines::ShowUntilKey(rt, "NOPE", {'H'}), input::kMissingWindow);
}

TEST(MainScreenTest, RecordsThePictureName) {
  Rig rig;
  engines::ShowMainScreen(rig.rt);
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
    // The font file has to be written before this call, which loads it for the text drawn below.
    shell::LoadSmallFont(rig.rt);
    rig.rt.shell.AuthoringMode = authoring;
    rig.rt.shell.current_lesson = "L1.DEF";
    engines::ShowMainScreen(rig.rt);
    EXPECT_EQ(rig.TraceLines("picture"), (std::vector<std::string>{"picture QKMAIN.SCR"}));
    EXPECT_TRUE(rig.plat.PointerVisible());
    // The limits start outside the screen, so the first dark pixel replaces them all.
    int dark = 0, min_x = 320, min_y = 200, max_y = -1;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        // The background is white throughout, so a pixel of value 0 can only belong to the
        // lesson's file name.
        if (testing::ScreenPixel(rig, x, y) != 0) continue;
        ++dark;
        min_x = std::min(min_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
      }
    }
    if (!authoring) {
      EXPECT_EQ(dark, 0);
      // Without text the limits still hold their starting values and there is no position to
      // check.
      continue;
    }
    EXPECT_GT(dark, 0);
    EXPECT_EQ(min_x, 20);
    EXPECT_GE(min_y, 20);
    EXPECT_LE(max_y, 32);
  }
}

}  // namespace
}  // namespace slate::testing
