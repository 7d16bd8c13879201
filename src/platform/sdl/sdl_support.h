// What the window backend's parts share: the one line a message gets, and the speaker's rate.
#pragma once

#include <algorithm>
#include <string>

#include "platform/files/say.h"

namespace slate::platform::sdl {

// The sample rate asked of the audio device; the tone generator starts at it.
inline constexpr int kSampleRate = 48000;

// SDL's messages may hold line breaks; a message of the player is one line.
inline std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

using platform::Say;

}  // namespace slate::platform::sdl
