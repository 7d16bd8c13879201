// The input script a run names (--script FILE), read from its file, pipe or device.
#pragma once

#include <optional>

#include "platform/files/exit.h"
#include "platform/files/script.h"
#include "shell/options.h"

namespace slate::shell {

// The script the options name, or the exit that refuses it.
struct ScriptRead {
  platform::Script script;
  std::optional<platform::ProgramExit> refusal;
};

// Reads the script piece by piece: a file, a pipe or a device; no script when none is named.
// A stream that never ends (the zero device) is refused once it passes the script's bounds,
// without being held whole; a bad line, or a shot that would be written through a symbolic
// link, refuses it with status 64; a stop signal while it waits for a pipe's writer ends the
// run with 128 + the signal.
ScriptRead ReadScriptFile(const Options& o);

}  // namespace slate::shell
