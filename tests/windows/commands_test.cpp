// Window body commands.
#include "windows/commands.h"

#include <gtest/gtest.h>

#include "gfx/shapes.h"
#include "support/window_fixtures.h"

namespace slate::windows {
namespace {

using testing::CountPixels;
using testing::Rig;
using testing::RunByName;
using testing::ScreenPixel;

// The bar takes the slot's top rows, so plain text that would otherwise start at Y1 + 4 starts at
// Y1 + 11, on row 41 for Y1 = 30.
TEST(BarCommandTest, DrawsTheBarAtTheTopAndMovesTheTextBelowIt) {
  Rig rig;
  rig.LoadLesson(
      "#FRA=1,10,30,300,90,1,0\n"
      "#WIN=0,BARRED,1\n(#BAR=2,3,1,MY TITLE,REST\n(#TEX=3\n(ONE\n(\n(THREE\n#END\n",
      "");
  testing::UseFixtureFont(rig);
  RunByName(rig, "BARRED");
  // The bar: filled (12,31)-(298,36) in 2, outlined (11,30)-(299,37) in 3.
  EXPECT_EQ(ScreenPixel(rig, 100, 34), 2);
  EXPECT_EQ(ScreenPixel(rig, 11, 30), 3);
  EXPECT_EQ(ScreenPixel(rig, 299, 37), 3);
  EXPECT_EQ(ScreenPixel(rig, 10, 30), 1);
  EXPECT_EQ(ScreenPixel(rig, 100, 38), 1);
  // The title starts at (X1 + X2 + 4) / 2 = 157, row Y1 + 2, in colour 0, cut before its ",".
  EXPECT_EQ(ScreenPixel(rig, 157, 32), 0);
  EXPECT_EQ(ScreenPixel(rig, 156, 32), 2);
  // Letters stand 6 pixels apart. From 157 the third character starts at 157 + 2 * 6 = 169 and the
  // eighth at 157 + 7 * 6 = 199, so a ninth would start at 205.
  EXPECT_EQ(ScreenPixel(rig, 169, 32), 2);  // the blank inside the title
  EXPECT_EQ(ScreenPixel(rig, 199, 32), 0);  // its eighth letter
  EXPECT_EQ(ScreenPixel(rig, 205, 32), 2);  // nothing after the ","
  // Plain lines at offsets 11, 18 (empty) and 25.
  EXPECT_EQ(ScreenPixel(rig, 12, 41), 3);
  EXPECT_EQ(ScreenPixel(rig, 12, 40), 1);
  // An empty line draws nothing on row 30 + 18 = 48 but still uses up its 7 rows, which puts THREE
  // on row 55.
  EXPECT_EQ(ScreenPixel(rig, 12, 48), 1);
  EXPECT_EQ(ScreenPixel(rig, 12, 55), 3);
}

// The slot is only 0 to 10 wide, so the title starts at (0 + 10 + 4) / 2 = 7 and runs far past it.
// What cuts the 45 letters is their count, not the slot's width.
TEST(BarCommandTest, KeepsAtMostFortyCharactersOfTheTitle) {
  Rig rig;
  rig.LoadLesson(
      "#FRA=1,0,100,10,120,1,0\n#WIN=0,LONG,1\n(#BAR=2,3,1," + std::string(45, 'X') + "\n#END\n",
      "");
  testing::UseFixtureFont(rig);
  // Painting has to come before the run: it leaves 3 where the narrow slot does not reach, so that
  // a letter in colour 0 shows up there.
  testing::PaintScreen(rig, 3);
  RunByName(rig, "LONG");
  // The title starts at x 7; letter 40 starts at 7 + 39 * 6 = 241.
  EXPECT_EQ(ScreenPixel(rig, 241, 102), 0);
  // A forty-first letter would start at 7 + 40 * 6 = 247.
  EXPECT_EQ(ScreenPixel(rig, 247, 102), 3);
}

TEST(TextLayoutTest, GivesTheColumnsOfTheTutorialsSlotsAsTheManualDoes) {
  struct Case {
    std::int16_t x1, x2;
    int line_columns, title_columns;
  };
  // For 6..313 a line starts at X1 + 2 = 8, and 51 letters end their paint at 8 + 51 * 6 - 2 =
  // 312, just inside the outline. The title starts at (6 + 313 + 4) / 2 = 161; 25 letters end at
  // 309, short of the bar's outline at 312, and a 26th would reach 315. A slot too narrow for one
  // letter gives 0, not a negative count.
  for (const Case& c : {Case{6, 313, 51, 25}, Case{0, 319, 53, 26}, Case{60, 260, 33, 16}, Case{136, 313, 29, 14},
                        Case{10, 12, 0, 0}}) {
    defs::FrameSlot slot;
    slot.X1 = c.x1;
    slot.X2 = c.x2;
    EXPECT_EQ(LineColumns(slot), c.line_columns) << c.x1 << ".." << c.x2;
    EXPECT_EQ(TitleColumns(slot), c.title_columns) << c.x1 << ".." << c.x2;
  }
}

TEST(TextLayoutTest, TheColumnsThatFitStayInsideTheOutlineAndTheBarAndOneMoreCrossesThem) {
  // Block letters in colour 3 on a slot filled 1 and outlined 2; the title in colour 0 on a bar
  // filled 2 and outlined 3. Both slots end at x 313, the outline; the bar's outline is at 312,
  // its fill ends at 311.
  for (const std::int16_t x1 : {6, 60}) {
    defs::FrameSlot slot;
    slot.X1 = x1;
    slot.X2 = 313;
    // Each slot is drawn with exactly the columns reported and then with one more, so a count that
    // is too high fails the first round and one that is too low fails the second.
    for (const int extra : {0, 1}) {
      SCOPED_TRACE(std::to_string(x1) + (extra ? ", one more" : ""));
      const std::string line(static_cast<std::size_t>(LineColumns(slot) + extra), 'A');
      const std::string title(static_cast<std::size_t>(TitleColumns(slot) + extra), 'A');
      Rig rig;
      rig.LoadLesson("#FRA=1," + std::to_string(x1) + ",40,313,100,1,2\n#FRA=2," + std::to_string(x1) +
                         ",120,313,180,1,2\n#WIN=0,LINE,1\n(#TEX=3\n(" + line + "\n#END\n#WIN=0,TITLE,2\n(#BAR=2,3,1," +
                         title + "\n#END\n",
                     "");
      // Solid glyphs are needed because the checks look at a letter's outermost columns, which
      // another shape might leave unpainted.
      testing::UseFixtureFont(rig, testing::Glyph::kBlock);
      RunByName(rig, "LINE");
      RunByName(rig, "TITLE");
      // The line's row: its last letter ends at the outline, which it leaves alone; one more
      // letter lies beyond it.
      EXPECT_EQ(ScreenPixel(rig, 312, 44), 3);
      EXPECT_EQ(ScreenPixel(rig, 313, 44), 2);
      // The extra letter starts at 314 for both slots (8 + 51 * 6 and 62 + 42 * 6). The blank
      // column that ends the letter before it falls on 313, so the outline keeps its colour in
      // both rounds.
      EXPECT_EQ(ScreenPixel(rig, 314, 44), extra ? 3 : 0);
      // With x1 = 6 the extra title letter covers 311 to 315; with x1 = 60 the title starts at 188
      // and its 21st letter covers 308 to 312. Column 312 is hit either way.
      EXPECT_EQ(ScreenPixel(rig, 312, 122), extra ? 0 : 3);  // the title's row, at the bar's outline
    }
  }
}

// A missing selector acts like 0, while one that is not known, such as 7, leaves both steps as
// they were.
TEST(TexCommandTest, SetsColourAndLineStepBySelector) {
  struct Case {
    const char* line;
    int line_step;
    int column_step;
  };
  const Case cases[] = {
      {"(#TEX=1,0,0", 6, 3},  {"(#TEX=1,0,1", 6, 3}, {"(#TEX=1,0,2", 9, 5},
      {"(#TEX=1,0,3", 11, 9}, {"(#TEX=1,0,7", 9, 9}, {"(#TEX=1", 6, 3},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.LoadLesson("#FRA=1,0,0,50,50,1,0\n#WIN=0,T,1\n" + std::string(c.line) + "\n#END\n", "");
    // Set after the lesson is loaded and before the window runs, so that selector 7 has a value of
    // its own to keep.
    rig.rt.win.LineStep = 9;
    rig.rt.win.ColumnStep = 9;
    RunByName(rig, "T");
    EXPECT_EQ(rig.rt.win.LineStep, c.line_step) << c.line;
    EXPECT_EQ(rig.rt.win.ColumnStep, c.column_step) << c.line;
  }
}

// The steps live in the runtime's window state, not in the window, so they carry over until
// another known selector replaces them. Rows advance by LineStep + 1: 12 after selector 3, 7 after
// selector 1.
TEST(TexCommandTest, SelectorThreeSpacesLinesByTwelveInLaterWindowsToo) {
  Rig rig;
  rig.LoadLesson(
      "#FRA=1,0,0,100,60,1,0\n#FRA=2,0,100,100,160,1,0\n#FRA=3,150,100,250,160,1,0\n"
      "#WIN=0,WIDE,1\n(#TEX=3,0,3\n#END\n"
      "#WIN=0,LATER,2\n(#TEX=3,0,9\n(A\n(B\n#END\n"
      "#WIN=0,BACK,3\n(#TEX=2,0,1\n(A\n(B\n#END\n",
      "");
  testing::UseFixtureFont(rig);
  RunByName(rig, "WIDE");
  RunByName(rig, "LATER");
  // LATER's selector 9 is unknown, so WIDE's step still holds: A is on row 100 + 4 = 104 and B on
  // 116, with nothing on 111, where a step of 7 would put it.
  EXPECT_EQ(ScreenPixel(rig, 2, 104), 3);
  EXPECT_EQ(ScreenPixel(rig, 2, 111), 1);
  EXPECT_EQ(ScreenPixel(rig, 2, 116), 3);
  RunByName(rig, "BACK");
  // Selector 1 brings the 7-row step back, so B moves up to row 111.
  EXPECT_EQ(ScreenPixel(rig, 152, 104), 2);
  EXPECT_EQ(ScreenPixel(rig, 152, 111), 2);
  EXPECT_EQ(ScreenPixel(rig, 152, 116), 1);
}

// PIC compares its file name with ScreenImageName, not with the pixels. Of the three SHOW runs
// only the first and the last decode, because WIPE empties the name in between.
TEST(PicCommandTest, ShowsAPictureOnlyWhenItIsNotTheOneOnScreen) {
  Rig rig;
  rig.LoadLesson(
      "#FRA=1,0,0,50,50,1,0\n"
      "#WIN=0,SHOW,1,1\n(#PIC=0,0,BACK.SCR,0\n#END\n"
      "#WIN=0,WIPE,1,1\n(#PIC\n#END\n",
      "");
  testing::WriteSolidPicture(rig, "BACK.SCR", 2);
  RunByName(rig, "SHOW");
  EXPECT_EQ(ScreenPixel(rig, 5, 5), 2);
  EXPECT_EQ(ScreenPixel(rig, 300, 190), 2);
  EXPECT_EQ(rig.rt.win.ScreenImageName, "BACK.SCR");

  testing::PaintScreen(rig, 1);
  // A window its slot already shows is skipped whole. Clearing the mark makes the body run again,
  // so that PIC itself decides whether to decode.
  rig.rt.defs.slots[1].ShownWindow = 0;
  RunByName(rig, "SHOW");
  EXPECT_EQ(ScreenPixel(rig, 300, 190), 1);  // the same picture is not decoded again

  rig.rt.defs.slots[1].ShownWindow = 0;
  RunByName(rig, "WIPE");
  // A PIC line without a name clears the whole screen to colour 0, far beyond the 50 by 50 slot.
  EXPECT_EQ(CountPixels(rig, 0, 0, 319, 199, 0), 320 * 200);
  EXPECT_EQ(rig.rt.win.ScreenImageName, "");

  rig.rt.defs.slots[1].ShownWindow = 0;
  RunByName(rig, "SHOW");
  EXPECT_EQ(ScreenPixel(rig, 300, 190), 2);
  EXPECT_EQ(rig.TraceLines("picture").size(), 2u);
}

// A missing file rings the bell once and leaves every pixel alone, yet the name is still recorded.
// The window is flat, so no box of its own disturbs the count.
TEST(PicCommandTest, KeepsTheNameOfAPictureThatCannotBeShown) {
  Rig rig;
  rig.LoadLesson("#FRA=1,0,0,50,50,1,0\n#WIN=0,SHOW,1,1\n(#PIC=0,0,NONE.SCR\n#END\n", "");
  testing::PaintScreen(rig, 3);
  RunByName(rig, "SHOW");
  EXPECT_EQ(rig.rt.win.ScreenImageName, "NONE.SCR");
  EXPECT_EQ(rig.TraceLines("bell").size(), 1u);
  EXPECT_EQ(CountPixels(rig, 0, 0, 319, 199, 3), 320 * 200);
}

TEST(PicCommandTest, DecodesThePictureAgainAfterALibraryWasLoaded) {
  Rig rig;
  rig.course.Write("LIB1.LIB", gfx::BuildShapeLibrary({gfx::MakeSolidImage(4, 4, 1)}));
  testing::WriteSolidPicture(rig, "BACK.SCR", 2);
  rig.LoadLesson(
      "#FRA=1,0,0,50,50,1,0\n"
      "#WIN=0,P,1,11\n(#PIC=0,0,BACK.SCR\n(#SPR=0,0,0,0,LIB1.LIB,1,1\n(#PIC=0,0,BACK.SCR\n"
      "(#SPR=0,0,0,0,LIB1.LIB,1,1\n(#PIC=0,0,BACK.SCR\n#END\n",
      "");
  RunByName(rig, "P");
  // The first PIC decodes. Loading LIB1 empties ScreenImageName, so the second decodes too; the
  // second SPR loads nothing, the name stays, and the third PIC is skipped.
  EXPECT_EQ(rig.TraceLines("picture").size(), 2u);  // the second SPR finds LIB1 already loaded
}

// Gives each library and image a colour of its own, so one pixel tells where a drawn image came
// from. The one Rig lasts through a test, so shape lists, names and drawn pixels carry over from
// one RunLine call to the next.
class SprCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int colour = 1; colour <= 3; ++colour) {
      rig.course.Write("LIB" + std::to_string(colour) + ".LIB",
                       gfx::BuildShapeLibrary(
                           {gfx::MakeSolidImage(4, 4, colour), gfx::MakeSolidImage(2, 2, colour)}));
    }
    rig.course.Write("QKSHAPE.LIB", gfx::BuildShapeLibrary({gfx::MakeSolidImage(3, 3, 1),
                                                            gfx::MakeSolidImage(3, 3, 2),
                                                            gfx::MakeSolidImage(3, 3, 3)}));
    // This library goes into list 3, which SPR lines reach by the name MAIN. Lists 1 and 2 start
    // empty for the libraries that the lines load.
    gfx::LoadShapeLibrary(rig.rt, "QKSHAPE.LIB", 3);
  }
  // Runs one SPR line in a flat window of slot 1, whose corner is (100, 100).
  void RunLine(const std::string& line) {
    // Kind 1 draws no box, so images put by earlier calls stay on the screen.
    rig.LoadLesson("#FRA=1,100,100,200,160,0,0\n#WIN=0,S,1,1\n(" + line + "\n#END\n", "");
    rig.rt.defs.slots[1].ShownWindow = 0;  // the reloaded window takes the same index
    RunByName(rig, "S");
  }
  Rig rig;
};

TEST_F(SprCommandTest, LoadsIntoListOneThenReplacesListTwo) {
  rig.rt.win.ScreenImageName = "BACK.SCR";
  RunLine("#SPR=10,20,0,0,LIB1.LIB,1,0");
  EXPECT_EQ(rig.rt.win.ShapeListName1, "LIB1.LIB");
  EXPECT_EQ(rig.rt.win.ScreenImageName, "");  // the next PIC decodes its picture again
  // Coordinates count from the slot's corner: 100 + 10 and 100 + 20. The 4 by 4 image covers
  // 110..113 by 120..123, so (114, 124) is the first pixel off its lower right corner.
  EXPECT_EQ(ScreenPixel(rig, 110, 120), 1);
  EXPECT_EQ(ScreenPixel(rig, 113, 123), 1);
  EXPECT_EQ(ScreenPixel(rig, 114, 124), 0);

  RunLine("#SPR=30,20,0,0,LIB2.LIB,1,0");
  EXPECT_EQ(rig.rt.win.ShapeListName2, "LIB2.LIB");
  EXPECT_EQ(ScreenPixel(rig, 130, 120), 2);

  // With both lists taken, a new library replaces list 2 and list 1 stays.
  RunLine("#SPR=50,20,0,0,LIB3.LIB,2,0");
  EXPECT_EQ(rig.rt.win.ShapeListName1, "LIB1.LIB");
  EXPECT_EQ(rig.rt.win.ShapeListName2, "LIB3.LIB");
  EXPECT_EQ(ScreenPixel(rig, 150, 120), 3);
  EXPECT_EQ(ScreenPixel(rig, 152, 122), 0);  // image 2 is 2 by 2

  // A library already held is not loaded again.
  rig.rt.win.ScreenImageName = "BACK.SCR";
  RunLine("#SPR=70,20,0,0,LIB1.LIB,1,0");
  EXPECT_EQ(ScreenPixel(rig, 170, 120), 1);
  // A load would have emptied this name, as the first line did; that it survives shows LIB1 was
  // found in list 1.
  EXPECT_EQ(rig.rt.win.ScreenImageName, "BACK.SCR");
  EXPECT_EQ(rig.rt.win.ShapeListName2, "LIB3.LIB");
}

TEST_F(SprCommandTest, PutsImagesOfTheMainLibraryAndHonoursTheHideFlag) {
  RunLine("#SPR=5,6,0,0,MAIN,3,0");
  EXPECT_EQ(ScreenPixel(rig, 105, 106), 3);
  EXPECT_EQ(rig.rt.win.ShapeListName1, "");

  // The last number hides the image, but its library is loaded into list 1 all the same.
  RunLine("#SPR=40,40,0,0,LIB2.LIB,1,1");
  EXPECT_EQ(rig.rt.win.ShapeListName1, "LIB2.LIB");
  EXPECT_EQ(ScreenPixel(rig, 140, 140), 0);

  RunLine("#SPR=40,40,0,0,MAIN,4,0");  // no image 4
  RunLine("#SPR=40,40,0,0,,1,0");      // no library
  EXPECT_EQ(ScreenPixel(rig, 140, 140), 0);
}

// A and B are not numbers and count as 0, which is the slot's own corner.
TEST_F(SprCommandTest, PlacesImagesAtTheSlotCornerWithoutCoordinates) {
  RunLine("#SPR=A,B,0,0,MAIN,2,0");
  EXPECT_EQ(ScreenPixel(rig, 100, 100), 2);
}

TEST(PalCommandTest, SetsOnlyPaletteEntriesZeroToFifteen) {
  struct Case {
    const char* line;
    int background;
  };
  // Entry 0 is the background, and colours count by their low four bits: 17 gives 1.
  const Case cases[] = {
      {"(#PAL=0,1", 1}, {"(#PAL=0,17", 1}, {"(#PAL=16,4", 0}, {"(#PAL", 0}, {"(#PAL=-1,4", 0}};
  for (const Case& c : cases) {
    Rig rig;
    rig.LoadLesson("#FRA=1,0,0,50,50,1,0\n#WIN=0,P,1,1\n" + std::string(c.line) + "\n#END\n", "");
    RunByName(rig, "P");
    EXPECT_EQ(rig.plat.BackgroundColour(), c.background) << c.line;
  }
}

TEST(PalCommandTest, LeavesEveryEntryAloneForIndicesOutsideTheTable) {
  for (const char* line : {"(#PAL=16,4", "(#PAL", "(#PAL=100,2", "(#PAL=X,3", "(#PAL=-1,4"}) {
    SCOPED_TRACE(line);
    Rig rig;
    rig.LoadLesson("#FRA=1,0,0,50,50,1,0\n#WIN=0,P,1,1\n" + std::string(line) + "\n#END\n", "");
    // Entry 0 holds 9 and no entry holds 0, so a missing or unreadable index wrongly taken as
    // entry 0 would change the table.
    const std::array<int, 16> before = {9, 3, 5, 7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    gfx::SetAllPalette(rig.rt, before);
    RunByName(rig, "P");
    EXPECT_EQ(rig.rt.gfx.palette, before);
    EXPECT_EQ(rig.plat.BackgroundColour(), 9);
  }
  Rig rig;  // index 15 is the last one taken
  rig.LoadLesson("#FRA=1,0,0,50,50,1,0\n#WIN=0,P,1,1\n(#PAL=15,6\n#END\n", "");
  RunByName(rig, "P");
  EXPECT_EQ(rig.rt.gfx.palette[15], 6);
}

// Only pixels that match the colour at the box's first corner change, so the 2 at (15, 15) stays.
// The box includes its far edge, and the slot at (200, 150) does not shift it.
TEST(PaiCommandTest, RecoloursPixelsOfTheCornerColourInScreenCoordinates) {
  Rig rig;
  rig.LoadLesson(
      "#FRA=1,200,150,250,190,0,0\n"
      "#WIN=0,P,1,1\n(#PAI=10,10,30,30,3\n#END\n"
      "#WIN=0,Q,1,11\n(#PAI=A,B,5,5,2\n#END\n",
      "");
  gfx::FillBox(rig.rt, 10, 10, 40, 40, 1);
  gfx::PutPixel(rig.rt, 15, 15, 2);
  RunByName(rig, "P");
  EXPECT_EQ(ScreenPixel(rig, 10, 10), 3);
  EXPECT_EQ(ScreenPixel(rig, 30, 30), 3);
  EXPECT_EQ(ScreenPixel(rig, 15, 15), 2);
  EXPECT_EQ(ScreenPixel(rig, 31, 30), 1);
  EXPECT_EQ(ScreenPixel(rig, 9, 9), 0);

  RunByName(rig, "Q");  // missing coordinates count as 0: the corner colour is that of (0, 0)
  // 0 to 5 inclusive is 6 columns by 6 rows, 36 pixels.
  EXPECT_EQ(CountPixels(rig, 0, 0, 5, 5, 2), 36);
  EXPECT_EQ(ScreenPixel(rig, 10, 10), 3);
}

TEST(CleCommandTest, RepaintsAnotherSlotWithoutForgettingItsWindow) {
  Rig rig;
  rig.LoadLesson(
      "#FRA=1,0,0,50,50,1,0\n#FRA=2,100,100,150,150,0,2\n"
      "#WIN=0,C,1,1\n(#CLE=2\n(#CLE\n(#CLE=16\n#END\n",
      "");
  testing::PaintScreen(rig, 3);
  // Slot 2 has fill 0, so its box takes the colour found 3 pixels inside its corner, here 1 on a
  // screen of 3.
  gfx::PutPixel(rig.rt, 103, 103, 1);
  rig.rt.defs.slots[2].ShownWindow = 9;
  RunByName(rig, "C");
  EXPECT_EQ(ScreenPixel(rig, 120, 120), 1);
  EXPECT_EQ(ScreenPixel(rig, 100, 100), 2);
  EXPECT_EQ(ScreenPixel(rig, 150, 150), 2);
  EXPECT_EQ(ScreenPixel(rig, 151, 150), 3);
  EXPECT_EQ(rig.rt.defs.slots[2].ShownWindow, 9);
}

TEST(CleCommandTest, ANumberOutsideTheSlotsChangesNothing) {
  for (const char* line : {"(#CLE", "(#CLE=", "(#CLE=0", "(#CLE=16", "(#CLE=X", "(#CLE=-1"}) {
    SCOPED_TRACE(line);
    Rig rig;
    // Every slot would repaint in colour 1 or 2, over a screen of 3.
    std::string frames;
    // Slot s spans 20s to 20s + 10, up to 300..310 for slot 15. All lie on the screen without
    // overlapping, so repainting any one of them would lower the count of 3s.
    for (int s = 1; s <= 15; ++s)
      frames += "#FRA=" + std::to_string(s) + "," + std::to_string(s * 20) + ",10," +
                std::to_string(s * 20 + 10) + ",40," + std::to_string(1 + s % 2) + ",2\n";
    // Kind 11 is an overlay and draws no box, so the window itself leaves the screen untouched.
    rig.LoadLesson(frames + "#WIN=0,C,1,11\n" + std::string(line) + "\n#END\n", "");
    testing::PaintScreen(rig, 3);
    RunByName(rig, "C");
    EXPECT_EQ(CountPixels(rig, 0, 0, 319, 199, 3), 320 * 200);
  }
}

TEST(ChaCommandTest, TakesTheNextLessonNameAfterTheMarker) {
  struct Case {
    const char* line;
    const char* next;
  };
  // The name is cut to ten characters, and a first number other than 0 leaves the old name in
  // place.
  const Case cases[] = {{"(#CHA=0,@ABCDEFGHIJKL", "ABCDEFGHIJ"},
                        {"(#CHA=0,@L2", "L2"},
                        {"(#CHA=1,@L2", "KEEP"},
                        {"(#CHA", "KEEP"}};
  for (const Case& c : cases) {
    Rig rig;
    rig.LoadLesson("#FRA=1,0,0,50,50,1,0\n#WIN=0,C,1,1\n" + std::string(c.line) + "\n#END\n", "");
    rig.rt.shell.NextLessonName = "KEEP";
    RunByName(rig, "C");
    EXPECT_EQ(rig.rt.shell.NextLessonName, c.next) << c.line;
  }
}

TEST(ShoCommandTest, RunsTheNamedWindowCompletelyBeforeTheNextLine) {
  Rig rig;
  rig.LoadLesson(
      "#FRA=1,0,0,100,50,1,0\n#FRA=2,0,100,100,150,1,0\n"
      "#WIN=0,OUTER,1\n(#SHO=INNER\n(#TEX=3\n(AFTER\n#END\n"
      "#WIN=0,INNER,2\n(#TEX=2\n(IN\n#END\n",
      "");
  testing::UseFixtureFont(rig);
  RunByName(rig, "OUTER");
  EXPECT_EQ(rig.TraceLines("window"), (std::vector<std::string>{"window OUTER", "window INNER"}));
  // INNER's text is on row 100 + 4 in slot 2, and AFTER still lands on OUTER's first row, 0 + 4.
  EXPECT_EQ(ScreenPixel(rig, 2, 104), 2);
  EXPECT_EQ(ScreenPixel(rig, 2, 4), 3);  // the outer window's text offset is its own
}

}  // namespace
}  // namespace slate::windows
