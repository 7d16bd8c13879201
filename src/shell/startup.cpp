// The program entry: the command line, the backend it asks for, the courses played and the
// screen and trace line the run ends with.
#include "shell/startup.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <optional>

#include "platform/exit.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/script.h"
#include "platform/window_platform.h"
#include "shell/options.h"
#include "shell/session.h"

namespace slate::shell {

namespace {

using platform::ExitStatus;

// The whole file, or nothing when it cannot be read (a directory opens but does not read).
std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  try {
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
  } catch (const std::ios_base::failure&) {
    // The library reports some read errors by throwing from the stream buffer.
    return std::nullopt;
  }
}

void PrintError(const std::string& message) { std::fprintf(stderr, "slate: %s\n", message.c_str()); }

// The script the options name, or the one line that refuses it.
struct ScriptRead {
  std::vector<platform::ScriptEvent> events;
  std::optional<std::string> refusal;
};

ScriptRead ReadScript(const Options& o) {
  ScriptRead out;
  if (o.script.empty()) return out;
  const auto text = ReadWholeFile(o.script);
  if (!text) return {{}, "cannot read the script " + o.script};
  std::string error;
  auto events = platform::ParseScript(*text, &error);
  if (!events) return {{}, o.script + ":" + error};
  if (o.no_mouse) {
    for (const auto& e : *events) {
      using K = platform::ScriptEvent::Kind;
      if (e.kind == K::kClick || e.kind == K::kRightClick || e.kind == K::kMove) {
        return {{}, o.script + ":" + std::to_string(e.line) +
                        ": pointer events cannot be used with --no-mouse (the pointer moves only by keys)"};
      }
    }
  }
  out.events = std::move(*events);
  return out;
}

// The backend the options ask for, a window with `window`'s settings; nothing (and `error` set)
// when no window can be opened.
std::unique_ptr<platform::Platform> OpenPlatform(const Options& o, const WindowSettings& window,
                                                 std::vector<platform::ScriptEvent> script, platform::Trace& trace,
                                                 std::string* error) {
  if (o.headless) {
    return std::make_unique<platform::HeadlessPlatform>(std::move(script), trace,
                                                        platform::HeadlessPlatform::Options{o.no_mouse});
  }
  platform::WindowOptions w;
  w.scale = window.scale.value_or(kDefaultScale);
  w.fullscreen = window.fullscreen.value_or(false);
  w.fit = window.fit.value_or(false);
  w.aspect = window.aspect.value_or(false);
  w.mute = window.mute.value_or(false);
  w.no_mouse = o.no_mouse;
  w.record_path = o.record;
  w.script = std::move(script);
  return platform::CreateWindowPlatform(w, trace, error);
}

// Plays the courses to their end, whatever way it ends, and gives the exit status.
int RunToTheEnd(platform::Platform& plat, platform::Trace& trace, const Options& o) {
  try {
    return PlayCourses(plat, trace, CourseRequest{o.dir, o.args, o.choose, !o.headless});
  } catch (const platform::ProgramExit& e) {
    if (!e.message.empty()) PrintError(e.message);
    if (e.script_end) {
      PrintError("the input script " + o.script + (o.script.empty() ? "" : " ") +
                 "was used up while the player waited for input");
    }
    return e.status;
  } catch (const std::bad_alloc&) {
    PrintError("out of memory");
    return platform::Code(ExitStatus::kOutOfMemory);
  }
}

// Starts a run whose command line has been read; the trace is open.
int StartRun(const Options& o, platform::Trace& trace) {
  // From here on the trace is open, so a refused command line ends like any other run.
  auto end = [&trace](ExitStatus status, const std::string& message) {
    PrintError(message);
    trace.Line("exit", {std::to_string(platform::Code(status))});
    return platform::Code(status);
  };
  ScriptRead script = ReadScript(o);
  if (script.refusal) return end(ExitStatus::kBadCommandLine, *script.refusal);
  std::error_code ec;
  if (!std::filesystem::is_directory(o.dir, ec)) {
    return end(ExitStatus::kBadCommandLine, "the course directory " + o.dir + " does not exist");
  }
  std::string error;
  const auto window = ResolveWindowSettings(o, !o.headless, &error);
  if (!window) return end(ExitStatus::kBadCommandLine, error);
  const std::unique_ptr<platform::Platform> plat = OpenPlatform(o, *window, std::move(script.events), trace, &error);
  if (!plat) return end(ExitStatus::kNoWindow, error);

  const int status = RunToTheEnd(*plat, trace, o);
  if (!o.shot.empty()) {
    std::string png_error;
    if (!platform::WriteScreenPng(o.shot, plat->DisplayMemory(), plat->BackgroundColour(), &png_error))
      PrintError("cannot write " + png_error);
  }
  trace.Line("exit", {std::to_string(status)});
  return status;
}

}  // namespace

int Start(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return Start(arguments);
}

int Start(const std::vector<std::string>& arguments) {
  std::string error;
  const auto parsed = ParseOptions(arguments, &error);
  if (!parsed) {
    PrintError(error);
    return platform::Code(ExitStatus::kBadCommandLine);
  }
  const Options o = TakeCourseFolder(*parsed);
  if (o.help || o.version) {
    std::fputs((o.help ? HelpText() : VersionText()).c_str(), stdout);
    return platform::Code(ExitStatus::kNormal);
  }
  if (o.list) return ListCourse(o);
  platform::Trace trace;
  if (!o.trace.empty() && !trace.OpenFile(o.trace)) {
    PrintError("cannot write the trace file " + o.trace);
    return platform::Code(ExitStatus::kBadCommandLine);
  }
  return StartRun(o, trace);
}

}  // namespace slate::shell
