// State of the window runtime shared by all windows.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine/platform.h"

namespace slate::windows {

// Nested interpreter calls (SHO lines, IFI jumps) stop at this depth so that a window
// that runs itself cannot exhaust the stack.
inline constexpr int kMaxNesting = 64;
// Nested calls made since the outermost one began or the learner was last asked: an overlay
// that shows itself (or a chain of overlays) twice per run would otherwise fan out without
// end below the nesting bound, and the player would hang without reading the pointer.
inline constexpr int kMaxRunsWithoutInput = 256;

// The text grid of plain lines: the screen's width and height (less one pixel) in 80 columns and
// 30 lines, or the wider columns (60) and taller lines (18) that a TEX line picks.
inline constexpr int kStandardColumnStep = (platform::kScreenWidth - 1) / 80;
inline constexpr int kStandardLineStep = (platform::kScreenHeight - 1) / 30;
inline constexpr int kWideColumnStep = (platform::kScreenWidth - 1) / 60;
inline constexpr int kTallLineStep = (platform::kScreenHeight - 1) / 18;

struct WindowsState {
  std::uint8_t ChosenKey = 0;
  std::uint8_t ChosenHotSpot = 0;
  int LineStep = kStandardLineStep;
  int ColumnStep = kStandardColumnStep;
  std::string ScreenImageName;  // at most 30 characters
  std::string ShapeListName1;
  std::string ShapeListName2;
  std::uint8_t HotSpotsSilent = 0;
  int nesting = 0;  // interpreter calls in progress
  int runs_without_input = 0;  // nested calls counted against kMaxRunsWithoutInput
};

// Puts the text grid back to the standard 80 columns and 30 lines.
inline void UseStandardTextSteps(WindowsState& state) {
  state.ColumnStep = kStandardColumnStep;
  state.LineStep = kStandardLineStep;
}

}  // namespace slate::windows
