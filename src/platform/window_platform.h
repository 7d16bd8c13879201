// The window the player opens when it does not run headless: its options, and the one factory
// that the build's window backend implements (SDL2's window, the browser's canvas, or none).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/script.h"
#include "platform/trace.h"

namespace slate::platform {

// What the command line and the settings file ask of the window. A backend whose page or
// desktop decides the size (the browser's) leaves the size settings to it.
struct WindowOptions {
  int scale = 3;
  bool fullscreen = false;
  bool aspect = false;
  bool fit = false;  // fill the window at any scale, not only whole multiples
  bool mute = false;
  bool no_mouse = false;
  std::string title = "Slate";
  std::string record_path;          // --record: live input written as a script
  std::vector<ScriptEvent> script;  // played first, then live input
};

// Opens the window; nothing (and `error` set to one line) when no window can be opened or the
// player was built without a window backend.
std::unique_ptr<Platform> CreateWindowPlatform(const WindowOptions& options, Trace& trace, std::string* error);

}  // namespace slate::platform
