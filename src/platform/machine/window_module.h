// The window backend as a module of its own: the player loads it (and SDL with it) only when a
// window is asked for, so that a headless run loads no window or sound library.
#pragma once

#include <string>

#include "platform/files/trace.h"
#include "platform/machine/platform.h"
#include "platform/machine/window_platform.h"

namespace slate::platform {

// The name under which the module exports its entry.
inline constexpr const char* kWindowEntryName = "slate_open_window";

// The module's entry: opens the window, or gives nothing and sets `error` to one line. The
// caller owns the platform it gives.
using WindowEntry = Platform* (*)(const WindowOptions& options, Trace& trace, std::string* error);

}  // namespace slate::platform
