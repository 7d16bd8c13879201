// Presentations driven headless through small fixture courses: the windows they walk, the
// chapters they count and what they put back.
#include "engines/presentation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/shapes.h"
#include "platform/files/exit.h"
#include "shell/lesson_loop.h"
#include "support/rig.h"
#include "windows/interpreter.h"

namespace slate::engines {
namespace {

using Lines = std::vector<std::string>;

// Slot 1 holds the presentation windows, slot 2 the notices, slot 3 a side window; hot spots
// 1, 2 and 3 of slot 1 are clicked at (30,55), (30,75) and (30,95).
constexpr std::string_view kShared =
    "#FRA=1,0,40,159,199,1,0\n"
    "#FRA=2,160,40,319,119,2,0\n"
    "#FRA=3,160,120,319,199,3,0\n"
    "#WIN=0,FM,2\n"
    "(notice\n"
    "#END\n"
    "#WIN=0,FM3,2\n"
    "(finish chapter 3 first\n"
    "#END\n";

// A menu whose chapters 2 and 3 lead through CHA lines to LAS windows.
constexpr std::string_view kMenuLesson =
    "#WIN=0,MENU,1\n"
    "#ICO=1,10,10,60,20\n"
    "#ICO=2,10,30,60,40\n"
    "#ICO=3,10,50,60,60\n"
    "(#CHA=2,A2\n"
    "(#CHA=3,A3\n"
    "#END\n"
    "#WIN=0,A2,1\n"
    "#ICO=1,10,10,60,20,0,D,N\n"
    "(#CHA=N,B2\n"
    "#END\n"
    "#WIN=0,B2,1\n"
    "#ICO=1,10,10,60,20,0,D,N\n"
    "(#CHA=N,C2\n"
    "#END\n"
    "#WIN=0,C2,1\n"
    "(#LAS\n"
    "#ICO=1,10,10,60,20,0,D,X\n"
    "#END\n"
    "#WIN=0,A3,1\n"
    "(#LAS\n"
    "#ICO=1,10,10,60,20,0,D,X\n"
    "#END\n"
    "#WIN=0,OVER,3,11\n"
    "(overlay\n"
    "#END\n";

constexpr std::string_view kHotSpot1 = "click 30 55\n";
constexpr std::string_view kHotSpot2 = "click 30 75\n";
constexpr std::string_view kHotSpot3 = "click 30 95\n";
constexpr std::string_view kToolbarX = "click 33 18\n";

std::string Script(std::initializer_list<std::string_view> clicks) {
  std::string s;
  for (std::string_view c : clicks) s += c;
  return s;
}

// Runs until the script is used up; a presentation left waiting ends the headless run.
void RunUntilScriptEnds(testing::Rig& rig, std::string_view first, std::uint8_t& item) {
  EXPECT_THROW(RunPresentation(rig.rt, first, item), platform::ProgramExit);
}

TEST(PresentationTest, FreeRunWalksChaLinesCountsTheChapterAndEndsOnX) {
  testing::Rig rig(Script({kHotSpot2, kHotSpot1, kHotSpot1, kHotSpot1}));
  rig.LoadLesson(kShared, kMenuLesson);
  rig.rt.defs.slots[3].ShownWindow = rig.IndexOf("OVER");
  const int before = testing::ScreenPixel(rig, 5, 100);

  std::uint8_t item = 0;
  RunPresentation(rig.rt, "MENU", item);

  // The overlay that owned slot 3 is drawn again over the restored screen.
  EXPECT_EQ(rig.WindowNames(), (Lines{"MENU", "A2", "B2", "C2", "OVER"}));
  EXPECT_EQ(rig.rt.eng.CompletionCounters[2], 1);
  EXPECT_EQ(rig.rt.eng.CompletionCounters[0], 1);
  EXPECT_EQ(item, 0);
  EXPECT_EQ(rig.rt.defs.slots[1].ShownWindow, 0);
  EXPECT_EQ(rig.rt.defs.slots[3].ShownWindow, rig.IndexOf("OVER"));
  EXPECT_FALSE(rig.rt.input.InPresentation);
  // Outside the lesson path the screen under the presentation comes back.
  EXPECT_EQ(testing::ScreenPixel(rig, 5, 100), before);
}

TEST(PresentationTest, PresentationOfTheLessonPathLeavesItsScreen) {
  testing::Rig rig(Script({kHotSpot3, kHotSpot1}));
  rig.LoadLesson(kShared, kMenuLesson);
  rig.rt.input.EngineCode = 10;

  std::uint8_t item = 0;
  RunPresentation(rig.rt, "MENU", item);

  EXPECT_EQ(rig.WindowNames(), (Lines{"MENU", "A3"}));
  EXPECT_EQ(rig.rt.eng.CompletionCounters[3], 1);
  EXPECT_EQ(testing::ScreenPixel(rig, 5, 100), 1);  // slot 1's fill colour stays
}

TEST(PresentationTest, HeldChapterRefusesOtherChoicesUntilItIsCompleted) {
  testing::Rig rig(Script({kHotSpot2, kToolbarX, kHotSpot3, kHotSpot1}));
  rig.LoadLesson(kShared, kMenuLesson);
  const std::int16_t menu = rig.IndexOf("MENU");
  rig.rt.defs.windows[static_cast<std::size_t>(menu)].Hot[3].Look = 7;

  std::uint8_t item = 3;
  RunPresentation(rig.rt, "MENU", item);

  // Hot spot 2 and "X" both bring the notice FM3; hot spot 3 goes on to chapter 3.
  EXPECT_EQ(rig.WindowNames(), (Lines{"MENU", "FM3", "FM3", "A3"}));
  EXPECT_EQ(rig.rt.eng.CompletionCounters[3], 1);
  EXPECT_EQ(rig.rt.eng.CompletionCounters[2], 0);
  EXPECT_EQ(item, 0);
  EXPECT_EQ(rig.rt.defs.windows[static_cast<std::size_t>(menu)].Hot[3].Look, 7);
}

TEST(PresentationTest, HeldChapterHotSpotKeepsLookTwoWhileTheChapterIsOpen) {
  testing::Rig rig(Script({kHotSpot1}));
  rig.LoadLesson(kShared, kMenuLesson);
  const std::int16_t menu = rig.IndexOf("MENU");

  std::uint8_t item = 3;
  RunUntilScriptEnds(rig, "MENU", item);

  EXPECT_EQ(rig.rt.defs.windows[static_cast<std::size_t>(menu)].Hot[3].Look, 2);
  EXPECT_EQ(item, 3);
  EXPECT_FALSE(rig.rt.input.InPresentation);
}

TEST(PresentationTest, HeldMenuKeepsTheLearnerWhenAnotherSlotsWindowIsPicked) {
  // SIDE stands beside the held menu in slot 3; its hot spot's CHA line leads to AWAY. While
  // chapter 3 is held, each pick of it shows the notice and the walk stays at the menu.
  constexpr std::string_view lesson =
      "#WIN=0,MENU,1\n"
      "(#SHO=SIDE\n"
      "#ICO=1,10,10,60,20\n"
      "#ICO=2,10,30,60,40\n"
      "#ICO=3,10,50,60,60\n"
      "(#CHA=3,A3\n"
      "#END\n"
      "#WIN=0,SIDE,3\n"
      "#ICO=1,10,10,60,20,0,D,S\n"
      "(#CHA=S,AWAY\n"
      "#END\n"
      "#WIN=0,AWAY,1\n"
      "#END\n"
      "#WIN=0,A3,1\n"
      "(#LAS\n"
      "#ICO=1,10,10,60,20,0,D,X\n"
      "#END\n";
  testing::Rig rig(Script({"click 190 135\n", "click 190 135\n", kHotSpot3, kHotSpot1}));
  rig.LoadLesson(kShared, lesson);

  std::uint8_t item = 3;
  RunPresentation(rig.rt, "MENU", item);

  EXPECT_EQ(rig.WindowNames(), (Lines{"MENU", "SIDE", "FM3", "FM3", "A3"}));
  EXPECT_EQ(rig.rt.eng.CompletionCounters[3], 1);
  EXPECT_EQ(item, 0);
}

TEST(PresentationTest, HeldChapterHotSpotIsDrawnWithImageTwoOfTheMainList) {
  // Hot spot 3 of the menu is invisible (look 100) until the hold draws it with image 2.
  struct Case {
    std::uint8_t item;
    int pixel;  // inside hot spot 3 on the screen
  };
  for (const Case& c : {Case{0, 1}, Case{3, 3}}) {
    SCOPED_TRACE(static_cast<int>(c.item));
    testing::Rig rig;
    rig.LoadLesson(kShared, kMenuLesson);
    gfx::LoadShapeLibraryBytes(rig.rt, gfx::BuildShapeLibrary({gfx::MakeSolidImage(8, 8, 2), gfx::MakeSolidImage(8, 8, 3)}), 3);
    const std::int16_t menu = rig.IndexOf("MENU");
    rig.rt.defs.windows[static_cast<std::size_t>(menu)].Hot[3].Look = 100;

    std::uint8_t item = c.item;
    RunUntilScriptEnds(rig, "MENU", item);

    EXPECT_EQ(testing::ScreenPixel(rig, 13, 93), c.pixel);
    EXPECT_EQ(testing::ScreenPixel(rig, 30, 98), 1);  // beyond the image: the slot's fill
  }
}

TEST(PresentationTest, RunThatEndsEarlyGivesTheHeldHotSpotItsLookBack) {
  // Chapter 3's CHA line leads nowhere or names a lesson: either way the run ends at once,
  // and the menu must not keep drawing the hot spot as held.
  for (const char* target : {"NOWHERE", "@LESSON2"}) {
    SCOPED_TRACE(target);
    const std::string lesson = std::string("#WIN=0,MENU,1\n#ICO=1,10,10,60,20\n#ICO=2,10,30,60,40\n"
                                           "#ICO=3,10,50,60,60\n(#CHA=3,") + target + "\n#END\n";
    testing::Rig rig(Script({kHotSpot3}));
    rig.LoadLesson(kShared, lesson);
    const std::int16_t menu = rig.IndexOf("MENU");
    rig.rt.defs.windows[static_cast<std::size_t>(menu)].Hot[3].Look = 7;

    std::uint8_t item = 3;
    RunPresentation(rig.rt, "MENU", item);

    EXPECT_EQ(rig.rt.defs.windows[static_cast<std::size_t>(menu)].Hot[3].Look, 7);
    EXPECT_EQ(item, 3);  // the chapter is still to be completed
  }
}

TEST(PresentationTest, MGoesBackToTheFirstWindow) {
  constexpr std::string_view lesson =
      "#WIN=0,MENU,1\n"
      "#ICO=1,10,10,60,20\n"
      "(#CHA=1,PAGE\n"
      "#END\n"
      "#WIN=0,PAGE,1\n"
      "#ICO=1,10,10,60,20,0,D,M\n"
      "#ICO=2,10,30,60,40,0,D,X\n"
      "#END\n";
  testing::Rig rig(Script({kHotSpot1, kHotSpot1, kHotSpot1, kHotSpot2}));
  rig.LoadLesson(kShared, lesson);

  std::uint8_t item = 0;
  RunPresentation(rig.rt, "MENU", item);

  EXPECT_EQ(rig.WindowNames(), (Lines{"MENU", "PAGE", "MENU", "PAGE"}));
}

TEST(PresentationTest, ChaLineNamingALessonEndsTheRunWithoutRestoring) {
  constexpr std::string_view lesson =
      "#WIN=0,MENU,1\n"
      "#ICO=1,10,10,60,20\n"
      "(#CHA=1,@LESSON2\n"
      "#END\n";
  testing::Rig rig(Script({kHotSpot1}));
  rig.LoadLesson(kShared, lesson);
  rig.rt.defs.slots[3].ShownWindow = rig.IndexOf("FM3");

  std::uint8_t item = 0;
  RunPresentation(rig.rt, "MENU", item);

  // The key has no window of its own, so the notice FM comes first.
  EXPECT_EQ(rig.WindowNames(), (Lines{"MENU", "FM"}));
  EXPECT_EQ(rig.rt.shell.NextLessonName, "LESSON2");
  EXPECT_EQ(rig.rt.defs.slots[1].ShownWindow, rig.IndexOf("MENU"));
  EXPECT_EQ(rig.rt.defs.slots[3].ShownWindow, 0);
  EXPECT_FALSE(rig.rt.input.InPresentation);
}

TEST(PresentationTest, MissingChaTargetEndsTheRunWithoutRestoring) {
  constexpr std::string_view lesson =
      "#WIN=0,MENU,1\n"
      "#ICO=1,10,10,60,20\n"
      "(#CHA=1,NOWHERE\n"
      "#END\n";
  testing::Rig rig(Script({kHotSpot1}));
  rig.LoadLesson(kShared, lesson);

  std::uint8_t item = 0;
  RunPresentation(rig.rt, "MENU", item);

  EXPECT_EQ(rig.WindowNames(), (Lines{"MENU"}));
  EXPECT_EQ(rig.TraceLines("missing").back(), "missing NOWHERE");
  EXPECT_EQ(rig.rt.defs.slots[1].ShownWindow, rig.IndexOf("MENU"));
  EXPECT_FALSE(rig.rt.input.InPresentation);
}

TEST(PresentationTest, MissingFirstWindowReturnsAtOnce) {
  testing::Rig rig;
  rig.LoadLesson(kShared, kMenuLesson);
  std::uint8_t item = 0;
  RunPresentation(rig.rt, "ABSENT", item);
  EXPECT_TRUE(rig.WindowNames().empty());
  EXPECT_FALSE(rig.rt.input.InPresentation);
}

TEST(PresentationTest, FirstWindowWithLasLineCountsChapterZeroBeforeThePick) {
  constexpr std::string_view lesson =
      "#WIN=0,INTRO,1\n"
      "(#LAS\n"
      "#ICO=1,10,10,60,20,0,D,X\n"
      "#END\n";
  testing::Rig rig;
  rig.LoadLesson(kShared, lesson);

  std::uint8_t item = 0;
  RunUntilScriptEnds(rig, "INTRO", item);

  EXPECT_EQ(rig.rt.eng.CompletionCounters[0], 2);
  EXPECT_FALSE(rig.rt.input.InPresentation);
}

TEST(PresentationTest, EveryArrivalAtALasWindowCountsAgain) {
  constexpr std::string_view lesson =
      "#WIN=0,MENU,1\n"
      "#ICO=1,10,10,60,20\n"
      "(#CHA=1,END1\n"
      "#END\n"
      "#WIN=0,END1,1\n"
      "(#LAS\n"
      "#ICO=1,10,10,60,20,0,D,M\n"
      "#END\n";
  testing::Rig rig(Script({kHotSpot1, kHotSpot1, kHotSpot1}));
  rig.LoadLesson(kShared, lesson);

  std::uint8_t item = 0;
  RunUntilScriptEnds(rig, "MENU", item);

  EXPECT_EQ(rig.WindowNames(), (Lines{"MENU", "END1", "MENU", "END1"}));
  EXPECT_EQ(rig.rt.eng.CompletionCounters[1], 2);
}

TEST(PresentationTest, ChaptersAboveSevenAreCounted) {
  std::string lesson = "#WIN=0,MENU,1\n";
  for (int k = 1; k <= 13; ++k) {
    const int y = 2 + (k - 1) * 11;
    lesson += "#ICO=" + std::to_string(k) + ",10," + std::to_string(y) + ",60," + std::to_string(y + 8);
    lesson += k == 13 ? ",0,D,Q\n" : "\n";
  }
  lesson += "(#CHA=Q,LAST\n#END\n#WIN=0,LAST,1\n(#LAS\n#ICO=1,10,10,60,20,0,D,X\n#END\n";
  // Hot spot 13 (key "Q") lies at y 134..142 of the slot.
  testing::Rig rig("click 30 178\nclick 30 55\n");
  rig.LoadLesson(kShared, lesson);

  std::uint8_t item = 0;
  RunPresentation(rig.rt, "MENU", item);

  EXPECT_EQ(rig.WindowNames(), (Lines{"MENU", "LAST"}));
  EXPECT_EQ(rig.rt.eng.CompletionCounters[13], 1);
}

TEST(PresentationTest, HeldChapterAboveNineNamesItsNoticeByCharacterCode) {
  // Chapter 12's notice is "FM" and the character of code 60, which is also the key the
  // loader gives hot spot 12.
  std::string lesson = "#WIN=0,MENU,1\n";
  for (int k = 1; k <= 13; ++k) {
    const int y = 2 + (k - 1) * 11;
    lesson += "#ICO=" + std::to_string(k) + ",10," + std::to_string(y) + ",60," + std::to_string(y + 8) + "\n";
  }
  lesson += "(#CHA=<,LAST\n#END\n#WIN=0,LAST,1\n(#LAS\n#ICO=1,10,10,60,20,0,D,X\n#END\n";
  // Hot spot 1 lies at y 42..50 on the screen, hot spot 12 at y 163..171.
  testing::Rig rig("click 30 45\nclick 30 166\nclick 30 55\n");
  rig.LoadLesson(std::string(kShared) + "#WIN=0,FM<,2\n#END\n", lesson);

  std::uint8_t item = 12;
  RunPresentation(rig.rt, "MENU", item);

  EXPECT_EQ(rig.WindowNames(), (Lines{"MENU", "FM<", "LAST"}));
  EXPECT_EQ(rig.rt.eng.CompletionCounters[12], 1);
  EXPECT_EQ(item, 0);
}

TEST(PresentationTest, HoldToAChapterNoHotSpotCanCarryIsNoHold) {
  // Hot spots go up to 13, so such a chapter could never be picked and the learner could
  // never leave: the run is a free one.
  for (std::uint8_t held : {14, 200}) {
    SCOPED_TRACE(static_cast<int>(held));
    testing::Rig rig(Script({kToolbarX}));
    rig.LoadLesson(kShared, kMenuLesson);

    std::uint8_t item = held;
    RunPresentation(rig.rt, "MENU", item);

    EXPECT_EQ(rig.WindowNames(), (Lines{"MENU"}));
    EXPECT_TRUE(rig.TraceLines("missing").empty());
    EXPECT_EQ(item, 0);
  }
}

TEST(PresentationTest, KeyWithoutChaLineShowsFmAndFollowsThePickedWindow) {
  // SIDE sits in slot 3; its hot spot is found from the wait on MENU.
  constexpr std::string_view lesson =
      "#WIN=0,MENU,1\n"
      "(#SHO=SIDE\n"
      "#ICO=1,10,10,60,20\n"
      "#END\n"
      "#WIN=0,SIDE,3\n"
      "#ICO=1,10,10,60,20,0,D,K\n"
      "(#CHA=K,OTHER\n"
      "#END\n"
      "#WIN=0,OTHER,1\n"
      "#ICO=1,10,10,60,20,0,D,X\n"
      "#END\n";
  testing::Rig rig(Script({"click 190 135\n", kHotSpot1}));
  rig.LoadLesson(kShared, lesson);

  std::uint8_t item = 0;
  RunPresentation(rig.rt, "MENU", item);

  EXPECT_EQ(rig.WindowNames(), (Lines{"MENU", "SIDE", "FM", "OTHER"}));
}

TEST(PresentationTest, WindowThatShowAndPickCannotFindEndsTheRun) {
  // The shared A is found from the table's start and drawn beside MENU; the lesson's own A,
  // which the wait prefers, points to a window that does not exist.
  constexpr std::string_view lesson =
      "#WIN=0,MENU,2\n"
      "(#SHO=A\n"
      "#ICO=1,10,10,60,20\n"
      "#END\n"
      "#WIN=0,A\n"
      "(#SEE=NOPE\n"
      "#END\n";
  testing::Rig rig(Script({kHotSpot1}));
  rig.LoadLesson(std::string(kShared) + "#WIN=0,A,1\n#ICO=1,10,10,60,20,0,D,K\n#END\n", lesson);

  std::uint8_t item = 0;
  RunPresentation(rig.rt, "MENU", item);

  EXPECT_EQ(rig.WindowNames(), (Lines{"MENU", "A", "FM"}));
  EXPECT_FALSE(rig.rt.input.InPresentation);
}

TEST(PresentationTest, PickThatLeadsAwayContinuesFromTheWindowRun) {
  // Variable 1 is 3 at start, so the hot spot's IFI line holds.
  constexpr std::string_view lesson =
      "#WIN=0,MENU,1\n"
      "#ICO=1,10,10,60,20\n"
      "(#IFI=1,D,AWAY,[1=3]\n"
      "#END\n"
      "#WIN=0,AWAY,1\n"
      "#ICO=1,10,10,60,20,0,D,X\n"
      "#END\n";
  testing::Rig rig(Script({kHotSpot1, kHotSpot1}));
  rig.LoadLesson(kShared, lesson);

  std::uint8_t item = 0;
  RunPresentation(rig.rt, "MENU", item);

  EXPECT_EQ(rig.WindowNames(), (Lines{"MENU", "AWAY"}));
}

// A modal window in slot 3 whose one hot spot, clicked at (190,135), has the key "H".
constexpr std::string_view kModalH =
    "#WIN=0,MODALH,3,20\n"
    "#ICO=1,10,10,60,20,0,D,H\n"
    "#END\n";

TEST(PresentationTest, ChainOfPagesLinkedByHFollowsAModalHToItsEndWithoutWaiting) {
  // After a modal window ended on "H", every wait hands "H" on at once, so the walk follows
  // the CHA lines for "H" from page to page until one leads nowhere.
  std::string lesson(kModalH);
  for (const char* page : {"P1", "P2", "P3", "P4", "P5"}) {
    const std::string next = page == std::string("P5") ? "NOWHERE" : "P" + std::to_string(page[1] - '0' + 1);
    lesson += std::string("#WIN=0,") + page + ",1\n#ICO=1,10,10,60,20,0,D,X\n(#CHA=H," + next + "\n#END\n";
  }
  testing::Rig rig("click 190 135\n");
  rig.LoadLesson(kShared, lesson);
  windows::RunNamedWindow(rig.rt, "MODALH");
  ASSERT_EQ(rig.rt.win.ChosenKey, 'H');

  std::uint8_t item = 0;
  RunPresentation(rig.rt, "P1", item);

  EXPECT_EQ(rig.WindowNames(), (Lines{"MODALH"}));
  EXPECT_EQ(rig.TraceLines("missing"), (Lines{"missing NOWHERE"}));
}

TEST(PresentationTest, ChainOfPagesLinkedByHThatGoesRoundIsCutAndWaitsForTheLearner) {
  // P1 and P2 lead to each other on "H": the walk would go round for ever, so after the bound
  // the page it stands on is drawn and waited on; its "X" ends the run.
  const std::string lesson = std::string(kModalH) +
                             "#WIN=0,P1,1\n#ICO=1,10,10,60,20,0,D,X\n(#CHA=H,P2\n#END\n"
                             "#WIN=0,P2,1\n#ICO=1,10,10,60,20,0,D,X\n(#CHA=H,P1\n#END\n";
  testing::Rig rig(Script({"click 190 135\n", kHotSpot1}));
  rig.LoadLesson(kShared, lesson);
  windows::RunNamedWindow(rig.rt, "MODALH");

  std::uint8_t item = 0;
  RunPresentation(rig.rt, "P1", item);

  const Lines drawn = rig.WindowNames();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_TRUE(drawn[1] == "P1" || drawn[1] == "P2") << drawn[1];
  EXPECT_EQ(rig.rt.win.ChosenKey, 0);
}

TEST(PresentationTest, EmptiesTheMenuReminder) {
  testing::Rig rig;
  rig.LoadLesson(kShared, kMenuLesson);
  rig.rt.input.ReminderNames[2] = "FM";
  std::uint8_t item = 0;
  RunUntilScriptEnds(rig, "MENU", item);
  EXPECT_TRUE(rig.rt.input.ReminderNames[2].empty());
}

TEST(PresentationTest, HasLasLineLooksAtEveryStoredLine) {
  constexpr std::string_view lesson =
      "#WIN=0,PLAIN,1\n"
      "(text\n"
      "(#CHA=1,X\n"
      "#END\n"
      "#WIN=0,LATE,1\n"
      "(text\n"
      "(more text\n"
      "  #LAS\n"
      "#END\n"
      "#WIN=0,EMPTY,1\n"
      "#END\n";
  testing::Rig rig;
  rig.LoadLesson(kShared, lesson);
  EXPECT_FALSE(HasLasLine(rig.rt, rig.IndexOf("PLAIN")));
  EXPECT_TRUE(HasLasLine(rig.rt, rig.IndexOf("LATE")));
  EXPECT_FALSE(HasLasLine(rig.rt, rig.IndexOf("EMPTY")));
  EXPECT_FALSE(HasLasLine(rig.rt, 0));
  EXPECT_FALSE(HasLasLine(rig.rt, 300));
}

// The opening and credit pictures each wait for a click before the lesson starts.
constexpr std::string_view kPastFixedScreens = "click 1 199\nclick 1 199\n";

TEST(PresentationTest, IntroEntryOfTheLessonPathRunsThePresentation) {
  testing::Rig rig(Script({kPastFixedScreens, kHotSpot3, kHotSpot1}));
  rig.course.Write("QKEXP.DEF", std::string(kShared) + "#WIN=0,CLOSE,2\n#END\n");
  rig.course.Write("LESSON.DEF", "#PAT=INTRO,MENU\n" + std::string(kMenuLesson));

  EXPECT_EQ(shell::RunPlayer(rig.rt, {"LESSON"}), 0);

  EXPECT_EQ(rig.TraceLines("entry").front(), "entry 6 MENU");
  EXPECT_EQ(rig.WindowNames(), (Lines{"MENU", "A3", "CLOSE"}));
  EXPECT_EQ(rig.rt.eng.CompletionCounters[3], 1);
}

TEST(PresentationTest, ChaLineNamingALessonRunsThatLessonNext) {
  testing::Rig rig(Script({kPastFixedScreens, kHotSpot1, kHotSpot1}));
  rig.course.Write("QKEXP.DEF", std::string(kShared) + "#WIN=0,CLOSE,2\n#END\n");
  rig.course.Write("LESSON.DEF",
                   "#PAT=SUMMERY,MENU\n#WIN=0,MENU,1\n#ICO=1,10,10,60,20\n(#CHA=1,@LESSON2\n#END\n");
  rig.course.Write("LESSON2.DEF", "#PAT=INTRO,P2\n#WIN=0,P2,1\n#ICO=1,10,10,60,20,0,D,X\n#END\n");

  EXPECT_EQ(shell::RunPlayer(rig.rt, {"LESSON"}), 0);

  EXPECT_EQ(rig.TraceLines("lesson"), (Lines{"lesson LESSON.DEF", "lesson LESSON2.DEF"}));
  EXPECT_EQ(rig.WindowNames(), (Lines{"MENU", "FM", "P2", "CLOSE"}));
}

}  // namespace
}  // namespace slate::engines
