// What the window backend's parts share: the one line a message gets, and the speaker's rate.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

namespace slate::platform::sdl {

// The sample rate asked of the audio device; the tone generator starts at it.
inline constexpr int kSampleRate = 48000;

// SDL's messages may hold line breaks; a message of the player is one line.
inline std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// Writes one line for the learner on standard error.
inline void Say(const std::string& message) { std::fprintf(stderr, "slate: %s\n", message.c_str()); }

}  // namespace slate::platform::sdl
