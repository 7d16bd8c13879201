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
      {" ", false, false, false, {}},      // the blank is no key of the lessons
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

}  // namespace
}  // namespace slate::platform::web
