// The page's events in the player's terms: canvas points at any scale, and which keys are keys.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/web/dom_input.h"

namespace slate::platform::web {
namespace {

struct PointCase {
  double x, y, w, h;
  std::optional<ScreenPoint> expected;
};

TEST(CanvasToScreenTest, MapsCanvasPointsToScreenPixelsAtAnyScale) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<PointCase> cases = {
      {0, 0, 960, 600, ScreenPoint{0, 0}},            // scale 3, the first pixel
      {2.9, 2.9, 960, 600, ScreenPoint{0, 0}},        // still inside it
      {3, 3, 960, 600, ScreenPoint{1, 1}},            // the next one
      {480, 300, 960, 600, ScreenPoint{160, 100}},    // the middle
      {959.99, 599.99, 960, 600, ScreenPoint{319, 199}},
      {250, 156.25, 500, 312.5, ScreenPoint{160, 100}},  // fit-the-page: not a whole scale
      {160, 100, 320, 200, ScreenPoint{160, 100}},    // scale 1
      {80, 50, 160, 100, ScreenPoint{160, 100}},      // smaller than the screen
      {960, 10, 960, 600, std::nullopt},              // right of the canvas
      {10, 600, 960, 600, std::nullopt},              // below it
      {-0.5, 10, 960, 600, std::nullopt},             // left of it
      {10, 10, 0, 600, std::nullopt},                 // a canvas with no size
      {nan, 10, 960, 600, std::nullopt},
      {10, 10, nan, 600, std::nullopt},
  };
  for (const PointCase& c : cases) {
    const auto got = CanvasToScreen(c.x, c.y, c.w, c.h);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.x << "," << c.y << " on " << c.w << "x" << c.h;
    if (got) {
      EXPECT_EQ(got->x, c.expected->x) << c.x << " on " << c.w;
      EXPECT_EQ(got->y, c.expected->y) << c.y << " on " << c.h;
    }
  }
}

struct KeyCase {
  std::string key;
  bool ctrl, alt, meta;
  std::vector<std::uint8_t> expected;  // empty: not the player's key
};

TEST(KeyEventTest, GivesThePlayersKeysTheCodesOfTheirScriptLines) {
  const std::vector<KeyCase> cases = {
      {"Enter", false, false, false, {13}},
      {"Escape", false, false, false, {27}},
      {"ArrowUp", false, false, false, {0, 0x48}},
      {"ArrowDown", false, false, false, {0, 0x50}},
      {"ArrowLeft", false, false, false, {0, 0x4B}},
      {"ArrowRight", false, false, false, {0, 0x4D}},
      {"a", false, false, false, {'a'}},
      {"M", false, false, false, {'M'}},
      {"#", false, false, false, {'#'}},   // not a comment here
      {"~", false, false, false, {'~'}},
      {" ", false, false, false, {32}},    // the typed path's blank
      {"Backspace", false, false, false, {8}},
      {"F1", false, false, false, {0, 0x3B}},  // the player's help
      {"F1", true, false, false, {}},
      {"Shift", false, false, false, {}},
      {"F5", false, false, false, {}},
      {"Tab", false, false, false, {}},
      {"\xD7\x90", false, false, false, {}},  // a Hebrew letter: not one character code
      {"r", true, false, false, {}},       // Ctrl+R reloads the page
      {"ArrowLeft", false, true, false, {}},  // Alt+Left goes back
      {"c", false, false, true, {}},
      {"", false, false, false, {}},
  };
  for (const KeyCase& c : cases) {
    const auto event = KeyEvent(c.key, c.ctrl, c.alt, c.meta);
    if (c.expected.empty()) {
      EXPECT_FALSE(event.has_value()) << "'" << c.key << "'";
      continue;
    }
    ASSERT_TRUE(event.has_value()) << "'" << c.key << "'";
    EXPECT_EQ(event->kind, ScriptEvent::Kind::kKey);
    EXPECT_EQ(std::vector<std::uint8_t>(event->Keys().begin(), event->Keys().end()), c.expected) << "'" << c.key << "'";
  }
}

// One touch event of a sequence and what it should do to the pointer.
struct TouchCase {
  const char* what;
  TouchPhase phase;
  std::vector<TouchPoint> touches;
  FingerAction action;
  std::size_t index;
};

void ExpectSteps(const std::vector<TouchCase>& cases) {
  Finger finger;
  for (const TouchCase& c : cases) {
    const FingerStep step = finger.Follow(c.phase, c.touches);
    EXPECT_EQ(step.action, c.action) << c.what;
    if (step.action != FingerAction::kNone) {
      EXPECT_EQ(step.index, c.index) << c.what;
    }
  }
}

TEST(FingerTest, OneFingerPressesMovesAndReleases) {
  ExpectSteps({
      {"lands", TouchPhase::kStart, {{7, true}}, FingerAction::kPress, 0},
      {"moves", TouchPhase::kMove, {{7, true}}, FingerAction::kMove, 0},
      {"leaves", TouchPhase::kEnd, {{7, true}}, FingerAction::kRelease, 0},
      {"lands again", TouchPhase::kStart, {{8, true}}, FingerAction::kPress, 0},
  });
}

TEST(FingerTest, ASecondFingerNeitherClicksNorMovesNorDrops) {
  ExpectSteps({
      {"the first lands", TouchPhase::kStart, {{1, true}}, FingerAction::kPress, 0},
      {"a second lands", TouchPhase::kStart, {{1, false}, {2, true}}, FingerAction::kNone, 0},
      {"the second moves", TouchPhase::kMove, {{1, false}, {2, true}}, FingerAction::kNone, 0},
      {"both move", TouchPhase::kMove, {{2, true}, {1, true}}, FingerAction::kMove, 1},
      {"the second leaves", TouchPhase::kEnd, {{1, false}, {2, true}}, FingerAction::kNone, 0},
      {"the first leaves", TouchPhase::kEnd, {{1, true}}, FingerAction::kRelease, 0},
  });
}

TEST(FingerTest, TwoFingersLandingAtOnceMakeOnePress) {
  ExpectSteps({
      {"both land", TouchPhase::kStart, {{4, true}, {5, true}}, FingerAction::kPress, 0},
      {"the other leaves", TouchPhase::kEnd, {{4, false}, {5, true}}, FingerAction::kNone, 0},
      {"the pointer's leaves", TouchPhase::kEnd, {{4, true}}, FingerAction::kRelease, 0},
  });
}

TEST(FingerTest, AFingerTheBrowserTakesOrLosesFreesThePointer) {
  ExpectSteps({
      {"lands", TouchPhase::kStart, {{1, true}}, FingerAction::kPress, 0},
      {"cancelled", TouchPhase::kCancel, {{1, true}}, FingerAction::kLift, 0},
      {"the next lands", TouchPhase::kStart, {{2, true}}, FingerAction::kPress, 0},
      // Its end never comes: the finger after it is no longer held off.
      {"another lands", TouchPhase::kStart, {{3, true}}, FingerAction::kPress, 0},
      {"and leaves", TouchPhase::kEnd, {{3, true}}, FingerAction::kRelease, 0},
  });
}

}  // namespace
}  // namespace slate::platform::web
