// Start-up, the lesson loop and shut-down, and the program entry around them.
#include "shell/startup.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <optional>

#include "core/runtime.h"
#include "defs/command_fields.h"
#include "defs/course_files.h"
#include "defs/lines.h"
#include "defs/loader.h"
#include "gfx/packed.h"
#include "gfx/shapes.h"
#include "platform/exit.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/script.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/devices.h"
#include "shell/lesson_path.h"
#include "shell/options.h"
#include "shell/screens.h"

namespace slate::shell {

namespace {

using platform::ExitStatus;

// A file the lessons name that the player needs: without it the run ends with status 104.
std::vector<std::uint8_t> ReadNamedFile(Runtime& rt, std::string_view name, std::string_view what) {
  auto bytes = rt.dir.Read(name);
  if (!bytes) {
    throw platform::ProgramExit{ExitStatus::kCannotRead, std::string(name) + ": cannot read the " + std::string(what)};
  }
  return std::move(*bytes);
}

// Loads the lesson's include file when it names one that is not loaded already.
void LoadIncludeOf(Runtime& rt, const defs::IncludeLine& include) {
  ShellState& sh = rt.shell;
  if (include.name.empty() || include.name == sh.loaded_include) return;
  sh.loaded_include = include.name;
  defs::LoadIncludeFile(rt, include.name, ReadNamedFile(rt, include.name, "include file"));
}

// One pass of the lesson loop; false when the lesson's file does not exist.
bool RunLesson(Runtime& rt, const std::string& argument) {
  ShellState& sh = rt.shell;
  sh.current_lesson = defs::Cut(ChooseLessonName(argument, sh.NextLessonName), defs::kFileNameLength);
  sh.NextLessonName.clear();
  rt.defs.LessonPath.clear();

  const auto head = rt.dir.Read(defs::Cut(sh.current_lesson + ".def", defs::kFileNameLength));
  if (!head) return false;
  LoadIncludeOf(rt, defs::ReadIncludeName(*head));

  if (sh.current_lesson.find('.') == std::string::npos) {
    sh.current_lesson = defs::Cut(sh.current_lesson + ".DEF", defs::kFileNameLength);
  }
  defs::LoadLessonFile(rt, sh.current_lesson, ReadNamedFile(rt, sh.current_lesson, "lesson file"));
  rt.trace.Line("lesson", {sh.current_lesson});
  rt.plat.SetTitle(sh.current_lesson);

  RunLessonPath(rt);
  defs::DropLesson(rt);
  return true;
}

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

// The backend the options ask for; nothing (and `error` set) when no window can be opened.
std::unique_ptr<platform::Platform> OpenPlatform(const Options& o, std::vector<platform::ScriptEvent> script,
                                                 platform::Trace& trace, std::string* error) {
  if (o.headless) {
    return std::make_unique<platform::HeadlessPlatform>(std::move(script), trace,
                                                        platform::HeadlessPlatform::Options{o.no_mouse});
  }
  platform::WindowOptions w;
  w.scale = o.scale;
  w.fullscreen = o.fullscreen;
  w.aspect = o.aspect;
  w.mute = o.mute;
  w.no_mouse = o.no_mouse;
  w.record_path = o.record;
  w.script = std::move(script);
  return platform::CreateSdlPlatform(w, trace, error);
}

// Runs the player to its end, whatever way it ends, and gives its exit status.
int RunToTheEnd(platform::Platform& plat, const platform::CourseDir& dir, platform::Trace& trace, const Options& o) {
  try {
    Runtime rt(plat, dir, trace);
    return RunPlayer(rt, o.args);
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
  const platform::CourseDir dir(o.dir);
  std::string error;
  const std::unique_ptr<platform::Platform> plat = OpenPlatform(o, std::move(script.events), trace, &error);
  if (!plat) return end(ExitStatus::kNoWindow, error);

  const int status = RunToTheEnd(*plat, dir, trace, o);
  if (!o.shot.empty()) {
    std::string png_error;
    if (!platform::WriteScreenPng(o.shot, plat->DisplayMemory(), plat->BackgroundColour(), &png_error))
      PrintError("cannot write " + png_error);
  }
  trace.Line("exit", {std::to_string(status)});
  return status;
}

}  // namespace

int RunPlayer(Runtime& rt, const std::vector<std::string>& args) {
  StartDevices(rt);
  gfx::ShowScreenImage(rt, gfx::ScreenFile(gfx::FixedScreen::kOpening));
  ShowOpeningScreen(rt);

  const auto shared = rt.dir.Read(defs::kSharedFile);
  if (!shared) {
    throw platform::ProgramExit{ExitStatus::kNoSharedFile,
                                std::string(defs::kSharedFile) + ": cannot open the shared definitions file"};
  }
  defs::LoadSharedFile(rt, *shared);

  ShowCreditScreen(rt);

  std::size_t first = 0;
  if (!args.empty() && (args[0] == "N" || args[0] == "n")) {
    rt.shell.AuthoringMode = true;
    first = 1;
  }
  std::size_t i = first;
  while (i < args.size()) {
    if (!RunLesson(rt, args[i])) break;
    if (rt.shell.NextLessonName.empty()) ++i;
  }

  // The closing window's lines live in the shared block: run it before the block goes.
  RunClosingWindow(rt);
  defs::ReleaseStore(rt, defs::Block::kShared);
  gfx::FreeShapeList(rt, gfx::kMainShapeList);
  return platform::Code(ExitStatus::kNormal);
}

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
  const Options& o = *parsed;
  if (o.help || o.version) {
    std::fputs((o.help ? HelpText() : VersionText()).c_str(), stdout);
    return platform::Code(ExitStatus::kNormal);
  }
  platform::Trace trace;
  if (!o.trace.empty() && !trace.OpenFile(o.trace)) {
    PrintError("cannot write the trace file " + o.trace);
    return platform::Code(ExitStatus::kBadCommandLine);
  }
  return StartRun(o, trace);
}

}  // namespace slate::shell
