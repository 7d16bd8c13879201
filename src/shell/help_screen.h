// The help screen (F1, and ? in the chooser): the keys, how to open a course and where saved
// screens go, in the learner's language.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/runtime_fwd.h"

namespace slate::shell {

// One line of the help: a heading or a line of text.
struct HelpLine {
  enum class Kind { kHeading, kText };
  Kind kind = Kind::kText;
  std::string words;
};

// The lines of the help in the run's language, paragraphs wrapped to the screen's width;
// `screenshots` is the folder F12 saves into, nothing for the browser's downloads.
std::vector<HelpLine> HelpLines(const std::optional<std::string>& screenshots);

// The first screen row below the help's lines as the help screen lays them out; it must stay
// above the screen's last line, which says how to go back.
int HelpBottom(const std::vector<HelpLine>& lines);

// Draws the help with `rt` (made ready for an own screen); `screenshots` is the folder F12 saves
// into, nothing for the browser's downloads.
void DrawHelpScreen(Runtime& rt, const std::optional<std::string>& screenshots);

// Draws the help and waits for a key or a click, which it takes, so that nothing of it reaches
// the screen it goes back to.
void RunHelpScreen(Runtime& rt);

// Shows the help over a course that runs and gives the course back its screen exactly as it
// was, the pointer and the background colour with it: what F1 does in a lesson.
void ShowHelpOverCourse(Runtime& course);

}  // namespace slate::shell
