// Small fixture courses and helpers shared by the input tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/runtime.h"
#include "platform/files/exit.h"

namespace slate::testing {

inline constexpr std::string_view kSharedDefs =
    "#WIN=0,CLOSE,1\n"
    "#END\n";

// Slot 1 holds the waited-on window, slots 2 and 3 share one box on the right, slot 4 lies
// under the toolbar, slots 5 and 8 take reminders and feedback. Hot spot 1 of MAIN covers
// (10, 50)-(40, 70) on the screen, hot spot 2 (50, 50)-(80, 70); the one hot spot of OTHERA
// and of OTHERB covers (170, 50)-(200, 70); that of MAINTOO (100, 50)-(140, 70).
inline constexpr std::string_view kPickDefs =
    "#FRA=1,0,40,159,119,1,3\n"
    "#FRA=2,160,40,319,119,2,3\n"
    "#FRA=3,160,40,319,119,2,3\n"
    "#FRA=4,0,0,159,39,0,0\n"
    "#FRA=5,0,120,159,199,1,3\n"
    "#FRA=8,160,120,319,199,1,3\n"
    "#WIN=0,MAIN,1\n"
    "#ICO=1,10,10,40,30,100,D,A\n"
    "#ICO=2,50,10,80,30,100,D,B\n"
    "#END\n"
    "#WIN=0,OTHERA,2\n"
    "#ICO=1,10,10,40,30,100,D,P\n"
    "#END\n"
    "#WIN=0,OTHERB,3\n"
    "#ICO=1,10,10,40,30,100,D,Q\n"
    "#END\n"
    "#WIN=0,TOP,4\n"
    "#ICO=1,0,0,159,39,100,D,T\n"
    "#END\n"
    "#WIN=0,REMIND1,5\n"
    "(first the exit\n"
    "#END\n"
    "#WIN=0,REMIND2,5\n"
    "(first the menu\n"
    "#END\n"
    "#WIN=0,REMIND3,5\n"
    "(first the check\n"
    "#END\n"
    "#WIN=0,FEED,8\n"
    "#END\n"
    "#WIN=0,MAINTOO,1\n"
    "#ICO=1,100,10,140,30,100,D,M\n"
    "#END\n";

// Index of the last window of that name in the table (0 when there is none); lesson windows
// come after the shared ones, so this names the lesson's window when both exist.
inline std::int16_t IndexOf(const Runtime& rt, std::string_view name) {
  std::int16_t found = 0;
  for (std::int16_t i = 1; i <= rt.defs.WindowCount; ++i) {
    if (rt.defs.windows[static_cast<std::size_t>(i)].Name == name) found = i;
  }
  return found;
}

// Runs `wait` and reports whether it returned (false: the script ran out while it waited).
template <typename F>
bool ReturnsBeforeScriptEnd(F&& wait) {
  try {
    wait();
    return true;
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.status, 3);
    return false;
  }
}

}  // namespace slate::testing
