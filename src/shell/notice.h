// What the player says to the learner about its own work (a screen it could not save, a folder
// it would not open, a settings line it passed over, a lesson that is not there): one line on
// standard error for scripts, and in a window a notice over the screen for a few seconds, drawn
// as the player's own words are.
#pragma once

#include <string_view>

#include "platform/machine/platform.h"

namespace slate::shell {

// A notice holds at most this many lines of words; what does not fit ends in "...".
inline constexpr int kNoticeLines = 3;

// The notice of `message` in the run's language: a bar of one to kNoticeLines lines, the words
// on it laid out as the language writes them.
platform::NoticePicture DrawNotice(std::string_view message);

// Says `message` on standard error and shows it in the platform's notice.
void Tell(platform::Platform& plat, std::string_view message);

}  // namespace slate::shell
