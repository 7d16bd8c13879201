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
#include "record/hooks.h"
#include "shell/chooser.h"
#include "shell/course_browser.h"
#include "shell/course_list.h"
#include "shell/course_speech.h"
#include "shell/lesson_loop.h"
#include "shell/lesson_progress.h"
#include "shell/notice.h"
#include "shell/own_screen.h"
#include "shell/path_entry.h"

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

// The player's arguments for continuing the lesson of `point`: its lesson in place of the first
// lesson named, when none is named or that one is the point's; nothing, said in one line, when
// another lesson is named, which then starts afresh.
std::optional<std::vector<std::string>> ResumedArguments(const std::vector<std::string>& args,
                                                         const record::ResumePoint& point) {
  const std::size_t first = FirstLessonArgument(args);
  std::vector<std::string> resumed(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(first));
  resumed.push_back(point.lesson);
  if (first < args.size()) {
    if (!LoadsLessonFile(args[first], point.lesson)) {
      Say(Tr("the resume point is of the lesson %s, not of %s, which starts afresh", point.lesson, args[first]));
      return std::nullopt;
    }
    resumed.insert(resumed.end(), args.begin() + static_cast<std::ptrdiff_t>(first) + 1, args.end());
  }
  return resumed;
}

// The course browser on a screen of its own; a course picked there is opened in place of the
// one that runs (as a dropped folder is), and leaving it gives nothing.
std::optional<std::filesystem::path> Browse(platform::Platform& plat, const Runtime& rt, const CourseRequest& request,
                                            bool back) {
  plat.SetTitle(Tr("Slate - open a course"));
  Runtime own(plat, rt.dir, rt.trace);
  return BrowseForCourse(own, request.places, "", back);
}

// The learner chose to continue a lesson on the chooser: the course starts again, and the
// lesson's input is replayed from its opening on.
struct ContinueLesson {
  record::ResumePoint point;
};

// Continues the lesson of `point`: its input is replayed first, in the player's own time.
void StartReplay(Runtime& rt, const record::ResumePoint& point) {
  rt.plat.Replay(record::ReplayScript(point.input));
  record::Resuming(rt, point);
}

// What the course's record says of its learner's lessons.
CourseProgress ProgressOf(const Runtime& rt, const CourseRecord& record) {
  return ReadCourseProgress(record.ReadBack(), record.Learner(), FolderName(rt.dir.Root()));
}

// The chooser's lessons, each picked in turn: the lesson chooser is shown (over the course, once
// it runs) until the learner picks a lesson, which is given, or leaves, which gives nothing.
// A course picked there (the demo, the browser's) is opened instead. The rows say which lessons
// the learner has done and which they left before the end; a lesson left is offered to be
// continued, which starts the course again (ContinueLesson). The learner may give their name.
class LessonPicker {
 public:
  LessonPicker(Runtime& course, const CourseRequest& request, CourseRecord& record, ChooserMenu menu)
      : course_(course), request_(request), record_(record), menu_(std::move(menu)),
        own_(course.plat, course.dir, course.trace) {}

  // The learner's pick.
  std::optional<std::string> Pick() {
    for (;;) {
      const CourseProgress progress = ProgressOf(course_, record_);
      ChooserMenu menu = menu_;
      MarkLessons(menu, progress);
      menu.learner = record_.LearnerChangeable() ? record_.Learner() : std::string();
      course_.plat.SetTitle(Tr("%s - choose a lesson", menu.course));
      const ChooserChoice choice = RunChooser(own_, menu);
      switch (choice.kind) {
        case ChooserChoice::Kind::kLesson: {
          menu_.selected = choice.row;
          const auto point = PointToContinue(progress, choice.lesson);
          if (!point) return choice.lesson;
          const std::string& label = menu.rows[static_cast<std::size_t>(choice.row)].label;
          const ContinueAnswer answer = OfferToContinue(own_, menu.course, label, true);
          if (answer == ContinueAnswer::kContinue) throw ContinueLesson{*point};
          if (answer == ContinueAnswer::kAfresh) return choice.lesson;
          break;
        }
        case ChooserChoice::Kind::kFolder:
          throw platform::OpenCourse{choice.folder};
        case ChooserChoice::Kind::kBrowse:
          if (const auto folder = Browse(course_.plat, course_, request_, true)) throw platform::OpenCourse{*folder};
          break;
        case ChooserChoice::Kind::kLearner:
          AskLearner();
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

  // The lesson `file` highlighted when the chooser comes again.
  void Highlight(std::string_view file) {
    for (std::size_t i = 0; i < menu_.rows.size(); ++i) {
      if (LoadsLessonFile(menu_.rows[i].choice.lesson, file)) menu_.selected = static_cast<int>(i);
    }
  }

 private:
  // Lets the learner type their name: the record is theirs from now on, and the name is
  // remembered for the next run.
  void AskLearner() {
    const auto typed = TypeLine(own_, NameEntry(menu_.course), record_.Learner());
    if (!typed) return;
    const std::size_t first = typed->find_first_not_of(' ');
    const std::string name = first == std::string::npos ? std::string() : typed->substr(first, typed->find_last_not_of(' ') - first + 1);
    if (const auto bad = BadLearnerName(name)) {
      Tell(course_.plat, *bad);
      return;
    }
    record_.ChangeLearner(name);
    if (request_.remembered != nullptr) {
      if (const auto why = NoteLearner(*request_.remembered, name)) Tell(course_.plat, *why);
    }
  }

  Runtime& course_;
  const CourseRequest& request_;
  CourseRecord& record_;
  ChooserMenu menu_;
  Runtime own_;  // the chooser draws with its own state, so that the course's stays as it was
};

// Offers the course's lessons on the chooser and plays those the learner picks; a lesson the
// learner chose to continue there is played first, from its resume point.
int OfferLessons(Runtime& rt, const CourseRequest& request, CourseRecord& record, ChooserMenu menu) {
  const bool authoring = FirstLessonArgument(request.args) == 1;
  menu.details = authoring;
  menu.browser = true;
  LessonPicker picker(rt, request, record, std::move(menu));
  std::optional<std::string> first;
  if (request.resume && request.resume_picked) {
    picker.Highlight(request.resume->lesson);
    StartReplay(rt, *request.resume);
    first = request.resume->lesson;
  } else {
    first = picker.Pick();
  }
  // Leaving before any lesson ends the run before the course has begun: nothing closes.
  if (!first) return platform::Code(ExitStatus::kNormal);
  return RunPickedLessons(rt, authoring, *first, [&picker] { return picker.PickAgain(); });
}

// Plays the lessons `args` names, the first of them continued from where the learner left it
// when the record says they left it before its end and they choose so; Esc on that offer leaves.
int PlayNamedLessons(Runtime& rt, const std::vector<std::string>& args, const CourseRecord& record) {
  const std::size_t first = FirstLessonArgument(args);
  const auto point = first < args.size() ? PointToContinue(ProgressOf(rt, record), args[first]) : std::nullopt;
  const auto resumed = point ? ResumedArguments(args, *point) : std::nullopt;
  if (!resumed) return RunPlayer(rt, args);
  std::string label = args[first];
  const ChooserMenu lessons = MenuForFolder(rt.dir.Root(), ListLessons(rt.dir), true, std::nullopt);
  for (const ChooserRow& row : lessons.rows) {
    if (LoadsLessonFile(row.choice.lesson, point->lesson)) label = row.label;
  }
  Runtime own(rt.plat, rt.dir, rt.trace);
  switch (OfferToContinue(own, lessons.course, label, false)) {
    case ContinueAnswer::kContinue:
      StartReplay(rt, *point);
      return RunPlayer(rt, *resumed);
    case ContinueAnswer::kAfresh:
      return RunPlayer(rt, args);
    case ContinueAnswer::kBack:
      break;
  }
  return platform::Code(ExitStatus::kNormal);
}

// Plays the course of `rt` from its chooser, when it `offers` one, to its end; a choice of
// another folder comes back as the folder to open next. A lesson continued from its resume point
// has its input replayed first; in a desktop window, a lesson named that the learner left before
// its end is offered to be continued.
std::variant<int, std::filesystem::path> ChooseAndPlay(Runtime& rt, const CourseRequest& request, CourseRecord& record,
                                                       bool offers) {
  if (request.resume && !request.resume_picked) {
    if (const auto resumed = ResumedArguments(request.args, *request.resume)) {
      StartReplay(rt, *request.resume);
      return RunPlayer(rt, *resumed);
    }
  }
  std::vector<std::string> args = request.args;
  if (offers) {
    const bool is_course = rt.dir.Exists(platform::kSharedDefinitions);
    const std::vector<LessonEntry> lessons = is_course ? ListLessons(rt.dir) : std::vector<LessonEntry>{};
    const auto only = OnlyLesson(lessons);
    const bool offer = request.choose || !is_course || lessons.size() > 1 || request.resume_picked;
    if (offer) {
      return OfferLessons(rt, request, record, MenuForFolder(request.folder, lessons, is_course, InstalledDemoFolder()));
    }
    if (only) args.push_back(*only);
  }
  if (request.continues_named && !request.resume) return PlayNamedLessons(rt, args, record);
  return RunPlayer(rt, args);
}

// Plays one course, keeping its learner record when the run keeps one (a folder that holds no
// course has none); a choice of another folder comes back as the folder to open next.
std::variant<int, std::filesystem::path> PlayCourse(platform::Platform& plat, platform::Trace& trace,
                                                    const CourseRequest& request) {
  const bool lessons_named =
      request.args.size() > FirstLessonArgument(request.args) || (request.resume && !request.resume_picked);
  const bool offers = !lessons_named && (request.window || request.choose);
  const bool browses = !lessons_named && request.browse;
  const platform::CourseDir dir = OpenedCourse(plat, request.folder, offers || browses, request.files);
  Runtime rt(plat, dir, trace);
  rt.seen.observer = request.observer;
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
    auto outcome = ChooseAndPlay(rt, request, record, offers);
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
    } catch (ContinueLesson& go_on) {
      // The same course starts again, its lesson continued from where the learner left it.
      request.resume = std::move(go_on.point);
      request.resume_picked = true;
      continue;
    }
    if (const int* status = std::get_if<int>(&outcome)) return *status;
    // Another course starts from its opening, as if named on the command line alone; the learner
    // who chose it is there to pick its lessons as in a window, a headless run's script too.
    request.folder = std::get<std::filesystem::path>(outcome);
    const bool authoring = FirstLessonArgument(request.args) == 1;
    request.args = authoring ? std::vector<std::string>{request.args.front()} : std::vector<std::string>{};
    request.choose = false;
    request.resume.reset();
    request.browse = false;
    request.window = true;
  }
}

}  // namespace slate::shell
