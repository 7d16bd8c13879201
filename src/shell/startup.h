// Start-up, the lesson loop and shut-down.
#pragma once

#include <string>
#include <vector>

#include "core/runtime_fwd.h"

namespace slate::shell {

// The program entry: parses the command line, runs, returns the exit status.
int Start(int argc, char** argv);
// The same over the arguments after the program's name.
int Start(const std::vector<std::string>& arguments);

// Runs the player over its own arguments (an optional "N"/"n", then lesson names) from the
// opening picture to shut-down. Ends by throwing platform::ProgramExit or returning 0.
int RunPlayer(Runtime& rt, const std::vector<std::string>& args);

}  // namespace slate::shell
