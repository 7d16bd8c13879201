// The way any subsystem ends the program: thrown, caught once by the shell.
#pragma once

#include <string>

namespace slate::platform {

// Ends the run with `status`; `message` (when not empty) is the one line for standard error.
struct ProgramExit {
  int status = 0;
  std::string message;
  bool script_end = false;  // the headless script ran out while the player waited for input
};

}  // namespace slate::platform
