// A name as a shell command line takes it, for the commands the tools suggest in their messages.
#pragma once

#include <string>

namespace slate::tools {

// `name` as one word of a POSIX shell: as it is when it holds only letters, digits and ". / _ -",
// else in single quotes, a quote inside it written '\'' so that the word still ends where it should.
std::string ShellWord(const std::string& name);

}  // namespace slate::tools
