// The exit statuses of the authoring tools, the same kind of number for every tool.
#pragma once

namespace slate::tools {

enum ToolStatus : int {
  kStatusClean = 0,           // the work is done, nothing is wrong
  kStatusProblems = 1,        // the input is wrong or an output could not be written
  kStatusBadCommandLine = 64, // the command line is wrong (or names an output that is refused)
};

}  // namespace slate::tools
