// The pointer: the keyboard cross cursor without a mouse, and the driver's pointer with one.
#include "gfx/pointer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gfx/surface.h"
#include "platform/files/exit.h"
#include "support/rig.h"

namespace slate::gfx {
namespace {

using testing::Rig;
using testing::ScreenPixel;

// Second byte of an arrow key, after a zero byte. The values are also the codes of the letters H,
// K, P and M, which is why a plain 'M' moves right in the table below.
constexpr std::uint8_t kUp = 0x48, kLeft = 0x4B, kDown = 0x50, kRight = 0x4D;

// A player without a mouse, as the shell leaves it after start-up.
struct NoMouseRig : Rig {
  // Two switches have to agree: the rig's second argument gives a platform without a mouse, and
  // `no_mouse` tells the pointer code to draw its own cross. Setting just one would leave the two
  // at odds.
  explicit NoMouseRig(std::string_view script = "") : Rig(script, true) { rt.gfx.no_mouse = true; }
  void Arrow(std::uint8_t scan) {
    plat.PushKey(0);
    plat.PushKey(scan);
  }
  // One keyboard-pointer step; returns buttons and sets x, y.
  int Step() {
    // Goes straight to KeyboardPointer, so keys pushed by hand are enough. MouseRead takes its
    // events from the script, and on an empty one it ends in ProgramExit, as a MouseRead test
    // below shows.
    const PointerRead r = KeyboardPointer(rt);
    x = r.x;
    y = r.y;
    return r.buttons;
  }
  // Starts at -1, a place the pointer can't reach, so a test that looks before any Step fails
  // instead of passing by luck.
  std::int16_t x = -1, y = -1;
};

// One pointer read into b, x and y, as the tests below look at them.
void Read(Runtime& rt, std::int16_t& b, std::int16_t& x, std::int16_t& y) {
  const PointerRead r = MouseRead(rt);
  b = r.buttons;
  x = r.x;
  y = r.y;
}

// The twelve pixels of the cross around (x, y).
std::vector<std::pair<int, int>> Cross(int x, int y) {
  std::vector<std::pair<int, int>> p;
  // Four arms of three pixels. The centre is left out because the cross doesn't touch it, so the
  // picture under the exact point stays visible.
  for (int d = 1; d <= 3; ++d) {
    p.push_back({x - d, y});
    p.push_back({x + d, y});
    p.push_back({x, y - d});
    p.push_back({x, y + d});
  }
  return p;
}

// A read draws the cross if it isn't drawn yet and otherwise leaves it. Drawing inverts pixels, so
// a second read that drew again would turn (151, 70) back to 0; the last check catches that.
TEST(KeyboardPointerTest, TheFirstReadDrawsTheCrossAtTheStartPosition) {
  NoMouseRig rig;
  EXPECT_EQ(rig.Step(), 0);
  EXPECT_EQ(rig.x, 150);
  EXPECT_EQ(rig.y, 70);
  EXPECT_TRUE(rig.rt.gfx.soft_cursor_drawn);
  for (auto [x, y] : Cross(150, 70)) EXPECT_EQ(ScreenPixel(rig, x, y), 3) << x << "," << y;
  EXPECT_EQ(ScreenPixel(rig, 150, 70), 0);
  EXPECT_EQ(ScreenPixel(rig, 154, 70), 0);
  EXPECT_EQ(rig.Step(), 0);  // a read without a key leaves the cross drawn
  EXPECT_EQ(ScreenPixel(rig, 151, 70), 3);
}

TEST(KeyboardPointerTest, ArrowsMoveFiveUnitsAndStopAtTheEdges) {
  struct Case {
    const char* what;
    std::int16_t start_x, start_y;
    std::uint8_t key;
    int presses;
    std::int16_t end_x, end_y;
  };
  // A step is five units and the result is held to 0..640 across and 0..200 down. From 637 one
  // press gives 642, held to 640; from 7 three presses up give 2, 0, 0. The limits themselves can
  // be reached, though 640 and 200 lie just off the 320 by 200 screen.
  const std::array<Case, 9> cases = {{
      {"right three times", 150, 70, kRight, 3, 165, 70},
      {"right to the edge", 637, 70, kRight, 1, 640, 70},
      {"right past the edge", 637, 70, kRight, 3, 640, 70},
      {"left to zero", 3, 70, kLeft, 2, 0, 70},
      {"up to zero", 150, 7, kUp, 3, 150, 0},
      {"down to 200", 150, 196, kDown, 2, 150, 200},
      {"down plain", 150, 70, kDown, 1, 150, 75},
      {"letter M is right", 150, 70, 'M', 1, 155, 70},
      {"letter H is up", 150, 70, 'H', 1, 150, 65},
  }};
  for (const Case& c : cases) {
    NoMouseRig rig;
    // Placing the pointer by hand works here because no cross is drawn yet. Once one is drawn, it
    // has to be erased at the old place before these fields change.
    rig.rt.gfx.pointer_x = c.start_x;
    rig.rt.gfx.pointer_y = c.start_y;
    for (int i = 0; i < c.presses; ++i) {
      if (c.key == 'M' || c.key == 'H') {
        rig.plat.PushKey(c.key);
      } else {
        rig.Arrow(c.key);
      }
      EXPECT_EQ(rig.Step(), 0) << c.what;
    }
    EXPECT_EQ(rig.x, c.end_x) << c.what;
    EXPECT_EQ(rig.y, c.end_y) << c.what;
    EXPECT_EQ(rig.rt.gfx.pointer_x, c.end_x) << c.what;
    EXPECT_EQ(rig.rt.gfx.pointer_y, c.end_y) << c.what;
  }
}

// The old and new crosses share the pixels at x 152 and 153. If the old one weren't erased,
// inverting those two again would leave them 0, so checking all twelve new pixels also tests the
// erasing. The two zero checks look at the old upright arm, which the new cross doesn't touch.
TEST(KeyboardPointerTest, TheCrossFollowsThePointer) {
  NoMouseRig rig;
  rig.Step();
  rig.Arrow(kRight);
  rig.Step();
  for (auto [x, y] : Cross(155, 70)) EXPECT_EQ(ScreenPixel(rig, x, y), 3) << x << "," << y;
  EXPECT_EQ(ScreenPixel(rig, 150, 69), 0);
  EXPECT_EQ(ScreenPixel(rig, 150, 71), 0);
}

TEST(KeyboardPointerTest, EnterIsTheButtonOnceAndDoesNotMove) {
  NoMouseRig rig;
  rig.plat.PushKey(13);
  EXPECT_EQ(rig.Step(), 1);
  EXPECT_EQ(rig.x, 150);
  EXPECT_EQ(rig.y, 70);
  EXPECT_EQ(rig.Step(), 0);
}

// The skip happens inside one step: both keys are pushed first, and a single Step discards C8h and
// goes on to the down arrow, 70 to 75. With nothing behind the skipped key the step must return,
// not wait for more.
TEST(KeyboardPointerTest, ScanCodesAbove127AreSkippedForTheNextKey) {
  NoMouseRig rig;
  rig.Arrow(0xC8);
  rig.Arrow(kDown);
  EXPECT_EQ(rig.Step(), 0);
  EXPECT_EQ(rig.y, 75);
  EXPECT_FALSE(rig.plat.KeyWaiting());
  rig.Arrow(0xC8);  // nothing follows: no move, no button
  EXPECT_EQ(rig.Step(), 0);
  EXPECT_EQ(rig.y, 75);
}

// An E0h without a zero byte before it is an ordinary key, so it must not swallow the key that
// follows. Each Step takes exactly one of these.
TEST(KeyboardPointerTest, OtherKeysAreEatenWithoutMoving) {
  NoMouseRig rig;
  for (std::uint8_t key : {std::uint8_t{27}, std::uint8_t{'x'}, std::uint8_t{0xE0}}) {
    rig.plat.PushKey(key);
    EXPECT_EQ(rig.Step(), 0);
    EXPECT_EQ(rig.x, 150);
    EXPECT_EQ(rig.y, 70);
  }
  EXPECT_FALSE(rig.plat.KeyWaiting());
}

// The cross is drawn by turning colour c into 3 - c, which undoes itself, so no copy of the
// background is needed. The level arm lies over colours 0, 1 and 3 and the upright arm over 0 and
// 2. At (149, 70), for example, 289 % 4 is 1, shown as 2 and then as 1 again.
TEST(SoftCursorTest, TogglingTwiceRestoresPixelsOfAllFourColours) {
  NoMouseRig rig;
  for (int y = 60; y < 80; ++y)
    for (int x = 140; x < 160; ++x) PutPixel(rig.rt, x, y, (x + 2 * y) % 4);
  ToggleSoftCursor(rig.rt);
  for (auto [x, y] : Cross(150, 70)) EXPECT_EQ(ScreenPixel(rig, x, y), 3 - (x + 2 * y) % 4);
  EXPECT_EQ(ScreenPixel(rig, 150, 70), (150 + 140) % 4);
  ToggleSoftCursor(rig.rt);
  for (int y = 60; y < 80; ++y)
    for (int x = 140; x < 160; ++x) ASSERT_EQ(ScreenPixel(rig, x, y), (x + 2 * y) % 4) << x << "," << y;
}

TEST(SoftCursorTest, ACrossAtTheEdgeIsClipped) {
  NoMouseRig rig;
  rig.rt.gfx.pointer_x = 640;  // keyboard units are not halved without a mouse
  rig.rt.gfx.pointer_y = 200;
  // The first toggle draws a cross lying wholly off the screen, and the second takes it away. The
  // pair must leave the drawn flag off, or the toggle at (0, 0) would erase instead of draw. There
  // just the right and lower arms are on the screen.
  ToggleSoftCursor(rig.rt);
  ToggleSoftCursor(rig.rt);
  rig.rt.gfx.pointer_x = 0;
  rig.rt.gfx.pointer_y = 0;
  ToggleSoftCursor(rig.rt);
  EXPECT_EQ(ScreenPixel(rig, 3, 0), 3);
  EXPECT_EQ(ScreenPixel(rig, 0, 3), 3);
}

// Hiding is a state and not a count: two hides are undone by one show. Since drawing is a toggle,
// both calls have to look at the drawn flag first, or a repeated show would erase the cross.
TEST(SoftCursorTest, HidingTwiceAndShowingOnceLeavesItDrawn) {
  NoMouseRig rig;
  MouseShow(rig.rt);
  EXPECT_TRUE(rig.rt.gfx.soft_cursor_drawn);
  MouseHide(rig.rt);
  MouseHide(rig.rt);
  EXPECT_FALSE(rig.rt.gfx.soft_cursor_drawn);
  EXPECT_EQ(ScreenPixel(rig, 151, 70), 0);
  ToggleSoftCursor(rig.rt);  // a hidden cursor is never drawn
  EXPECT_FALSE(rig.rt.gfx.soft_cursor_drawn);
  MouseShow(rig.rt);
  EXPECT_TRUE(rig.rt.gfx.soft_cursor_drawn);
  EXPECT_EQ(ScreenPixel(rig, 151, 70), 3);
  MouseShow(rig.rt);  // a second show does not erase it
  EXPECT_EQ(ScreenPixel(rig, 151, 70), 3);
}

// With a mouse, show and hide act on the driver's pointer, and the cross stays off until an arrow
// or Tab key brings it up. A repeated hide must also leave the pointer hidden.
TEST(SoftCursorTest, WithAMouseNothingIsDrawn) {
  Rig rig;
  ToggleSoftCursor(rig.rt);
  MouseShow(rig.rt);
  EXPECT_FALSE(rig.rt.gfx.soft_cursor_drawn);
  EXPECT_EQ(ScreenPixel(rig, 151, 70), 0);
  EXPECT_TRUE(rig.plat.PointerVisible());
  MouseHide(rig.rt);
  MouseHide(rig.rt);
  EXPECT_FALSE(rig.plat.PointerVisible());
  EXPECT_TRUE(rig.rt.gfx.pointer_hidden);
}

TEST(MouseResetTest, ReportsWhetherAMouseAnswers) {
  for (bool no_mouse : {false, true}) {
    Rig rig("", no_mouse);
    const MouseStatus reset = MouseReset(rig.rt);
    EXPECT_EQ(reset.status, no_mouse ? 0 : -1);
    EXPECT_EQ(reset.buttons, no_mouse ? 0 : 2);
  }
}

TEST(MouseReadTest, EveryReadStartsAtThePlatformAndItsEndPropagates) {
  Rig rig;
  std::int16_t b = 0, x = 0, y = 0;
  // The script is empty, so the platform ends the program by throwing, and MouseRead must let that
  // pass. The count of one shows that the platform was asked before any reading was made up.
  EXPECT_THROW(Read(rig.rt, b, x, y), platform::ProgramExit);
  EXPECT_EQ(rig.plat.PointerReads(), 1u);
}

TEST(MouseReadTest, TheMouseReportsHalvedUnitsAndKeepsThemAsThePointer) {
  Rig rig("move 100 50");
  std::int16_t b = -1, x = 0, y = 0;
  Read(rig.rt, b, x, y);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  // The driver counts 640 units across for 320 pixels. The pointer field keeps the driver's 200,
  // while the read returns 100; y has one unit per pixel and isn't halved.
  EXPECT_EQ(rig.rt.gfx.pointer_x, 200);
  EXPECT_EQ(rig.rt.gfx.pointer_y, 50);
}

TEST(MouseReadTest, AClickIsOneReadDownAndOneReadUp) {
  Rig rig("click 10 20\nmove 10 20");
  std::int16_t b = 0, x = 0, y = 0;
  Read(rig.rt, b, x, y);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  Read(rig.rt, b, x, y);
  EXPECT_EQ(b, 0);
}

TEST(MouseReadTest, WithAMouseAnArrowMovesTheDriversPointer) {
  Rig rig("move 100 50\nkey UP");
  std::int16_t b = -1, x = 0, y = 0;
  Read(rig.rt, b, x, y);
  Read(rig.rt, b, x, y);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 45);
  // The driver must be moved along with the pointer fields. If it stayed at y 50, its old place
  // would look like a mouse movement at a later read and undo the arrow.
  const platform::MouseState state = rig.plat.MouseReadState();
  EXPECT_EQ(state.x, 200);
  EXPECT_EQ(state.y, 45);
}

// A player with a mouse whose pointer is shown, waiting as the input loops wait.
struct MouseRig : Rig {
  // Shows the driver's pointer at once, so the tests can see it give way to the cross and come
  // back.
  explicit MouseRig(std::string_view script) : Rig(script) { MouseShow(rt); }
  PointerRead Read() { return MouseRead(rt); }
  // True when the twelve pixels of the cross around (x, y) are drawn on the black screen.
  bool CrossAt(int x, int y) {
    for (auto [cx, cy] : Cross(x, y)) {
      if (ScreenPixel(*this, cx, cy) != 3) return false;
    }
    return true;
  }
  // True when no pixel of the screen is drawn.
  bool Blank() {
    for (std::uint8_t byte : plat.DisplayMemory()) {
      if (byte != 0) return false;
    }
    return true;
  }
};

TEST(KeyCrossTest, WithAMouseTheFirstArrowShowsTheCrossWhereThePointerIsInsteadOfTheDriversPointer) {
  MouseRig rig("move 100 50\nkey UP\nkey LEFT");
  rig.Read();
  EXPECT_TRUE(rig.plat.PointerVisible());
  rig.Read();
  EXPECT_TRUE(rig.CrossAt(100, 45));
  EXPECT_FALSE(rig.plat.PointerVisible());
  const PointerRead left = rig.Read();
  // 200 - 5 is 195 units, and halving drops the remainder. The cross at 97 ends at x 100, so pixel
  // 101 belonged to the old cross alone.
  EXPECT_EQ(left.x, 97);  // five mouse units are two and a half pixels
  EXPECT_TRUE(rig.CrossAt(97, 45));
  EXPECT_EQ(ScreenPixel(rig, 101, 45), 0) << "the cross at the old place is erased";
}

TEST(KeyCrossTest, KeysThatDoNotMoveThePointerLeaveTheScreenAndTheDriversPointerAlone) {
  for (const char* key : {"key ENTER", "key ESC", "key Z"}) {
    MouseRig rig(std::string("move 100 50\n") + key);
    rig.Read();
    rig.Read();
    EXPECT_TRUE(rig.Blank()) << key;
    EXPECT_TRUE(rig.plat.PointerVisible()) << key;
    EXPECT_FALSE(rig.rt.gfx.key_cross) << key;
  }
}

TEST(KeyCrossTest, EnterPicksWhereTheCrossIs) {
  MouseRig rig("move 100 50\nkey DOWN\nkey ENTER");
  rig.Read();
  rig.Read();
  const PointerRead enter = rig.Read();
  EXPECT_EQ(enter.buttons, 1);
  EXPECT_EQ(enter.x, 100);
  EXPECT_EQ(enter.y, 55);
  EXPECT_TRUE(rig.CrossAt(100, 55));
}

TEST(KeyCrossTest, TheMouseMovingAgainTakesTheCrossAwayAndShowsItsPointer) {
  MouseRig rig("move 100 50\nkey RIGHT\nmove 30 30\nkey RIGHT");
  rig.Read();
  // 200 + 5 units halve to 102. The last arrow starts from the mouse's new place, 60 + 5, and so
  // lands on 32 and not near the old cross.
  rig.Read();
  EXPECT_TRUE(rig.CrossAt(102, 50));
  const PointerRead moved = rig.Read();
  EXPECT_EQ(moved.x, 30);
  EXPECT_TRUE(rig.Blank());
  EXPECT_TRUE(rig.plat.PointerVisible());
  EXPECT_FALSE(rig.rt.gfx.key_cross);
  rig.Read();  // the next arrow shows it again, from the mouse's place
  EXPECT_TRUE(rig.CrossAt(32, 30));
}

TEST(KeyCrossTest, DrawingHidesTheCrossAndShowingPutsItBackWithoutTheDriversPointer) {
  MouseRig rig("move 100 50\nkey UP");
  rig.Read();
  rig.Read();
  // The hide and show pair has to remember which of the two pointers was in use: after the keys
  // have taken over, showing must bring back the cross and leave the driver's pointer off.
  MouseHide(rig.rt);
  MouseHide(rig.rt);
  EXPECT_TRUE(rig.Blank());
  MouseShow(rig.rt);
  EXPECT_TRUE(rig.CrossAt(100, 45));
  EXPECT_FALSE(rig.plat.PointerVisible());
}

TEST(KeyCrossTest, AtTheRightEdgeTheDriversOwnLimitIsNotTakenForTheMouse) {
  // Pixel 319 is unit 638, and the first arrow takes the keys to 640. The third read is the one
  // that matters, since by then the driver's 639 differs from the keys' 640 although no mouse
  // moved.
  MouseRig rig("move 319 50\nkey RIGHT\nkey RIGHT");
  rig.Read();
  rig.Read();
  rig.Read();
  // The keys reach unit 640, the driver stops at 639: still the keys' pointer.
  EXPECT_TRUE(rig.rt.gfx.key_cross);
  EXPECT_FALSE(rig.plat.PointerVisible());
}

TEST(MouseReadTest, WithoutAMouseTheFirstReadDrawsTheCrossAndReportsNoButton) {
  // The first read returns before the Enter in the script is taken, so the cross is on the screen
  // before a key can pick anything.
  NoMouseRig rig("wait 10\nkey ENTER");
  std::int16_t b = -1, x = 0, y = 0;
  Read(rig.rt, b, x, y);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(x, 150);
  EXPECT_EQ(y, 70);
  for (auto [cx, cy] : Cross(150, 70)) EXPECT_EQ(ScreenPixel(rig, cx, cy), 3) << cx << "," << cy;
  EXPECT_EQ(ScreenPixel(rig, 150, 70), 0);
}

TEST(MouseReadTest, WithoutAMouseScriptedKeysDriveTheCross) {
  // One key is used per read. Three arrows give 150 + 15 = 165, returned without halving as there
  // is no mouse, and the button is down just for the read that took Enter.
  NoMouseRig rig("key RIGHT\nkey RIGHT\nkey RIGHT\nkey ENTER\nkey Z");
  std::int16_t b = -1, x = 0, y = 0;
  for (int i = 0; i < 3; ++i) Read(rig.rt, b, x, y);
  EXPECT_EQ(x, 165);
  EXPECT_EQ(y, 70);
  Read(rig.rt, b, x, y);
  EXPECT_EQ(b, 1);
  Read(rig.rt, b, x, y);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(x, 165);
  for (auto [cx, cy] : Cross(165, 70)) EXPECT_EQ(ScreenPixel(rig, cx, cy), 3);
}

// Three hot spots of a waited window, the second inside the first: Tab goes by their order.
seen::BoxList ThreeBoxes() {
  seen::BoxList boxes;
  // Tab puts the pointer on a box's centre, rounded down: (30, 20), (25, 16) and, from 200 and
  // 221, (210, 120).
  for (const defs::CornerBox& b : {defs::CornerBox{10, 10, 50, 30}, defs::CornerBox{20, 12, 30, 20},
                                   defs::CornerBox{200, 100, 221, 140}})
    boxes.push_back(b);
  return boxes;
}

TEST(TabKeyTest, TabAndShiftTabGoFromHotSpotToHotSpotOfTheWindowWaitedOn) {
  const struct {
    bool no_mouse;
    const char* name;
  } kinds[] = {{false, "with a mouse"}, {true, "without a mouse"}};
  for (const auto& kind : kinds) {
    Rig rig("key TAB\nkey TAB\nkey TAB\nkey TAB\nkey BACKTAB\nkey BACKTAB\nkey ENTER", kind.no_mouse);
    rig.rt.gfx.no_mouse = kind.no_mouse;
    // The wait lasts as long as this object lives, so it has to stay in scope over all the reads
    // below.
    const seen::WaitingOn waiting(rig.rt, 1, ThreeBoxes());
    // Four Tabs go round past the last box to the first, then two Shift+Tabs go back over the same
    // seam. The centre of the second box is also inside the first, so a search that took the first
    // box under the pointer would never get on to the third.
    const std::vector<std::array<int, 2>> stops = {{30, 20}, {25, 16}, {210, 120}, {30, 20}, {210, 120}, {25, 16}};
    std::int16_t b = -1, x = 0, y = 0;
    for (const auto& stop : stops) {
      Read(rig.rt, b, x, y);
      EXPECT_EQ(b, 0) << kind.name;
      EXPECT_EQ(x, stop[0]) << kind.name;
      EXPECT_EQ(y, stop[1]) << kind.name;
    }
    Read(rig.rt, b, x, y);  // Enter picks where Tab put the pointer
    EXPECT_EQ(b, 1) << kind.name;
    EXPECT_EQ(x, 25) << kind.name;
    if (!kind.no_mouse) {
      EXPECT_EQ(rig.plat.MouseReadState().x, 50) << "the driver's pointer follows";
    }
  }
}

TEST(KeyCrossTest, WithAMouseTabShowsTheCrossOnTheHotSpotItReaches) {
  MouseRig rig("key TAB");
  const seen::WaitingOn waiting(rig.rt, 1, ThreeBoxes());
  rig.Read();
  EXPECT_TRUE(rig.CrossAt(30, 20));
  EXPECT_FALSE(rig.plat.PointerVisible());
}

TEST(TabKeyTest, TabStartsAfterTheHotSpotUnderThePointerAndDoesNothingWithoutAWait) {
  Rig rig("move 205 110\nkey TAB\nkey BACKTAB\nkey F1");
  std::int16_t b = -1, x = 0, y = 0;
  {
    // The inner block ends the wait, so the Shift+Tab read after it finds no hot spots to go to.
    const seen::WaitingOn waiting(rig.rt, 1, ThreeBoxes());
    Read(rig.rt, b, x, y);  // the pointer on the third hot spot
    Read(rig.rt, b, x, y);
    EXPECT_EQ(x, 30);  // after the last, the first
    EXPECT_EQ(y, 20);
  }
  Read(rig.rt, b, x, y);  // no wait: Shift+Tab leaves the pointer where it is
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 20);
  Read(rig.rt, b, x, y);  // F1 is read and does nothing
  EXPECT_EQ(b, 0);
  EXPECT_EQ(x, 30);
  // Keys that do nothing must still be taken from the queue, or the same key would come back at
  // each later read.
  EXPECT_FALSE(rig.plat.KeyWaiting());
}

}  // namespace
}  // namespace slate::gfx
