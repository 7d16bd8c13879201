// What the authoring tools do alike: their arguments, their usage text, and how a picture file
// they write reports its failure.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/exit.h"

namespace slate::tools {

// The arguments after the program's name.
inline std::vector<std::string> Arguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

// Whether the first argument asks for the usage text.
inline bool AsksForHelp(const std::vector<std::string>& a) { return !a.empty() && (a[0] == "--help" || a[0] == "-h"); }

// Prints the usage text: when asked for, on standard output with status 0; after a bad command
// line, on standard error with status 64.
inline int PrintUsage(std::FILE* to, const char* text) {
  std::fputs(text, to);
  return platform::Code(to == stdout ? platform::ExitStatus::kNormal : platform::ExitStatus::kBadCommandLine);
}

// The status of writing a file: 0 when it was written, else 1 after saying on standard error, as
// `tool`, what could not be written and why.
inline int WriteStatus(const char* tool, const std::string& path, bool written, const std::string& why = "") {
  if (written) return platform::Code(platform::ExitStatus::kNormal);
  std::fprintf(stderr, "%s: cannot write %s%s%s\n", tool, path.c_str(), why.empty() ? "" : ": ", why.c_str());
  return platform::Code(platform::ExitStatus::kFailed);
}

}  // namespace slate::tools
