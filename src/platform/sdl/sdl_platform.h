// The window backend: SDL2 for the screen, pointer, keyboard and speaker.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/script.h"
#include "platform/trace.h"

namespace slate::platform {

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

// Opens the window; nothing (and `error` set to one line) when no display can be opened
// or the player was built without window support.
std::unique_ptr<Platform> CreateSdlPlatform(const WindowOptions& options, Trace& trace,
                                            std::string* error);

}  // namespace slate::platform
