// State of the window runtime shared by all windows.
#pragma once

#include <cstdint>
#include <string>

namespace slate::windows {

// Nested interpreter calls (SHO lines, IFI jumps) stop at this depth so that a window
// that runs itself cannot exhaust the stack.
inline constexpr int kMaxNesting = 64;

struct WindowsState {
  std::uint8_t ChosenKey = 0;
  std::uint8_t ChosenHotSpot = 0;
  int LineStep = 6;
  int ColumnStep = 3;
  std::string ScreenImageName;  // at most 30 characters
  std::string ShapeListName1;
  std::string ShapeListName2;
  std::uint8_t HotSpotsSilent = 0;
  int nesting = 0;  // interpreter calls in progress
};

}  // namespace slate::windows
