// State of the pick wait, hot-spot activation and show-and-pick.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/defs_state.h"

namespace slate::input {

// Keys that are no hot spot's: a pick that led to another window, and a window that does not exist.
inline constexpr std::uint8_t kLeadsAway = 250;
inline constexpr std::uint8_t kMissingWindow = 27;

// The toolbar of the main background: three buttons, each with its reminder.
enum ToolbarButton : std::uint8_t { kExitButton = 1, kMenuButton = 2, kCheckButton = 3 };
inline constexpr std::uint8_t kToolbarButtons = 3;

// The engine in charge (EngineCode): the toolbar and the presentation ask it. The exercise
// engines' codes lie below kPathPresentation, from which on an engine owns the whole screen.
enum Engine : std::int16_t {
  kNoEngine = 0,
  kNumberedEngine = 3,
  kDataEngine = 6,
  kMatchEngine = 7,
  kMatchPickEngine = 8,      // inside one pick of the matching exercise
  kLastExerciseEngine = kMatchPickEngine,
  kPathPresentation = 10,    // a presentation of the lesson path: it owns the whole screen
};
static_assert(kLastExerciseEngine < kPathPresentation, "an exercise engine's code lies below the whole-screen engines");

// Whether the toolbar of the main background answers while `engine` is in charge: under the
// exercise engines it does, under an engine that owns the whole screen it is inert.
inline constexpr bool ToolbarAnswers(std::int16_t engine) { return engine < kPathPresentation; }

struct InputState {
  // Toolbar buttons 1..3: corners fixed, Marked set by ToolbarCommand.
  std::array<defs::HotSpot, kToolbarButtons + 1> Toolbar{};
  std::array<std::string, kToolbarButtons + 1> ReminderNames;  // by button 1..3; index 0 unused

  std::int16_t DragWindow = 0;
  std::uint8_t DragHotSpot = 0;
  std::int16_t DragAreaWindow = 0;

  std::int16_t PickedWindow = 0;
  bool PickedElsewhere = false;
  bool ToolbarPicked = false;

  std::int16_t CurrentWindow = 0;
  bool InPresentation = false;
  bool MenuRunning = false;
  std::uint8_t ReviewRequest = 0;
  std::int16_t EngineCode = kNoEngine;

  // Immediate "H" returns of ShowAndPick since the interpreter last ran a window.
  int immediate_h_returns = 0;
};

// Puts the toolbar's buttons at their fixed corners, unmarked, with the keys "1" to "3".
void ResetToolbar(InputState& state);

}  // namespace slate::input
