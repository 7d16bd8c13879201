// How a run ends: the exit statuses of the player and the tools, and the exit that any subsystem
// throws and the shell catches once.
#pragma once

#include <string>
#include <utility>

namespace slate::platform {

// Every exit status the programs end with; each non-zero one comes with one line on standard error.
enum class ExitStatus : int {
  kNormal = 0,            // also when a lesson file is missing
  kNoWindow = 1,          // the player: no window could be opened
  kStandardOutputFailed = 1,  // what a program prints on standard output (--help, --version,
                              // --list, a tool's report) cannot be written: it is closed or full
  kFailed = 1,            // a tool: its input is wrong or has problems, an output cannot be
                          // written, or the checker found errors
  kNoSharedFile = 2,      // the player: the shared definitions file cannot be opened
  kScriptUsedUp = 3,      // headless: the script ran out while the player waited for input
  kCapacityExceeded = 5,  // a definitions file exceeds a fixed capacity
  kBadCommandLine = 64,   // a bad command line or input script, or an output a tool refuses
  kOutputFailed = 64,     // the player: an output (--trace, --shot, a shot line, --record) is
                          // refused or cannot be written whole
  kCannotRead = 104,      // a named include or lesson file cannot be read
  kSignalBase = 128,      // a run stopped by signal N ends with 128 + N (SIGTERM: 143)
  kOutOfMemory = 203,
};

// The number a process ends with for `status`.
constexpr int Code(ExitStatus status) { return static_cast<int>(status); }

// Ends the run with `status`; `message` (when not empty) is the one line for standard error.
struct ProgramExit {
  // An exit with `exit_status`, the line `why` and whether the headless script ran out.
  explicit ProgramExit(ExitStatus exit_status, std::string why = {}, bool script_ended = false)
      : status(Code(exit_status)), message(std::move(why)), script_end(script_ended) {}

  // The exit of a run stopped by `signal`, with the line `why`.
  static ProgramExit Stopped(int signal, std::string why) {
    ProgramExit stopped(ExitStatus::kSignalBase, std::move(why));
    stopped.status += signal;
    return stopped;
  }

  int status = 0;
  std::string message;
  bool script_end = false;  // the headless script ran out while the player waited for input
};

}  // namespace slate::platform
