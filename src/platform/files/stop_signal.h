// A headless run stopped from outside (SIGTERM, SIGINT, SIGHUP) ends as any run ends: the
// trace gets its exit line and the --shot is saved, and the status is 128 + the signal. A
// closed standard output or error never ends a run (SIGPIPE is ignored), and neither does a
// write past the file-size limit (SIGXFSZ is ignored): both are failed writes, said as such.
#pragma once

#include <optional>

#include "platform/files/exit.h"

namespace slate::platform {

// Makes SIGTERM, SIGINT and SIGHUP ask the run to stop at its next pointer read, pause or
// lesson; a second such signal ends the process at once, as it would have without this.
void CatchStopSignals();
// Makes a write to a closed pipe fail with an error instead of ending the process.
void IgnoreBrokenPipes();
// Makes a write past the file-size limit (ulimit -f) fail with an error instead of ending the
// process, so that the program says which output could not be written and removes its
// temporary file.
void IgnoreFileSizeLimit();
// The stop signal that has arrived, or 0.
int StopSignal();
// The exit of a run stopped by the signal that has arrived (128 + the signal, one line naming
// it); nothing before one came.
std::optional<ProgramExit> StopExit();
// Throws StopExit() when a stop signal has arrived.
void StopIfAsked();

}  // namespace slate::platform
