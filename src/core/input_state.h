// State of the pick wait, hot-spot activation and show-and-pick.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/defs_state.h"

namespace slate::input {

inline constexpr std::uint8_t kLeadsAway = 250;
inline constexpr std::uint8_t kMissingWindow = 27;

struct InputState {
  // Toolbar buttons 1..3: corners fixed, Marked set by ToolbarCommand.
  std::array<defs::HotSpot, 4> Toolbar{};
  std::array<std::string, 4> ReminderNames;  // by button 1..3; index 0 unused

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
  std::int16_t EngineCode = 0;

  // Immediate "H" returns of ShowAndPick since the interpreter last ran a window.
  int immediate_h_returns = 0;
};

// The toolbar with its fixed corners.
void ResetToolbar(InputState& state);

}  // namespace slate::input
