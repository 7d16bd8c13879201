// The window the player opens when it does not run headless: its options, and the one factory
// that the build's window backend implements (SDL2's window, the browser's canvas, or none).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lang/language.h"
#include "platform/files/script.h"
#include "platform/files/trace.h"
#include "platform/machine/platform.h"

namespace slate::platform {

// How long the speaker stays open after a tone: tones come in bursts (a beep, then the sweep of a
// mark), and an open device costs an audio thread and a stream that the sound server plays.
inline constexpr int kAudioLingerMs = 2000;

// How many window pixels a screen pixel is across, at the least, at the most, and unless the
// command line or the settings file say otherwise.
inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 16;
inline constexpr int kDefaultScale = 3;

// What the command line and the settings file ask of the window; each setting starts at its
// default. A backend whose page or desktop decides the size (the browser's) leaves the size
// settings to it.
struct WindowOptions {
  int scale = kDefaultScale;
  bool fullscreen = false;
  bool aspect = false;
  bool fit = false;  // fill the window at any scale, not only whole multiples
  bool mute = false;
  bool speak = false;  // read each newly drawn window aloud, not only when the learner asks
  bool no_mouse = false;
  std::string title = "Slate";
  std::string record_path;  // --record: live input written as a script
  std::string module;       // --window-module: the window module's name; empty for the default
  Script script;            // played first, then live input
  // The longest a pointer read waits when no input comes and the player has no deadline;
  // nothing means until input comes. Tests set it, so that a read with nothing pending returns.
  std::optional<int> longest_wait_ms;
  int audio_linger_ms = kAudioLingerMs;  // silence after which the speaker's device is closed
  // The language of the run, for what the window says: the window module holds its own copy of
  // the words, which knows the run's language only from here.
  lang::Language language = lang::Language::kEnglish;
  // Draws a notice's words as the shell draws the player's own words (in the run's language,
  // Hebrew from the right); without it the window says its notices in its title only.
  std::function<NoticePicture(std::string_view message)> draw_notice;
};

// Opens the window (the desktop build loads the window module for it); nothing (and `error`
// set to one line) when no display can be opened, the module cannot be loaded or the player
// was built without a window backend.
std::unique_ptr<Platform> CreateWindowPlatform(const WindowOptions& options, Trace& trace, std::string* error);

}  // namespace slate::platform
