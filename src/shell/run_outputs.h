// The files a run writes (the trace, the --shot, the recording, a script's shots) and the
// inputs they must not replace: checked before the run, and the --shot and recording written
// at its end.
#pragma once

#include <optional>
#include <string>

#include "platform/files/run_files.h"
#include "platform/files/script.h"
#include "shell/options.h"

namespace slate::platform {
class Platform;
}  // namespace slate::platform

namespace slate::shell {

// A run that went as it should (to its end, or to the end of its script) whose output could
// not be written ends with the output's status; a run that failed keeps its own.
int WithOutputFailure(int status);

// Notes in `files` what the command line names for the run to read (the script, the settings
// file, the course's shared definitions) and to write (the trace, the --shot, the recording,
// the text stream, the learner record); the one line that refuses an output that is one of
// those inputs or another of the outputs.
std::optional<std::string> NoteRunFiles(const Options& o, platform::RunFiles& files);

// Refuses, before anything is run, an output that cannot be written: a --shot or --record
// target that is no file or stream, a recording whose file cannot be made beside it, a text
// stream or a learner record into a file of the course folder, or a shot of `script` that is
// one of the run's inputs or its other outputs (shots may share a file: a later one replaces an
// earlier).
std::optional<std::string> RefusedOutput(const Options& o, const platform::Script& script,
                                         const platform::RunFiles& files);

// Saves the --shot and the recording once the run has ended; the status they leave. The shot
// is refused when it has become one of the files the run read.
int WriteOutputs(const Options& o, platform::Platform& plat, int status, const platform::RunFiles& files);

}  // namespace slate::shell
