// Running an authoring tool as a course author does, from a shell in a directory.
#pragma once

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/rig.h"

namespace slate::testing {

// What one run of a tool gave.
struct ToolRun {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs `tool ARGS` inside `dir` through the shell; `prelude` runs first in the same shell (a
// file-size limit, say). Standard output and error are kept outside `dir`, so that a test can
// see every file the tool left there.
inline ToolRun RunTool(const TempDir& dir, const std::string& tool, const std::string& args,
                       const std::string& prelude = "") {
  TempDir logs;
  const std::string cmd = "cd '" + dir.Path().string() + "' && " + prelude + (prelude.empty() ? "" : "; ") + "'" +
                          SLATE_TOOLS_DIR + "/" + tool + "' " + args + " > '" + (logs.Path() / "out").string() +
                          "' 2> '" + (logs.Path() / "err").string() + "'";
  const int raw = std::system(cmd.c_str());
  ToolRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadText(logs.Path() / "out");
  run.err = ReadText(logs.Path() / "err");
  return run;
}

// The names in a directory, sorted: what a failed run must not have added to.
inline std::vector<std::string> DirectoryNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Lets files grow only to `bytes` (a multiple of 512, the shell's block), as on a disk that is
// full beyond that, and ignores the signal that would end the tool so that its writes fail
// instead; for RunTool's prelude.
inline std::string DiskFullAfter(int bytes) {
  constexpr int kShellBlock = 512;
  return "trap '' XFSZ; ulimit -f " + std::to_string(bytes / kShellBlock);
}

// The number of lines a message has (a failure is said in exactly one).
inline int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace slate::testing
