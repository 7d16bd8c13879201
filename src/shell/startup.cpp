// The program entry: the command line, the backend it asks for, the courses played and the
// screen, recording and trace line the run ends with.
#include "shell/startup.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lang/words.h"
#include "platform/files/course_folder.h"
#include "platform/files/exit.h"
#include "platform/files/output_file.h"
#include "platform/files/png.h"
#include "platform/files/say.h"
#include "platform/files/script.h"
#include "platform/files/stop_signal.h"
#include "platform/machine/headless.h"
#include "platform/machine/window_platform.h"
#include "shell/lesson_loop.h"
#include "shell/options.h"
#include "shell/places.h"
#include "shell/remembered.h"
#include "shell/session.h"
#include "shell/text_stream.h"

namespace slate::shell {

namespace {

using lang::Tr;
using platform::ExitStatus;

// A script is read in pieces of this size, so that no more of a stream is held than its lines.
constexpr std::size_t kScriptChunkBytes = std::size_t{64} << 10;

using platform::Say;

// The script the options name, or the one line that refuses it.
struct ScriptRead {
  platform::Script script;
  std::optional<std::string> refusal;
};

// Closes the descriptor whichever way the read ends.
struct OpenScript {
  int fd = -1;
  ~OpenScript() {
    if (fd >= 0) ::close(fd);
  }
};

// Reads the script piece by piece: a file, a pipe or a device. A stream that never ends (the
// zero device) is refused once it passes the script's bounds, without being held whole.
ScriptRead ReadScript(const Options& o) {
  if (o.script.empty()) return {};
  platform::ScriptParser parser(platform::ScriptRules{!o.no_mouse});
  OpenScript in{::open(o.script.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) return {{}, Tr("cannot read the script %s: %s", o.script, std::strerror(errno))};
  std::array<char, kScriptChunkBytes> chunk{};
  for (;;) {
    const ssize_t n = ::read(in.fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {{}, Tr("cannot read the script %s: %s", o.script, std::strerror(errno))};
    if (n == 0) break;
    if (!parser.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(n)))) break;
  }
  std::optional<platform::Script> script = parser.Finish();
  if (!script) return {{}, o.script + ":" + parser.Error()};
  return {std::move(*script), std::nullopt};
}

// The backend the options ask for, a window with `window`'s settings; nothing (and `error` set)
// when no window can be opened.
std::unique_ptr<platform::Platform> OpenPlatform(const Options& o, const WindowSettings& window,
                                                 platform::Script script, platform::Trace& trace,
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
  w.language = lang::CurrentLanguage();
  w.record_path = o.record;
  w.script = std::move(script);
  return platform::CreateWindowPlatform(std::move(w), trace, error);
}

// Why a headless run found no input when it waited for some.
std::string NoMoreInput(const Options& o) {
  if (o.script.empty()) return Tr("no input script was given (--script FILE), so a headless run has no input to wait for");
  return Tr("the input script %s was used up while the player waited for input", o.script);
}

// Whether the run starts in the course browser: --browse with no course or lesson named.
bool StartsInBrowser(const Options& o) { return o.browse && !o.dir_named && FirstLessonArgument(o.args) >= o.args.size(); }

// What the player remembers between runs, read at the start: the courses opened last count in
// every run (the browser offers them), the settings the learner changed only in a window, and a
// window run keeps the file up to date.
struct RunMemory {
  std::optional<RememberedFile> file;  // a window run's, when there is a place for it
  Remembered state;
};
RunMemory ReadMemory(const Options& o) {
  RunMemory memory;
  const auto path = RememberedPath(platform::EnvironmentValue("XDG_STATE_HOME"), platform::EnvironmentValue("HOME"));
  if (!path) return memory;
  memory.state = ReadRemembered(*path);
  if (!o.headless) memory.file = RememberedFile{*path, memory.state};
  return memory;
}

// Plays the courses to their end, whatever way it ends, and gives the exit status.
int RunToTheEnd(platform::Platform& plat, platform::Trace& trace, const Options& o, seen::Observer* observer,
                RunMemory& memory) {
  try {
    CourseRequest request;
    request.folder = o.dir;
    request.args = o.args;
    request.choose = o.choose;
    request.window = !o.headless;
    request.observer = observer;
    request.browse = StartsInBrowser(o);
    request.places = FindPlaces(memory.state.recent);
    request.remembered = memory.file ? &*memory.file : nullptr;
    return PlayCourses(plat, trace, std::move(request));
  } catch (const platform::ProgramExit& e) {
    trace.Flush();
    if (!e.message.empty()) Say(e.message);
    if (e.script_end) Say(NoMoreInput(o));
    return e.status;
  } catch (const std::bad_alloc&) {
    Say(Tr("out of memory"));
    return platform::Code(ExitStatus::kOutOfMemory);
  }
}

// A run that went as it should (to its end, or to the end of its script) whose output could
// not be written ends with the output's status; a run that failed keeps its own.
int WithOutputFailure(int status) {
  const bool went_well = status == platform::Code(ExitStatus::kNormal) ||
                         status == platform::Code(ExitStatus::kScriptUsedUp);
  return went_well ? platform::Code(ExitStatus::kOutputFailed) : status;
}

// Why a file the run reads may not take the text stream, when it is one: the script, or a file of
// the course folder (appending would change a lesson, a picture or the font).
std::optional<std::string> ReadByTheRun(const Options& o, const std::string& target) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (target == "-" || !fs::is_regular_file(fs::symlink_status(target, ec))) return std::nullopt;
  if (!o.script.empty() && fs::equivalent(target, o.script, ec)) return "it is the input script";
  const fs::path folder = fs::absolute(target, ec).parent_path();
  if (fs::equivalent(folder, o.dir, ec)) return "it is a file of the course folder, which the run reads";
  return std::nullopt;
}

// Refuses, before anything is run, an output that cannot be written: a --shot or --record
// target that is not a regular file, a recording whose file cannot be made beside it, or a text
// stream into a file the run reads.
std::optional<std::string> RefusedOutput(const Options& o) {
  if (!o.text.empty()) {
    if (const auto why = ReadByTheRun(o, o.text)) return "cannot write the text stream " + o.text + ": " + *why;
  }
  if (!o.shot.empty()) {
    const platform::WriteResult shot = platform::CheckOutputTarget(o.shot);
    if (!shot.ok()) return Tr("cannot write the shot %s", shot.reason);
  }
  if (!o.headless && !o.record.empty()) {
    const platform::OutputFile trial(o.record);
    if (!trial.Status().ok()) return Tr("cannot write the recording %s", trial.Status().reason);
  }
  return std::nullopt;
}

// Why the course directory cannot be played, when it cannot. A window opened on a folder with
// no lesson named offers a course instead (the chooser's "holds no course" screen); every
// other run of a folder without the shared file would end at it, after the opening picture.
std::optional<std::pair<ExitStatus, std::string>> RefusedCourse(const Options& o) {
  std::error_code ec;
  if (!std::filesystem::is_directory(o.dir, ec)) {
    const bool there = std::filesystem::exists(o.dir, ec);
    return std::pair{ExitStatus::kBadCommandLine,
                     there ? Tr("the course directory %s is not a directory", o.dir)
                           : Tr("the course directory %s does not exist", o.dir)};
  }
  const bool lessons_named = FirstLessonArgument(o.args) < o.args.size();
  if (platform::IsCourseFolder(o.dir) || (!o.headless && !lessons_named) || StartsInBrowser(o)) return std::nullopt;
  return std::pair{ExitStatus::kNoSharedFile,
                   Tr("%s is not a course folder (it holds no %s)", o.dir, platform::kSharedDefinitions)};
}

// Saves the --shot and the recording once the run has ended; the status they leave.
int WriteOutputs(const Options& o, platform::Platform& plat, int status) {
  const platform::WriteResult recorded = plat.FinishRecording();
  if (!recorded.ok()) {
    Say(recorded.reason);
    status = WithOutputFailure(status);
  }
  if (o.shot.empty()) return status;
  std::string png_error;
  if (!platform::WriteScreenPng(o.shot, plat.DisplayMemory(), plat.BackgroundColour(), &png_error)) {
    Say(Tr("cannot write the shot %s", png_error));
    status = WithOutputFailure(status);
  }
  return status;
}

// Writes the trace's exit line; the status, which a trace that cannot take it turns into 64.
int TraceExit(platform::Trace& trace, int status) {
  try {
    trace.Line("exit", {std::to_string(status)});
    return status;
  } catch (const platform::ProgramExit& e) {
    Say(e.message);
    return WithOutputFailure(status);
  }
}

// Starts a run whose command line has been read; the trace is open. The text stream, when asked
// for, is the one told of what the learner sees; else `observer`.
int StartRun(const Options& o, platform::Trace& trace, seen::Observer* observer) {
  // From here on the trace is open, so a refused command line ends like any other run.
  auto end = [&trace](ExitStatus status, const std::string& message) {
    trace.Flush();
    Say(message);
    return TraceExit(trace, platform::Code(status));
  };
  ScriptRead script = ReadScript(o);
  if (script.refusal) return end(ExitStatus::kBadCommandLine, *script.refusal);
  if (const auto refused = RefusedCourse(o)) return end(refused->first, refused->second);
  if (const auto refused = RefusedOutput(o)) return end(ExitStatus::kOutputFailed, *refused);
  std::optional<StreamSink> text_sink;
  std::optional<TextStream> text_stream;
  if (!o.text.empty()) {
    text_sink.emplace(o.text);
    if (!text_sink->Status().ok()) return end(ExitStatus::kOutputFailed, "cannot write the text stream " + text_sink->Status().reason);
    observer = &text_stream.emplace(*text_sink);
  }
  std::string error;
  auto window = ResolveWindowSettings(o, !o.headless, &error);
  if (!window) return end(ExitStatus::kBadCommandLine, error);
  if (window->language) lang::UseLanguage(*window->language);
  RunMemory memory = ReadMemory(o);
  // What the learner changed in the window last stands over the settings file, and the command
  // line over both.
  if (!o.headless && !o.no_config) window = MergeSettings(MergeSettings(*window, memory.state.window), o.window);
  const std::unique_ptr<platform::Platform> plat = OpenPlatform(o, *window, std::move(script.script), trace, &error);
  if (!plat) return end(ExitStatus::kNoWindow, error);

  const int status = WriteOutputs(o, *plat, RunToTheEnd(*plat, trace, o, observer, memory));
  return TraceExit(trace, status);
}

// Runs with the trace the options ask for, and closes it; the exit status.
int RunTraced(const Options& o, seen::Observer* observer) {
  platform::Trace trace;
  if (!o.trace.empty()) {
    const platform::WriteResult opened = trace.OpenFile(o.trace);
    if (!opened.ok()) {
      Say(Tr("cannot write the trace %s", opened.reason));
      return platform::Code(ExitStatus::kOutputFailed);
    }
  }
  int status = 0;
  try {
    status = StartRun(o, trace, observer);
  } catch (const std::bad_alloc&) {
    // What could not be had is given back by now: the end is traced as any other.
    Say(Tr("out of memory"));
    status = TraceExit(trace, platform::Code(ExitStatus::kOutOfMemory));
  }
  const platform::WriteResult closed = trace.Close();
  if (!closed.ok()) {
    Say(closed.reason);
    status = WithOutputFailure(status);
  }
  return status;
}

}  // namespace

int Start(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return Start(arguments);
}

int Start(const std::vector<std::string>& arguments, seen::Observer* observer) {
  try {
    // The language is known before the first word: the command line's, else the locale's (the
    // settings file, read later, may still change it).
    lang::UseLanguage(RequestedLanguage(arguments).value_or(lang::LanguageOfLocale(platform::LocaleOfEnvironment())));
    std::string error;
    const auto parsed = ParseOptions(arguments, &error);
    if (!parsed) {
      Say(error);
      return platform::Code(ExitStatus::kBadCommandLine);
    }
    const Options o = TakeCourseFolder(*parsed);
    if (o.help || o.version) {
      std::fputs((o.help ? HelpText() : VersionText()).c_str(), stdout);
      return platform::Code(ExitStatus::kNormal);
    }
    if (o.list) return ListCourse(o);
    // The bell and the trace write to streams that a reader may close; the run goes on.
    platform::IgnoreBrokenPipes();
    // In a window, SDL turns these signals into a request to close the window.
    if (o.headless) platform::CatchStopSignals();
    return RunTraced(o, observer);
  } catch (const std::bad_alloc&) {
    Say(Tr("out of memory"));
    return platform::Code(ExitStatus::kOutOfMemory);
  }
}

}  // namespace slate::shell
