// One course played from its opening picture to its closing window: start-up, the lesson loop
// and shut-down.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime_fwd.h"

namespace slate::shell {

// Where the lesson names begin in the player's own arguments: after a first "N" or "n", which
// turns on authoring mode.
std::size_t FirstLessonArgument(const std::vector<std::string>& args);

// The file whose presence lets a lesson of this name run: the name followed by ".def", or for a
// name that holds a dot the name as it stands, which is the file that will be loaded.
std::string ExistenceCheckName(const std::string& lesson);

// The lesson file a lesson name loads: the name cut to the file name's length, with ".DEF" when
// it holds no dot.
std::string LessonFileOf(const std::string& lesson);

// Reads the course's shared definitions file and loads it; ends the run (platform::ProgramExit)
// when it cannot be opened.
void LoadSharedDefinitions(Runtime& rt);

// Runs the player over its own arguments (an optional "N"/"n", then lesson names) from the
// opening picture to shut-down. Ends by throwing platform::ProgramExit or returning 0.
int RunPlayer(Runtime& rt, const std::vector<std::string>& args);

// What the learner picks once a lesson is over: the next lesson's name, or nothing to end.
using PickLesson = std::function<std::optional<std::string>()>;

// Runs the lessons a learner picks one after another, `first` first, from the opening picture
// to shut-down: the opening and credits once, each lesson with the lessons it chains, then
// `pick` for the next; the closing window once `pick` gives nothing. A picked lesson that is
// not there is said as the lesson loop says it, and the learner picks again. `authoring`
// turns on authoring mode. Ends by throwing platform::ProgramExit or returning 0.
int RunPickedLessons(Runtime& rt, bool authoring, const std::string& first, const PickLesson& pick);

}  // namespace slate::shell
