// Hot-spot activation: CON gate, hot-spot IFI lines, CHA redirection and the plain pick.
#include "input/activate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "support/rig.h"

namespace slate::testing {
namespace {

// A flat form of input::Activation for easy comparison. The prev value 99 can't be mistaken for a
// mark, which is 0 or 1 in these tests.
struct Activation {
  std::int16_t window = 0;
  std::uint8_t key = 0;
  std::uint8_t prev = 99;
};

// The activation of a hot spot; a prev that the rule taken does not report reads as 99.
Activation Activate(Runtime& rt, std::string_view window, std::uint8_t hot_spot) {
  const input::Activation a = input::ActivateHotSpot(rt, IndexOf(rt, window), hot_spot);
  return Activation{a.window, a.key, a.prev_marked.value_or(99)};
}

// Returns a reference into the loaded definitions, so a test can set a mark before a pick and read
// it afterwards. The index k is the number in the first field of the #ICO line.
defs::HotSpot& Hot(Runtime& rt, std::string_view window, std::uint8_t k) {
  return rt.defs.windows[static_cast<std::size_t>(IndexOf(rt, window))].Hot[k];
}

constexpr std::string_view kSlots =
    "#FRA=1,0,40,159,119,1,3\n"
    "#FRA=2,160,40,319,119,2,3\n";

// GATE has one hot spot with mark letter '3' and key 'G'. The given line is the gate under test,
// and LATER is there for it to run when the gate refuses.
std::string GateDefs(std::string_view con_line) {
  return std::string(kSlots) +
         "#WIN=0,GATE,1\n"
         "#ICO=1,10,10,40,30,100,3,G\n"
         "(" + std::string(con_line) + "\n"
         "#END\n"
         "#WIN=0,LATER,2\n"
         "#END\n";
}

TEST(ActivateHotSpotTest, ConGateRefusesThenPassesAndKeepsTheNewLetter) {
  Rig rig;
  rig.LoadLesson(kSharedDefs, GateDefs("#CON=3,C,LATER,[4=1]"));
  Runtime& rt = rig.rt;
  const std::int16_t gate = IndexOf(rt, "GATE");

  // Variable 4 is not yet 1, so the condition [4=1] fails. The refusal runs LATER as a message,
  // but the activation still names GATE, and the hot spot keeps its letter and stays unmarked.
  Activation a = Activate(rt, "GATE", 1);
  EXPECT_EQ(a.key, input::kLeadsAway);
  EXPECT_EQ(a.prev, 0);
  EXPECT_EQ(a.window, gate);
  EXPECT_EQ(Hot(rt, "GATE", 1).Marked, 0);
  EXPECT_EQ(Hot(rt, "GATE", 1).MarkLetter, '3');
  EXPECT_EQ(rig.TraceLines("window"), std::vector<std::string>{"window LATER"});
  EXPECT_EQ(rig.TraceLines("tone").front(), "tone 250 100");

  // Now the condition holds. The pick gives the key 'G', marks the hot spot and replaces its
  // letter '3' with the 'C' from the second field of the CON line.
  rt.vars.VarTable[4] = 1;
  a = Activate(rt, "GATE", 1);
  EXPECT_EQ(a.key, 'G');
  EXPECT_EQ(a.prev, 0);
  EXPECT_EQ(Hot(rt, "GATE", 1).MarkLetter, 'C');
  EXPECT_EQ(Hot(rt, "GATE", 1).Marked, 1);

  // From now on the letter is free: the gate is not consulted although its condition fails.
  rt.vars.VarTable[4] = 0;
  a = Activate(rt, "GATE", 1);
  EXPECT_EQ(a.key, 'G');
  // The earlier pass left the hot spot marked, so this pick reports 1.
  EXPECT_EQ(a.prev, 1);
  // The one window line is from the first refusal; neither of the later picks ran LATER.
  EXPECT_EQ(rig.TraceLines("window").size(), 1U);
}

TEST(ActivateHotSpotTest, ConGateConsultsOnlyDigitLetters) {
  struct Case {
    const char* name;
    char letter;
    const char* con_line;
    std::uint8_t key;
    std::uint8_t marked;
    std::size_t windows_run;
  };
  // The gate is looked up by the hot spot's mark letter. A digit needs a line with the same digit
  // and a true condition. '5' has no such line, so it is refused, and with no line there is no
  // window to run.
  const Case cases[] = {
      {"a letter passes although its line fails", 'Q', "#CON=Q,C,LATER,[4=1]", 'G', 1, 0},
      {"a digit whose line fails is refused", '3', "#CON=3,C,LATER,[4=1]", input::kLeadsAway, 0, 1},
      {"a digit without a line is refused", '5', "#CON=3,C,LATER,[4=1]", input::kLeadsAway, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    std::string defs = GateDefs(c.con_line);
    // Swaps the mark letter inside the #ICO line, for example ",3,G" to ",Q,G". The search text
    // includes the G so that it can't match the 3 at the end of a #FRA line or the one in the CON
    // line.
    defs.replace(defs.find(",3,G"), 4, std::string(",") + c.letter + ",G");
    rig.LoadLesson(kSharedDefs, defs);
    const Activation a = Activate(rig.rt, "GATE", 1);
    EXPECT_EQ(a.key, c.key);
    EXPECT_EQ(Hot(rig.rt, "GATE", 1).Marked, c.marked);
    // A refusal keeps the letter, and so does a pass without the gate; it changes when a CON line
    // lets the pick through.
    EXPECT_EQ(Hot(rig.rt, "GATE", 1).MarkLetter, static_cast<std::uint8_t>(c.letter));
    EXPECT_EQ(rig.TraceLines("window").size(), c.windows_run);
  }
}

TEST(ActivateHotSpotTest, ConGateWithoutTargetRunsNothing) {
  Rig rig;
  // The target field holds a blank. The pick is still refused, but no window is run, and none is
  // reported missing either.
  rig.LoadLesson(kSharedDefs, GateDefs("#CON=3,C, ,[4=1]"));
  const Activation a = Activate(rig.rt, "GATE", 1);
  EXPECT_EQ(a.key, input::kLeadsAway);
  EXPECT_TRUE(rig.TraceLines("window").empty());
  EXPECT_TRUE(rig.TraceLines("missing").empty());
}

TEST(ActivateHotSpotTest, HotSpotIfiLinesLeadAwayOnceOrGiveTheirLetter) {
  struct Case {
    const char* line;
    std::uint8_t key;
    const char* window_after;  // "" for window 0
    std::uint8_t marked;
    bool used_up;  // a second pick is a plain pick
  };
  // The first field is the hot spot number, so a line for 1 does not affect a pick of 2. [1=3]
  // holds here and [1=2] fails. With a target, D leaves the hot spot unmarked and K marks it; with
  // a blank target the letter itself becomes the key. If no line applies, the key is '2', the hot
  // spot's number, as its #ICO line gives no key.
  const Case cases[] = {
      {"#IFI=2,D,TARGET,[1=3]", input::kLeadsAway, "TARGET", 0, true},
      {"#IFI=2,K,TARGET,[1=3]", input::kLeadsAway, "TARGET", 1, true},
      {"#IFI=2,K, ,[1=3]", 'K', "PICKS", 0, true},
      {"#IFI=2,D,NOWHERE,[1=3]", input::kLeadsAway, "", 0, true},
      {"#IFI=2,D,TARGET,[1=2]", '2', "PICKS", 0, false},
      {"#IFI=1,D,TARGET,[1=3]", '2', "PICKS", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Rig rig;
    rig.LoadLesson(kSharedDefs, std::string(kSlots) +
                                    "#WIN=0,PICKS,1\n"
                                    "#ICO=1,10,10,40,30,100,D\n"
                                    "#ICO=2,50,10,80,30,100,D\n"
                                    "(" + c.line + "\n"
                                    "#END\n"
                                    "#WIN=0,TARGET,2\n"
                                    "#END\n");
    Runtime& rt = rig.rt;
    // Starts from the picked window, so the check below can tell that leading away moved
    // CurrentWindow to the window reported.
    rt.input.CurrentWindow = IndexOf(rt, "PICKS");
    Activation a = Activate(rt, "PICKS", 2);
    EXPECT_EQ(a.key, c.key);
    EXPECT_EQ(a.prev, 0);
    EXPECT_EQ(a.window, IndexOf(rt, c.window_after));
    EXPECT_EQ(Hot(rt, "PICKS", 2).Marked, c.marked);
    if (c.key == input::kLeadsAway) {
      EXPECT_EQ(rt.input.CurrentWindow, a.window);
    }
    // NOWHERE also leads away but has no window to run, so a trace line is expected for TARGET
    // alone.
    const bool ran_target = std::string(c.window_after) == "TARGET";
    EXPECT_EQ(rig.TraceLines("window").size(), ran_target ? 1U : 0U);

    // A line that has applied is spent, so the same pick now gives the plain key '2'. The K line
    // with a target is left out because its hot spot stays marked, and a marked one skips its
    // lines anyway.
    if (c.used_up && c.marked == 0) {
      a = Activate(rt, "PICKS", 2);
      EXPECT_EQ(a.key, '2');
      EXPECT_EQ(a.window, IndexOf(rt, "PICKS"));
    }
  }
}

TEST(ActivateHotSpotTest, MarkedHotSpotSkipsItsIfiLines) {
  Rig rig;
  rig.LoadLesson(kSharedDefs, std::string(kSlots) +
                                  "#WIN=0,PICKS,1\n"
                                  "#ICO=1,10,10,40,30,100,C,A\n"
                                  "(#IFI=1,D,TARGET,[1=3]\n"
                                  "#END\n"
                                  "#WIN=0,TARGET,2\n"
                                  "#END\n");
  // The IFI line would apply to this hot spot and lead to TARGET if it were unmarked. Getting the
  // key 'A' with no window run shows that the mark is tested before the lines are.
  Hot(rig.rt, "PICKS", 1).Marked = 1;
  const Activation a = Activate(rig.rt, "PICKS", 1);
  EXPECT_EQ(a.key, 'A');
  EXPECT_EQ(a.prev, 1);
  EXPECT_TRUE(rig.TraceLines("window").empty());
}

// Hot spot 1 follows a CHA line to NEXT, 2 names a lesson, 3 names a window that does not
// exist. NEXT's one hot spot is marked "N", so drawing it beeps unless sound is muted.
constexpr std::string_view kChaDefs =
    "#FRA=1,0,40,159,119,1,3\n"
    "#FRA=2,160,40,319,119,2,3\n"
    "#WIN=0,CHAS,1\n"
    "#ICO=1,10,10,40,30,100,D,A\n"
    "#ICO=2,50,10,80,30,100,C,B\n"
    "#ICO=3,90,10,120,30,100,D,E\n"
    "(#CHA=A,NEXT\n"
    "(#CHA=B,@LESSON2\n"
    "(#CHA=E,NOWHERE\n"
    "#END\n"
    "#WIN=0,NEXT,2\n"
    "#ICO=1,10,10,40,30,100,N,N\n"
    "#END\n";

TEST(ActivateHotSpotTest, ChaOutsideAPresentationRunsTheTargetSilently) {
  Rig rig;
  rig.LoadLesson(kSharedDefs, kChaDefs);
  Runtime& rt = rig.rt;
  // A marked hot spot with letter N beeps when drawn, so without this the tone check below could
  // not tell whether the target ran muted.
  Hot(rt, "NEXT", 1).Marked = 1;
  const Activation a = Activate(rt, "CHAS", 1);
  // Key 0 tells the caller that the pick has been dealt with: the target has run and the
  // activation names it as the window.
  EXPECT_EQ(a.key, 0);
  EXPECT_EQ(a.prev, 0);
  EXPECT_EQ(a.window, IndexOf(rt, "NEXT"));
  EXPECT_EQ(Hot(rt, "CHAS", 1).Marked, 1);
  // The mute is meant for drawing the target and must be lifted again, or later tones would be
  // lost.
  EXPECT_FALSE(rt.gfx.SoundMuted);
  EXPECT_EQ(rig.TraceLines("window"), std::vector<std::string>{"window NEXT"});
  // The CHA beep only: NEXT's marked hot spot is drawn without a sound.
  EXPECT_EQ(rig.TraceLines("tone"), std::vector<std::string>{"tone 250 100"});
}

TEST(ActivateHotSpotTest, ChaInsideAPresentationHandsTheKeyOn) {
  Rig rig;
  rig.LoadLesson(kSharedDefs, kChaDefs);
  Runtime& rt = rig.rt;
  // Inside a presentation the CHA line is not followed here. The key goes back to the caller, the
  // hot spot stays unmarked and the window does not change; the beep is all that is done.
  rt.input.InPresentation = true;
  const Activation a = Activate(rt, "CHAS", 1);
  EXPECT_EQ(a.key, 'A');
  EXPECT_EQ(a.prev, 99);  // left unchanged
  EXPECT_EQ(a.window, IndexOf(rt, "CHAS"));
  EXPECT_EQ(Hot(rt, "CHAS", 1).Marked, 0);
  EXPECT_TRUE(rig.TraceLines("window").empty());
  EXPECT_EQ(rig.TraceLines("tone"), std::vector<std::string>{"tone 250 100"});
}

TEST(ActivateHotSpotTest, ChaNamingALessonSetsItAndFallsThroughToThePlainPick) {
  Rig rig;
  rig.LoadLesson(kSharedDefs, kChaDefs);
  Runtime& rt = rig.rt;
  const Activation a = Activate(rt, "CHAS", 2);
  // The name after the @ is stored for later, and no window is run. The pick then goes on as a
  // plain one, which is why it returns the key 'B' and marks the hot spot.
  EXPECT_EQ(rt.shell.NextLessonName, "LESSON2");
  EXPECT_EQ(a.key, 'B');
  EXPECT_EQ(a.prev, 0);
  EXPECT_EQ(a.window, IndexOf(rt, "CHAS"));
  EXPECT_EQ(Hot(rt, "CHAS", 2).Marked, 1);
  EXPECT_EQ(rig.TraceLines("sweep"), std::vector<std::string>{"sweep 400 1675"});
}

TEST(ActivateHotSpotTest, ChaTargetThatIsMissingKeepsTheWindow) {
  Rig rig;
  rig.LoadLesson(kSharedDefs, kChaDefs);
  const Activation a = Activate(rig.rt, "CHAS", 3);
  // A missing target gives key 0 and a mark, just as one that was found. The window stays CHAS,
  // and the mute must be off on this path as well.
  EXPECT_EQ(a.key, 0);
  EXPECT_EQ(a.window, IndexOf(rig.rt, "CHAS"));
  EXPECT_EQ(Hot(rig.rt, "CHAS", 3).Marked, 1);
  EXPECT_FALSE(rig.rt.gfx.SoundMuted);
}

TEST(ActivateHotSpotTest, PlainPickOfADHotSpotIsDrawnMarkedAndLeftUnmarked) {
  Rig rig;
  rig.LoadLesson(kSharedDefs, std::string(kSlots) +
                                  "#WIN=0,PLAIN,1\n"
                                  "#ICO=1,10,10,40,30,100,D,7\n"
                                  "#ICO=2,50,10,80,30,100,Q,8\n"
                                  "#END\n");
  Runtime& rt = rig.rt;
  Activation a = Activate(rt, "PLAIN", 1);
  EXPECT_EQ(a.key, '7');
  EXPECT_EQ(a.prev, 0);
  // The letter D makes the mark temporary: the hot spot is drawn marked, with the beep, and its
  // mark is cleared before the call returns.
  EXPECT_EQ(Hot(rt, "PLAIN", 1).Marked, 0);
  EXPECT_EQ(rig.TraceLines("tone"), std::vector<std::string>{"tone 250 100"});  // drawn marked

  Hot(rt, "PLAIN", 1).Marked = 1;  // as an engine may leave it
  a = Activate(rt, "PLAIN", 1);
  // The mark from before the pick is reported even for a D hot spot, and it is cleared all the
  // same.
  EXPECT_EQ(a.prev, 1);
  EXPECT_EQ(Hot(rt, "PLAIN", 1).Marked, 0);

  a = Activate(rt, "PLAIN", 2);
  EXPECT_EQ(a.key, '8');
  // With the letter Q the mark stays, so the second pick below reports 1.
  EXPECT_EQ(Hot(rt, "PLAIN", 2).Marked, 1);
  a = Activate(rt, "PLAIN", 2);
  EXPECT_EQ(a.prev, 1);
}

TEST(ActivateHotSpotTest, OutOfRangeArgumentsPickNothing) {
  Rig rig;
  rig.LoadLesson(kSharedDefs, kChaDefs);
  Runtime& rt = rig.rt;
  const std::int16_t chas = IndexOf(rt, "CHAS");
  // Window 0, a negative window and one past the table, then hot spot numbers 0 and 14 in a window
  // that exists. Each pick has to be refused before the number is used as an index.
  const std::pair<std::int16_t, std::uint8_t> cases[] = {{0, 1}, {-3, 1}, {300, 1}, {chas, 0}, {chas, 14}};
  for (auto [window, hot_spot] : cases) {
    const input::Activation a = input::ActivateHotSpot(rt, window, hot_spot);
    EXPECT_EQ(a.key, 0);
    // The window number comes back just as it was passed in, even when it is not valid.
    EXPECT_EQ(a.window, window);
  }
  EXPECT_TRUE(rig.TraceLines("tone").empty());
}

TEST(FindChaTargetTest, TakesTheFirstLineWhoseFirstFieldBeginsWithTheLetter) {
  Rig rig;
  rig.LoadLesson(kSharedDefs, std::string(kSlots) +
                                  "#WIN=0,LINES,1\n"
                                  "(#CHA=AB,FIRST\n"
                                  "(#CHA=A,SECOND\n"
                                  "(#CHA=Z,ABCDEFGHIJKL\n"
                                  "(#CHA=Y,@LESSONNAME12\n"
                                  "(#TEX=C,NOTCHA\n"
                                  "#END\n"
                                  "#WIN=0,AFTER,1\n"
                                  "(#CHA=W,BELONGSTOAFTER\n"
                                  "#END\n");
  Runtime& rt = rig.rt;
  const std::int16_t w = IndexOf(rt, "LINES");
  struct Case {
    std::uint8_t letter;
    const char* target;
    const char* lesson;
  };
  // 'A' takes the line with AB because it comes first and its first letter is what counts. Targets
  // are cut to ten characters: ABCDEFGHIJKL loses KL, and @LESSONNAME12 becomes @LESSONNAM, which
  // leaves nine after the @. The C is on a TEX line and the W in the next window, so neither is
  // found.
  const Case cases[] = {
      {'A', "FIRST", ""},       {'Z', "ABCDEFGHIJ", ""}, {'Y', "", "LESSONNAM"},
      {'C', "", ""},            {'W', "", ""},           {'Q', "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.letter)));
    // The old name is put back before each search. None of the expected names is OLD, so the
    // search must rewrite the field whether or not it finds a line.
    rt.shell.NextLessonName = "OLD";
    EXPECT_EQ(input::FindChaTarget(rt, w, c.letter), c.target);
    EXPECT_EQ(rt.shell.NextLessonName, c.lesson);
    // A second search with the same letter must give the same answer, as looking up a target does
    // not use up its line.
    EXPECT_EQ(input::FindChaTarget(rt, w, c.letter).empty(), *c.target == 0);
  }
  rt.shell.NextLessonName = "OLD";
  // A search in window 0 finds nothing, yet it still replaces the old lesson name.
  EXPECT_EQ(input::FindChaTarget(rt, 0, 'A'), "");
  EXPECT_EQ(rt.shell.NextLessonName, "");
}

TEST(FindChaTargetTest, EmptyFirstFieldMatchesTheByteZero) {
  // Separators in a row are passed over, so only a field of blanks reads as empty.
  Rig rig;
  rig.LoadLesson(kSharedDefs, std::string(kSlots) +
                                  "#WIN=0,LINES,1\n"
                                  "(#CHA= ,ZERO\n"
                                  "(#CHA=A,FIRST\n"
                                  "#END\n");
  const std::int16_t w = IndexOf(rig.rt, "LINES");
  // The first field has no first letter, so it is compared as the byte 0, and a hot spot whose key
  // is 0 would match this line.
  EXPECT_EQ(input::FindChaTarget(rig.rt, w, 0), "ZERO");
  // The blank field does not match other letters, so the search goes past that line to the next.
  EXPECT_EQ(input::FindChaTarget(rig.rt, w, 'A'), "FIRST");
}

}  // namespace
}  // namespace slate::testing
