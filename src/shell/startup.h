// The program entry: the command line, the backend it asks for, the courses played, the exit.
#pragma once

#include <string>
#include <vector>

namespace slate::seen {
class Observer;
}  // namespace slate::seen

namespace slate::shell {

// The program entry: parses the command line, runs, returns the exit status.
int Start(int argc, char** argv);
// The same over the arguments after the program's name; `observer`, when given, is told of
// what the learner sees (the browser player's page reads it), unless --text asks for a stream.
int Start(const std::vector<std::string>& arguments, seen::Observer* observer = nullptr);

}  // namespace slate::shell
