// One course played: start-up, each lesson in turn through the loading sequence, shut-down.
#include "shell/lesson_loop.h"

#include <string>

#include "core/runtime.h"
#include "defs/command_fields.h"
#include "defs/course_files.h"
#include "defs/lines.h"
#include "defs/loader.h"
#include "gfx/packed.h"
#include "gfx/shapes.h"
#include "lang/words.h"
#include "platform/files/exit.h"
#include "platform/files/say.h"
#include "platform/files/stop_signal.h"
#include "record/hooks.h"
#include "shell/author_watch.h"
#include "shell/chooser.h"
#include "shell/devices.h"
#include "shell/help_screen.h"
#include "shell/notice.h"
#include "shell/lesson_path.h"
#include "shell/screens.h"

namespace slate::shell {

using lang::Tr;

namespace {

using platform::ExitStatus;

// A file the lessons name that the player needs: without it the run ends with status 104.
std::vector<std::uint8_t> ReadNamedFile(Runtime& rt, std::string_view name, std::string_view what) {
  auto bytes = rt.dir.Read(name);
  if (!bytes) {
    throw platform::ProgramExit{ExitStatus::kCannotRead, Tr("%s: cannot read the %s", name, Tr(what))};
  }
  return std::move(*bytes);
}

// Loads the lesson's include file when it names one that is not loaded already.
void LoadIncludeOf(Runtime& rt, const defs::IncludeLine& include) {
  ShellState& sh = rt.shell;
  if (include.name.empty() || include.name == sh.loaded_include) return;
  sh.loaded_include = include.name;
  defs::LoadIncludeFile(rt, include.name, ReadNamedFile(rt, include.name, lang::TrMark("include file")));
}

}  // namespace

// Read literally, the loop would look for LESSON.TXT.def and never run LESSON.TXT, which the
// lessons and the help both offer; so a name with a dot is looked for as it stands.
std::string ExistenceCheckName(const std::string& lesson) {
  if (lesson.find('.') != std::string::npos) return lesson;
  return defs::Cut(lesson + ".def", defs::kFileNameLength);
}

namespace {

// The lesson loop ends at a lesson that is not there; a mistyped name should not end the run
// without a word, so the trace and standard error both say which file was looked for.
void ReportMissingLesson(Runtime& rt, const std::string& file) {
  rt.trace.Line("no-lesson", {file});
  rt.trace.Flush();
  Tell(rt.plat, rt.dir.Exists(file) ? Tr("%s: cannot be read in the course directory %s", file, rt.dir.Root().string())
                                    : Tr("%s: no such lesson file in the course directory %s", file, rt.dir.Root().string()));
}

// One pass of the lesson loop; false when the lesson's file does not exist.
bool RunLessonOnce(Runtime& rt, const std::string& argument, const LessonResume& resume) {
  ShellState& sh = rt.shell;
  sh.current_lesson = defs::Cut(ChooseLessonName(argument, sh.NextLessonName), defs::kFileNameLength);
  sh.NextLessonName.clear();
  rt.defs.LessonPath.clear();

  const std::string checked = ExistenceCheckName(sh.current_lesson);
  const auto head = rt.dir.Read(checked);
  if (!head) {
    ReportMissingLesson(rt, checked);
    return false;
  }
  LoadIncludeOf(rt, defs::ReadIncludeName(*head));

  sh.current_lesson = LessonFileOf(sh.current_lesson);
  defs::LoadLessonFile(rt, sh.current_lesson, ReadNamedFile(rt, sh.current_lesson, lang::TrMark("lesson file")));
  if (resume) resume(rt);
  rt.trace.Line("lesson", {sh.current_lesson});
  rt.plat.SetTitle(FolderName(rt.dir.Root()) + " - " + sh.current_lesson);

  record::LessonStarted(rt);
  RunLessonPath(rt);
  record::LessonEnded(rt);
  defs::DropLesson(rt);
  return true;
}

// A pass of the lesson loop, run again when an author saves a file of the course (--watch).
bool RunLesson(Runtime& rt, const std::string& argument) {
  return RunWatchedLesson(rt, argument, [&rt](const std::string& lesson, const LessonResume& resume) {
    return RunLessonOnce(rt, lesson, resume);
  });
}

}  // namespace

std::string LessonFileOf(const std::string& lesson) {
  const std::string name = defs::Cut(lesson, defs::kFileNameLength);
  if (name.find('.') != std::string::npos) return name;
  return defs::Cut(name + ".DEF", defs::kFileNameLength);
}

std::size_t FirstLessonArgument(const std::vector<std::string>& args) {
  return !args.empty() && (args[0] == "N" || args[0] == "n") ? 1 : 0;
}

void LoadSharedDefinitions(Runtime& rt) {
  const auto shared = rt.dir.Read(defs::kSharedFile);
  if (!shared) {
    throw platform::ProgramExit{ExitStatus::kNoSharedFile,
                                Tr("%s: cannot open the shared definitions file", defs::kSharedFile)};
  }
  defs::LoadSharedFile(rt, *shared);
}

namespace {

// Start-up and the opening: the devices, the opening picture, the shared windows, the credits.
void StartCourse(Runtime& rt) {
  rt.plat.SetTitle(FolderName(rt.dir.Root()));
  // What the learner did on the chooser before the opening belongs to no lesson.
  record::InputAside(rt);
  StartDevices(rt);
  rt.shell.help_screen = ShowHelpOverCourse;
  gfx::ShowScreenImage(rt, gfx::ScreenFile(gfx::FixedScreen::kOpening));
  ShowOpeningScreen(rt);

  LoadSharedDefinitions(rt);

  ShowCreditScreen(rt);
}

// Shut-down: the closing window, then the shared windows and the main library go.
int CloseCourse(Runtime& rt) {
  // The closing window's lines live in the shared block: run it before the block goes.
  RunClosingWindow(rt);
  defs::ReleaseStore(rt, defs::Block::kShared);
  gfx::FreeShapeList(rt, gfx::kMainShapeList);
  return platform::Code(ExitStatus::kNormal);
}

}  // namespace

int RunPlayer(Runtime& rt, const std::vector<std::string>& args) {
  StartCourse(rt);
  std::size_t i = FirstLessonArgument(args);
  if (i > 0) rt.shell.AuthoringMode = true;
  while (i < args.size()) {
    platform::StopIfAsked();
    if (!RunLesson(rt, args[i])) break;
    if (rt.shell.NextLessonName.empty()) ++i;
  }
  return CloseCourse(rt);
}

int RunPickedLessons(Runtime& rt, bool authoring, const std::string& first, const PickLesson& pick) {
  StartCourse(rt);
  rt.shell.AuthoringMode = authoring;
  std::optional<std::string> lesson = first;
  while (lesson) {
    // The picked lesson runs, and the lessons it chains after it, as from the command line.
    do {
      platform::StopIfAsked();
      if (!RunLesson(rt, *lesson)) break;
    } while (!rt.shell.NextLessonName.empty());
    lesson = pick();
    record::InputAside(rt);
  }
  return CloseCourse(rt);
}

}  // namespace slate::shell
