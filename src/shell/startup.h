// The program entry: the command line, the backend it asks for, the courses played, the exit.
#pragma once

#include <string>
#include <vector>

namespace slate::shell {

// The program entry: parses the command line, runs, returns the exit status.
int Start(int argc, char** argv);
// The same over the arguments after the program's name.
int Start(const std::vector<std::string>& arguments);

}  // namespace slate::shell
