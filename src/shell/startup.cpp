// The program entry: the command line, the backend it asks for, the courses played and the
// screen, recording and trace line the run ends with.
#include "shell/startup.h"

#include <cstdio>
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
#include "platform/files/run_files.h"
#include "platform/files/say.h"
#include "platform/files/script.h"
#include "platform/files/standard_streams.h"
#include "platform/files/stop_signal.h"
#include "platform/machine/headless.h"
#include "platform/machine/window_platform.h"
#include "shell/lesson_loop.h"
#include "shell/notice.h"
#include "shell/options.h"
#include "shell/places.h"
#include "shell/progress.h"
#include "shell/remembered.h"
#include "shell/run_outputs.h"
#include "shell/script_file.h"
#include "shell/session.h"
#include "shell/text_stream.h"

namespace slate::shell {

namespace {

using lang::Tr;
using platform::ExitStatus;
using platform::Say;

// The backend the options ask for, a window with `window`'s settings; nothing (and `error` set)
// when no window can be opened.
std::unique_ptr<platform::Platform> OpenPlatform(const Options& o, const WindowSettings& window,
                                                 platform::Script script, platform::Trace& trace,
                                                 std::string* error) {
  if (o.headless) {
    return std::make_unique<platform::HeadlessPlatform>(std::move(script), trace,
                                                        platform::HeadlessPlatform::Options{o.no_mouse});
  }
  // What neither the command line nor the settings file says keeps the window's default.
  platform::WindowOptions w;
  w.scale = window.scale.value_or(w.scale);
  w.fullscreen = window.fullscreen.value_or(w.fullscreen);
  w.fit = window.fit.value_or(w.fit);
  w.aspect = window.aspect.value_or(w.aspect);
  w.mute = window.mute.value_or(w.mute);
  w.speak = window.speak.value_or(w.speak);
  w.no_mouse = o.no_mouse;
  w.language = lang::CurrentLanguage();
  w.draw_notice = DrawNotice;
  w.record_path = o.record;
  w.module = o.window_module;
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

// Keeps what the learner changed of the window (Ctrl+M, Alt+Enter, its size) for the next run;
// a memory that cannot be written is said, and the run ends as it would.
void RememberChanges(const platform::Platform& plat, RunMemory& memory) {
  if (!memory.file) return;
  if (const auto why = NoteChangedSettings(*memory.file, ChangedSettings(plat.LearnerChanges()))) Say(*why);
}

// Plays the courses to their end, whatever way it ends, and gives the exit status; every course
// file read is noted in `files`, `observer` (when any) is told of what the learner sees, and
// `progress` says what the learner record keeps, `memory` notes the courses a window run opens,
// and `resume` is the point the lesson is continued from, if any. A run `in_page` plays the lesson
// its page names as the page always did: a platform the page runs in keeps the point to continue.
int RunToTheEnd(platform::Platform& plat, platform::Trace& trace, const Options& o, platform::RunFiles& files,
                seen::Observer* observer, ProgressRequest* progress, RunMemory& memory,
                std::optional<record::ResumePoint> resume, bool in_page) {
  try {
    CourseRequest request;
    request.folder = o.dir;
    request.args = o.args;
    request.choose = o.choose;
    request.window = !o.headless;
    request.continues_named = !o.headless && !in_page;
    request.observer = observer;
    request.files = &files;
    request.progress = progress;
    request.browse = StartsInBrowser(o);
    request.places = FindPlaces(memory.state.recent);
    request.remembered = memory.file ? &*memory.file : nullptr;
    request.resume = std::move(resume);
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

// Why the course directory cannot be played, when it cannot. A window opened on a folder with
// no lesson named offers a course instead (the chooser's "holds no course" screen); every
// other run of a folder without the shared file would end at it, after the opening picture.
std::optional<std::pair<ExitStatus, std::string>> RefusedCourse(const Options& o) {
  std::error_code ec;
  if (!std::filesystem::is_directory(o.dir, ec) && !platform::IsCourseFile(o.dir)) {
    const bool there = std::filesystem::exists(o.dir, ec);
    return std::pair{ExitStatus::kBadCommandLine,
                     there ? Tr("the course directory %s is not a directory", o.dir)
                           : Tr("the course directory %s does not exist", o.dir)};
  }
  const bool lessons_named = FirstLessonArgument(o.args) < o.args.size();
  // A window, or the course browser, offers what there is instead.
  const bool offers = (!o.headless && !lessons_named) || StartsInBrowser(o);
  const platform::CourseOpening opened = platform::OpenCourseDir(o.dir);
  if (!opened.dir) return offers ? std::nullopt : std::optional(std::pair{ExitStatus::kNoSharedFile, opened.problem});
  if (opened.dir->Exists(platform::kSharedDefinitions) || offers) return std::nullopt;
  return std::pair{ExitStatus::kNoSharedFile, platform::NoCourseLine(o.dir)};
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

// What the run keeps of the learner record: the file --record-progress names (opened in
// `file`), else the page's, else in a window run without a script one file per course in the
// learner's state folder; none with --no-progress or headless. A refusal, when the file cannot be.
std::optional<std::string> AskForProgress(const Options& o, const PageOutputs& page, const Remembered& remembered,
                                          std::optional<ProgressFile>& file, ProgressRequest& progress) {
  if (o.no_progress) return std::nullopt;
  progress.learner = LearnerOfRun(o.learner, !o.headless, remembered);
  progress.learner_named = !o.learner.empty();
  progress.virtual_clock = o.headless;
  progress.run_listener = page.run;
  if (!o.record_progress.empty()) {
    file.emplace(o.record_progress, ProgressFile::Folders::kMustExist);
    if (!file->Status().ok()) return Tr("cannot write the learner record %s", file->Status().reason);
    progress.sink = &*file;
    progress.file = o.record_progress;
  } else if (page.progress != nullptr) {
    progress.sink = page.progress;
  } else {
    progress.per_course = !o.headless && o.script.empty();
  }
  return std::nullopt;
}

// Starts a run whose command line has been read; the trace is open, and `files` holds what the
// command line names. The text stream, when asked for, is the one told of what the learner
// sees; else the page's observer.
int StartRun(const Options& o, platform::Trace& trace, platform::RunFiles& files, const PageOutputs& page) {
  seen::Observer* observer = page.observer;
  // From here on the trace is open, so a refused command line ends like any other run.
  auto end = [&trace](int status, const std::string& message) {
    trace.Flush();
    Say(message);
    return TraceExit(trace, status);
  };
  ScriptRead script = ReadScriptFile(o);
  if (script.refusal) return end(script.refusal->status, script.refusal->message);
  std::optional<record::ResumePoint> resume;
  if (!o.resume.empty()) {
    std::string why;
    resume = ReadResumeFile(o.resume, &why);
    if (!resume) return end(platform::Code(ExitStatus::kBadCommandLine), why);
  }
  if (const auto refused = RefusedCourse(o)) return end(platform::Code(refused->first), refused->second);
  if (const auto refused = RefusedOutput(o, script.script, files))
    return end(platform::Code(ExitStatus::kOutputFailed), *refused);
  std::optional<StreamSink> text_sink;
  std::optional<TextStream> text_stream;
  if (!o.text.empty()) {
    text_sink.emplace(o.text);
    if (!text_sink->Status().ok())
      return end(platform::Code(ExitStatus::kOutputFailed), Tr("cannot write the text stream %s", text_sink->Status().reason));
    observer = &text_stream.emplace(*text_sink);
  }
  std::optional<ProgressFile> progress_file;
  ProgressRequest progress;
  RunMemory memory = ReadMemory(o);
  if (const auto refused = AskForProgress(o, page, memory.state, progress_file, progress))
    return end(platform::Code(ExitStatus::kOutputFailed), *refused);
  std::string error;
  std::vector<std::string> warnings;
  auto window = ResolveWindowSettings(o, !o.headless, &error, &warnings);
  if (!window) return end(platform::Code(ExitStatus::kBadCommandLine), error);
  for (const std::string& warning : warnings) Say(warning);
  if (window->language) lang::UseLanguage(*window->language);
  // What the learner changed in the window last stands over the settings file, and the command
  // line over both.
  if (!o.headless && !o.no_config) window = WithRemembered(*window, memory.state, o.window);
  const std::unique_ptr<platform::Platform> plat = OpenPlatform(o, *window, std::move(script.script), trace, &error);
  if (!plat) return end(platform::Code(ExitStatus::kNoWindow), error);
  // What the settings file left out is said in the window too: its first line, once it is open.
  if (!warnings.empty()) plat->ShowNotice(warnings.front());

  // A page is told of every lesson run; a desktop run has no page.
  const bool in_page = page.run != nullptr;
  const int played = RunToTheEnd(*plat, trace, o, files, observer, &progress, memory, std::move(resume), in_page);
  RememberChanges(*plat, memory);
  int status = WriteOutputs(o, *plat, played, files);
  if (progress.failed) status = WithOutputFailure(status);
  return TraceExit(trace, status);
}

// Puts the trace in place, unless it has become one of the files the run read; the status.
int CloseTrace(const Options& o, platform::Trace& trace, const platform::RunFiles& files, int status) {
  if (!o.trace.empty()) {
    const platform::WriteResult clash = files.InputClash(o.trace, platform::DashTarget::kStandardError);
    if (!clash.ok()) {
      trace.Abandon();
      Say(Tr("cannot write the trace %s", clash.reason));
      return WithOutputFailure(status);
    }
  }
  const platform::WriteResult closed = trace.Close();
  if (closed.ok()) return status;
  Say(closed.reason);
  return WithOutputFailure(status);
}

// Runs with the trace the options ask for, and closes it; the exit status. An output that would
// replace an input or another output is refused before the trace is opened, so that the trace
// replaces nothing either.
int RunTraced(const Options& o, const PageOutputs& page) {
  platform::RunFiles files;
  if (const auto clash = NoteRunFiles(o, files)) {
    Say(*clash);
    return platform::Code(ExitStatus::kOutputFailed);
  }
  platform::Trace trace;
  if (!o.trace.empty()) {
    const platform::WriteResult opened = trace.OpenFile(o.trace);
    if (!opened.ok()) {
      // A trace on a FIFO waits for its reader; a stop signal ends the wait, and the run.
      if (const std::optional<platform::ProgramExit> stop = platform::StopExit()) {
        Say(stop->message);
        return stop->status;
      }
      Say(Tr("cannot write the trace %s", opened.reason));
      return platform::Code(ExitStatus::kOutputFailed);
    }
  }
  int status = 0;
  try {
    status = StartRun(o, trace, files, page);
  } catch (const std::bad_alloc&) {
    // What could not be had is given back by now: the end is traced as any other.
    Say(Tr("out of memory"));
    status = TraceExit(trace, platform::Code(ExitStatus::kOutOfMemory));
  }
  return CloseTrace(o, trace, files, status);
}

}  // namespace

// Before anything else: a closed standard stream is held, so that no file takes its place, and a
// write past the file-size limit is a failed write rather than the end of the process.
int Start(int argc, char** argv) {
  platform::HoldClosedStandardStreams();
  platform::IgnoreFileSizeLimit();
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return Start(arguments);
}

int Start(const std::vector<std::string>& arguments, const PageOutputs& page) {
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
      if (const auto failure = platform::StandardOutputFailure()) {
        Say(*failure);
        return platform::Code(ExitStatus::kStandardOutputFailed);
      }
      return platform::Code(ExitStatus::kNormal);
    }
    if (o.list) return ListCourse(o);
    // The bell and the trace write to streams that a reader may close; the run goes on.
    platform::IgnoreBrokenPipes();
    // In a window, SDL turns these signals into a request to close the window.
    if (o.headless) platform::CatchStopSignals();
    return RunTraced(o, page);
  } catch (const platform::ProgramExit& e) {
    // An end that nothing closer caught (none is expected): its line and status, not an abort.
    if (!e.message.empty()) Say(e.message);
    return e.status;
  } catch (const std::bad_alloc&) {
    Say(Tr("out of memory"));
    return platform::Code(ExitStatus::kOutOfMemory);
  }
}

}  // namespace slate::shell
