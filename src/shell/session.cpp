// One run over course folders, around the player's own start-up and lesson loop.
#include "shell/session.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <variant>

#include "core/runtime.h"
#include "lang/words.h"
#include "platform/files/course_dir.h"
#include "platform/files/course_folder.h"
#include "platform/files/exit.h"
#include "platform/files/say.h"
#include "platform/files/standard_streams.h"
#include "platform/files/trace.h"
#include "platform/machine/platform.h"
#include "shell/author_watch.h"
#include "shell/chooser.h"
#include "shell/course_browser.h"
#include "shell/course_list.h"
#include "shell/course_speech.h"
#include "shell/lesson_loop.h"
#include "shell/notice.h"
#include "shell/own_screen.h"

namespace slate::shell {

using lang::Tr;

namespace {

using platform::EnvironmentValue;
using platform::ExitStatus;
using platform::Say;

// Notes a course opened in a window among those opened last; a memory that cannot be written
// is said and the run goes on.
void NoteCourse(platform::Platform& plat, RememberedFile& remembered, const std::filesystem::path& folder) {
  if (const auto why = NoteOpenedCourse(remembered, folder)) Tell(plat, *why);
}

// The lessons to run when none were named: the course's only lesson in a window; nothing
// headless, where a run without lessons shows the opening and closing only.
std::optional<std::string> OnlyLesson(const std::vector<LessonEntry>& lessons) {
  if (lessons.size() != 1) return std::nullopt;
  return lessons.front().name;
}

// The course directory of `folder` (a folder or a course file). A course file that cannot be
// read ends the run with its one line, unless the chooser is to offer what the folder holds:
// then, as for a folder without a course, it offers the demo course instead.
platform::CourseDir OpenedCourse(platform::Platform& plat, const std::filesystem::path& folder, bool offers,
                                 platform::RunFiles* files) {
  platform::CourseOpening opened = platform::OpenCourseDir(folder, files);
  if (!opened.dir && !offers) throw platform::ProgramExit(ExitStatus::kNoSharedFile, opened.problem);
  if (!opened.dir) {
    Tell(plat, opened.problem);
    return platform::CourseDir(folder, files);
  }
  if (!opened.skipped.empty()) Tell(plat, platform::LeftOutLine(folder.string(), opened.skipped));
  return std::move(*opened.dir);
}

// The course browser on a screen of its own; a course picked there is opened in place of the
// one that runs (as a dropped folder is), and leaving it gives nothing.
std::optional<std::filesystem::path> Browse(platform::Platform& plat, const Runtime& rt, const CourseRequest& request,
                                            bool back) {
  plat.SetTitle(Tr("Slate - open a course"));
  Runtime own(plat, rt.dir, rt.trace);
  return BrowseForCourse(own, request.places, "", back);
}

// The chooser's lessons, each picked in turn: the lesson chooser is shown (over the course, once
// it runs) until the learner picks a lesson, which is given, or leaves, which gives nothing.
// A course picked there (the demo, the browser's) is opened instead.
class LessonPicker {
 public:
  LessonPicker(Runtime& course, const CourseRequest& request, ChooserMenu menu)
      : course_(course), request_(request), menu_(std::move(menu)), own_(course.plat, course.dir, course.trace) {}

  // The learner's pick.
  std::optional<std::string> Pick() {
    for (;;) {
      course_.plat.SetTitle(Tr("%s - choose a lesson", menu_.course));
      const ChooserChoice choice = RunChooser(own_, menu_);
      switch (choice.kind) {
        case ChooserChoice::Kind::kLesson:
          menu_.selected = choice.row;
          return choice.lesson;
        case ChooserChoice::Kind::kFolder:
          throw platform::OpenCourse{choice.folder};
        case ChooserChoice::Kind::kBrowse:
          if (const auto folder = Browse(course_.plat, course_, request_, true)) throw platform::OpenCourse{*folder};
          break;
        case ChooserChoice::Kind::kLeave:
          return std::nullopt;
        case ChooserChoice::Kind::kLook:
        case ChooserChoice::Kind::kType:
          break;
      }
    }
  }

  // The pick after a lesson: the chooser over the course, which gets its screen back cleared.
  std::optional<std::string> PickAgain() {
    const ScreenOver over(course_, ScreenOver::Restore::kClearScreen);
    return Pick();
  }

 private:
  Runtime& course_;
  const CourseRequest& request_;
  ChooserMenu menu_;
  Runtime own_;  // the chooser draws with its own state, so that the course's stays as it was
};

// Offers the course's lessons on the chooser and plays those the learner picks.
int OfferLessons(Runtime& rt, const CourseRequest& request, ChooserMenu menu) {
  const bool authoring = FirstLessonArgument(request.args) == 1;
  menu.details = authoring;
  menu.browser = true;
  LessonPicker picker(rt, request, std::move(menu));
  const auto first = picker.Pick();
  // Leaving before any lesson ends the run before the course has begun: nothing closes.
  if (!first) return platform::Code(ExitStatus::kNormal);
  return RunPickedLessons(rt, authoring, *first, [&picker] { return picker.PickAgain(); });
}

// Plays the course of `rt` from its chooser, when it `offers` one, to its end; a choice of
// another folder comes back as the folder to open next.
std::variant<int, std::filesystem::path> ChooseAndPlay(Runtime& rt, const CourseRequest& request, bool offers) {
  std::vector<std::string> args = request.args;
  if (offers) {
    const bool is_course = rt.dir.Exists(platform::kSharedDefinitions);
    const std::vector<LessonEntry> lessons = is_course ? ListLessons(rt.dir) : std::vector<LessonEntry>{};
    const auto only = OnlyLesson(lessons);
    const bool offer = request.choose || !is_course || lessons.size() > 1;
    if (offer) return OfferLessons(rt, request, MenuForFolder(request.folder, lessons, is_course, InstalledDemoFolder()));
    if (only) args.push_back(*only);
  }
  return RunPlayer(rt, args);
}

// Plays one course, keeping its learner record when the run keeps one (a folder that holds no
// course has none); a choice of another folder comes back as the folder to open next.
std::variant<int, std::filesystem::path> PlayCourse(platform::Platform& plat, platform::Trace& trace,
                                                    const CourseRequest& request) {
  const bool lessons_named = request.args.size() > FirstLessonArgument(request.args);
  const bool offers = !lessons_named && (request.window || request.choose);
  const bool browses = !lessons_named && request.browse;
  const platform::CourseDir dir = OpenedCourse(plat, request.folder, offers || browses, request.files);
  Runtime rt(plat, dir, trace);
  rt.seen.observer = request.observer;
  const CourseWatching watching(rt, request.watch);
  if (browses) {
    const auto folder = Browse(plat, rt, request, false);
    if (!folder) return platform::Code(ExitStatus::kNormal);
    return *folder;
  }
  const bool is_course = dir.Exists(platform::kSharedDefinitions);
  if (is_course && request.remembered) NoteCourse(plat, *request.remembered, request.folder);
  CourseRecord record(rt, is_course ? request.progress : nullptr);
  // A window may read the screen aloud; headless, nobody listens.
  std::optional<CourseSpeech> speech;
  if (request.window) speech.emplace(rt);
  try {
    auto outcome = ChooseAndPlay(rt, request, offers);
    record.Leave();
    return outcome;
  } catch (...) {
    // However the course is left (a stop, the end of a script, another folder opened), the
    // lesson in progress is suspended in the record before the run goes on.
    record.Leave();
    throw;
  }
}

}  // namespace

// Any directory, course or not: a folder is never a lesson, and the message about a folder
// that holds no course then names that folder.
Options TakeCourseFolder(Options options) {
  const std::size_t first = FirstLessonArgument(options.args);
  if (first >= options.args.size()) return options;
  const std::filesystem::path candidate = options.args[first];
  // A course file is taken by its name, so that a damaged one is refused with its own line.
  std::error_code ec;
  if (!std::filesystem::is_directory(candidate, ec) && !platform::IsCourseFile(candidate)) return options;
  options.dir = candidate.string();
  options.dir_named = true;
  options.args.erase(options.args.begin() + static_cast<std::ptrdiff_t>(first));
  return options;
}

int ListCourse(const Options& options) {
  const std::string folder = options.args.empty() ? options.dir : options.args.front();
  const platform::CourseOpening opened = platform::OpenCourseDir(folder);
  if (!opened.dir || !opened.dir->Exists(platform::kSharedDefinitions)) {
    Say(opened.dir ? platform::NoCourseLine(folder) : opened.problem);
    return platform::Code(ExitStatus::kNoSharedFile);
  }
  // A name from a lesson may hold a NUL or a control character: shown as a message shows it,
  // so that no line is cut short and the columns still line up.
  std::vector<LessonEntry> lessons = ListLessons(*opened.dir);
  for (LessonEntry& l : lessons) {
    for (std::string* field : {&l.name, &l.file, &l.include, &l.first_argument}) *field = platform::PrintableLine(*field);
  }
  const std::string table = FormatLessonList(lessons);
  std::fwrite(table.data(), 1, table.size(), stdout);
  if (const auto failure = platform::StandardOutputFailure()) {
    Say(*failure);
    return platform::Code(ExitStatus::kStandardOutputFailed);
  }
  return platform::Code(ExitStatus::kNormal);
}

std::optional<std::filesystem::path> ConfigFileOf(const Options& options, bool window) {
  if (options.no_config) return std::nullopt;
  if (!options.config.empty()) return std::filesystem::path(options.config);
  if (!window) return std::nullopt;
  auto path = DefaultConfigPath(EnvironmentValue("XDG_CONFIG_HOME"), EnvironmentValue("HOME"));
  std::error_code ec;
  // The default file is there only for those who want one.
  if (path && !std::filesystem::exists(*path, ec)) path.reset();
  return path;
}

std::optional<WindowSettings> ResolveWindowSettings(const Options& options, bool window, std::string* error,
                                                    std::vector<std::string>* warnings) {
  std::vector<std::string> said;
  std::vector<std::string>& notes = warnings ? *warnings : said;
  const bool named = !options.no_config && !options.config.empty();
  const std::optional<std::filesystem::path> path = ConfigFileOf(options, window);
  if (!path) return options.window;
  const auto text = ReadConfigText(*path);
  if (!text && named) {
    *error = Tr("cannot read the config file %s", path->string());
    return std::nullopt;
  }
  if (!text) {
    // A broken default file must not keep the player from starting.
    notes.push_back(Tr("cannot read the config file %s; it is ignored", path->string()));
    if (!warnings) Say(notes.back());
    return options.window;
  }
  const ConfigFile file = ParseConfig(*text, path->string());
  notes.insert(notes.end(), file.warnings.begin(), file.warnings.end());
  if (!warnings) {
    for (const std::string& warning : file.warnings) Say(warning);
  }
  return MergeSettings(file.settings, options.window);
}

int PlayCourses(platform::Platform& plat, platform::Trace& trace, CourseRequest request) {
  for (;;) {
    std::variant<int, std::filesystem::path> outcome;
    try {
      outcome = PlayCourse(plat, trace, request);
    } catch (const platform::OpenCourse& open) {
      outcome = open.folder;
    }
    if (const int* status = std::get_if<int>(&outcome)) return *status;
    // Another course starts from its opening, as if named on the command line alone; the learner
    // who chose it is there to pick its lessons as in a window, a headless run's script too.
    request.folder = std::get<std::filesystem::path>(outcome);
    const bool authoring = FirstLessonArgument(request.args) == 1;
    request.args = authoring ? std::vector<std::string>{request.args.front()} : std::vector<std::string>{};
    request.choose = false;
    request.browse = false;
    request.window = true;
  }
}

}  // namespace slate::shell
