// A headless run stopped from outside (SIGTERM, SIGINT, SIGHUP) ends as any run ends: the
// trace gets its exit line and the --shot is saved, and the status is 128 + the signal. A
// closed standard output or error never ends a run (SIGPIPE is ignored).
#pragma once

namespace slate::platform {

// Makes SIGTERM, SIGINT and SIGHUP ask the run to stop at its next pointer read, pause or
// lesson; a second such signal ends the process at once, as it would have without this.
void CatchStopSignals();
// Makes a write to a closed pipe fail with an error instead of ending the process.
void IgnoreBrokenPipes();
// The stop signal that has arrived, or 0.
int StopSignal();
// Throws ProgramExit (128 + the signal, one line naming it) when a stop signal has arrived.
void StopIfAsked();

}  // namespace slate::platform
