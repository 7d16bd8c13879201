// Runs the slate program on a course directory, as course authors and CI do.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/rig.h"

namespace slate::testing {

struct SlateRun {
  int status = -1;
  std::string err;                 // standard error
  std::vector<std::string> trace;  // trace lines
  bool Traced(const std::string& line) const {
    for (const auto& t : trace)
      if (t == line) return true;
    return false;
  }
  std::vector<std::string> Lines(const std::string& word) const {
    std::vector<std::string> out;
    for (const auto& t : trace)
      if (t == word || t.rfind(word + " ", 0) == 0) out.push_back(t);
    return out;
  }
};

// The player these tests run: SLATE_TEST_BINARY when set (another build of the same player,
// such as the node build), else the one built beside the tests.
inline std::string SlateBinary() {
  const char* other = std::getenv("SLATE_TEST_BINARY");
  return other && *other ? other : SLATE_BINARY;
}

// Runs `slate --headless --dir COURSE --trace T [--script S] OPTIONS... ARGS...` in a fresh
// working directory (kept in `work` when given, so that a test can look at what it wrote).
inline SlateRun RunSlate(const TempDir& course, const std::string& script, const std::vector<std::string>& options,
                         const std::vector<std::string>& args, const TempDir* work_dir = nullptr) {
  TempDir own;
  const TempDir& work = work_dir ? *work_dir : own;
  std::string cmd = std::string("cd '") + work.Path().string() + "' && '" + SlateBinary() +
                    "' --headless --dir '" + course.Path().string() + "' --trace trace.txt";
  if (!script.empty()) {
    work.Write("input.script", script);
    cmd += " --script input.script";
  }
  for (const auto& o : options) cmd += " '" + o + "'";
  for (const auto& a : args) cmd += " '" + a + "'";
  cmd += " 2> stderr.txt > stdout.txt";
  SlateRun run;
  const int raw = std::system(cmd.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.err = ReadText(work.Path() / "stderr.txt");
  std::string t = ReadText(work.Path() / "trace.txt");
  std::size_t start = 0;
  while (start < t.size()) {
    std::size_t end = t.find('\n', start);
    if (end == std::string::npos) end = t.size();
    run.trace.push_back(t.substr(start, end - start));
    start = end + 1;
  }
  return run;
}

// What one run of the slate program printed, and how it ended.
struct ProgramRun {
  int status = -1;
  std::string out;    // standard output
  std::string err;    // standard error
  std::string trace;  // trace.txt in the working directory, when the run wrote one
};

// Runs `slate ARGS` in `work` through the shell with no display, `work` as the home folder and
// empty config and state homes in it, so that neither the desktop the tests run on nor its
// settings or memory play a part. Standard output goes to out.txt, standard error to `err_to`
// (err.txt unless a test needs it elsewhere).
inline ProgramRun RunProgram(const TempDir& work, const std::vector<std::string>& args,
                             const std::string& err_to = "err.txt") {
  const std::string home = work.Path().string();
  std::string cmd = "cd '" + home + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME='" + home +
                    "' XDG_CONFIG_HOME='" + home + "/config' XDG_STATE_HOME='" + home + "/state' '" + SlateBinary() + "'";
  for (const auto& a : args) cmd += " '" + a + "'";
  cmd += " > out.txt 2> " + err_to;
  const int raw = std::system(cmd.c_str());
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadText(work.Path() / "out.txt");
  run.err = ReadText(work.Path() / "err.txt");
  run.trace = ReadText(work.Path() / "trace.txt");
  return run;
}

// Sets an environment variable for the runs of one test, and unsets it after.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
  ~ScopedVariable() { ::unsetenv(name_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
};

// The demo walkthrough's events (demo/DEMO.script), one a line, without its comments.
inline std::vector<std::string> DemoWalkEvents() {
  std::vector<std::string> events;
  std::istringstream in(ReadText(std::filesystem::path(SLATE_SOURCE_DIR) / "demo" / "DEMO.script"));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') events.push_back(line);
  }
  return events;
}

// The demo course's files (not its sources) in the folder `to`, so that a run cannot touch the
// source tree.
inline void CopyDemoFiles(const std::filesystem::path& to) {
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SLATE_SOURCE_DIR) / "demo"))
    if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), to / entry.path().filename());
}

// A copy of the demo course in the folder "demo" of `work`, whose name the chooser shows.
inline void CopyDemoInto(const TempDir& work) {
  std::filesystem::create_directory(work.Path() / "demo");
  CopyDemoFiles(work.Path() / "demo");
}

}  // namespace slate::testing
