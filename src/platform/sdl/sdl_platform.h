// The window backend: SDL2 for the screen, pointer, keyboard and speaker.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/script.h"
#include "platform/trace.h"

namespace slate::platform {

// How long the speaker stays open after a tone: tones come in bursts (a beep, then the sweep of a
// mark), and an open device costs an audio thread and a stream that the sound server plays.
inline constexpr int kAudioLingerMs = 2000;

struct WindowOptions {
  int scale = 3;
  bool fullscreen = false;
  bool aspect = false;
  bool fit = false;  // fill the window at any scale, not only whole multiples
  bool mute = false;
  bool no_mouse = false;
  std::string title = "Slate";
  std::string record_path;  // --record: live input written as a script
  Script script;            // played first, then live input
  // The longest a pointer read waits when no input comes and the player has no deadline;
  // nothing means until input comes. Tests set it, so that a read with nothing pending returns.
  std::optional<int> longest_wait_ms;
  int audio_linger_ms = kAudioLingerMs;  // silence after which the speaker's device is closed
};

// Opens the window, loading the window module for it; nothing (and `error` set to one line)
// when no display can be opened, the module cannot be loaded or the player was built without
// window support.
std::unique_ptr<Platform> CreateSdlPlatform(const WindowOptions& options, Trace& trace,
                                            std::string* error);

}  // namespace slate::platform
