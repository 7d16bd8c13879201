// slate-check's usage text: its command line, what it reads and reports, and the format of the
// definitions files it checks, with the commands, path entries, conditions and limits taken from
// the player's own tables so that the text cannot drift from what the player reads.
#pragma once

#include <string>

namespace slate::check {

// The whole usage text, ready to print.
std::string UsageText();

}  // namespace slate::check
