// A run over course folders: the folder argument, the settings file by mode, which lesson a
// window runs when none is named, and a course opened from the window in place of the one
// that runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files/course_folder.h"
#include "platform/files/exit.h"
#include "platform/files/script.h"
#include "platform/machine/headless.h"
#include "shell/session.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Exercises the handling of course folders and window settings inside the test process, on
// temporary copies of the demo course. In the playing tests a text script becomes events for a
// headless platform, PlayCourses runs on it, and the lesson lines left in the trace show which
// lessons ran. A trace has to be told to keep its lines before the run for that check to work.
// Whether a copied course has one lesson or more decides if a window goes straight into it or
// shows the chooser.
const fs::path kDemo = fs::path(SLATE_SOURCE_DIR) / "demo";

// Leaving out LETTERS.DEF makes a course whose only lesson is DEMO. The target must not already
// hold the demo's files, since copy_file without options fails on an existing one.
void CopyDemo(const fs::path& to, bool with_letters = true) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(kDemo)) {
    if (!entry.is_regular_file()) continue;
    if (!with_letters && entry.path().filename() == "LETTERS.DEF") continue;
    fs::copy_file(entry.path(), to / entry.path().filename());
  }
}

// "Where the first lesson stands" means a position among the arguments: first, or right after "N".
// The folder's contents play no part, so an empty folder is taken as well.
TEST(SessionTest, ADirectoryWhereTheFirstLessonStandsBecomesTheCourseDirectory) {
  TempDir root;
  CopyDemo(root.Path() / "course");
  fs::create_directory(root.Path() / "plain");
  const std::string course = (root.Path() / "course").string();
  const std::string plain = (root.Path() / "plain").string();
  struct Case {
    std::vector<std::string> args;
    std::string dir;
    std::vector<std::string> left;
  };
  // For example, {"N", course, "DEMO"} gives the directory `course` and leaves {"N", "DEMO"},
  // while in {"DEMO", course} the first place is already filled, so the folder stays an argument
  // and the directory stays ".".
  for (const Case& c : {Case{{course}, course, {}}, Case{{course, "DEMO"}, course, {"DEMO"}},
                        Case{{"N", course, "DEMO"}, course, {"N", "DEMO"}}, Case{{"DEMO", course}, ".", {"DEMO", course}},
                        Case{{plain}, plain, {}}, Case{{"N", plain, "DEMO"}, plain, {"N", "DEMO"}},
                        Case{{"DEMO", plain}, ".", {"DEMO", plain}}, Case{{}, ".", {}}}) {
    Options o;
    o.args = c.args;
    const Options taken = TakeCourseFolder(o);
    EXPECT_EQ(taken.dir, c.dir) << c.args.size() << " arguments";
    EXPECT_EQ(taken.args, c.left) << c.args.size() << " arguments";
  }
}

// Points XDG_CONFIG_HOME at a folder of the test's own while it lives.
struct ConfigHome {
  explicit ConfigHome(const std::string& text) {
    dir.Write("slate/slate.conf", text);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned. An unset variable is kept apart from an empty one, so that the destructor can
    // unset it again.
    saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
  }
  // This body runs before the member `dir` is destroyed, so the variable stops naming the test's
  // folder while that folder's owner still lives.
  ~ConfigHome() {
    if (saved) {
      setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }
  TempDir dir;
  std::optional<std::string> saved;
};

TEST(SessionTest, TheDefaultSettingsFileCountsOnlyWhenAWindowOpens) {
  ConfigHome home("scale = 5\nmute = yes\n");
  Options o;
  // An explicit false against the file's "mute = yes" shows that the command line wins because the
  // option was given, not because it is true. Scale is left unset and so comes from the file.
  o.window.mute = false;
  std::string error;
  const auto window = ResolveWindowSettings(o, true, &error);
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(window->scale, 5);
  EXPECT_EQ(window->mute, false);  // the command line wins
  // The same options without a window: the call still succeeds, but the file's scale of 5 is not
  // taken up.
  const auto headless = ResolveWindowSettings(o, false, &error);
  ASSERT_TRUE(headless);
  EXPECT_FALSE(headless->scale.has_value());
  o.no_config = true;
  EXPECT_FALSE(ResolveWindowSettings(o, true, &error)->scale.has_value());
}

TEST(SessionTest, ADefaultSettingsFileThatCannotBeReadIsPassedOverButANamedOneIsAnError) {
  ConfigHome home("");
  fs::remove(home.dir.Path() / "slate" / "slate.conf");
  // A folder under the file's name exists but cannot be read as text, whatever rights the user
  // running the tests has.
  fs::create_directory(home.dir.Path() / "slate" / "slate.conf");  // a folder in its place
  Options o;
  std::string error;
  EXPECT_TRUE(ResolveWindowSettings(o, true, &error).has_value());
  // Naming the same path turns the silent pass into an error, even with the window flag false: a
  // named file counts in headless runs too.
  o.config = (home.dir.Path() / "slate" / "slate.conf").string();
  EXPECT_FALSE(ResolveWindowSettings(o, false, &error).has_value());
  EXPECT_EQ(error, "cannot read the config file " + o.config);
}

// The headless backend, but the first pointer read asks for another course, as a folder
// dropped on a window does.
class DroppingPlatform final : public platform::Platform {
 public:
  // The inner platform is held by reference and must outlive this one.
  DroppingPlatform(platform::HeadlessPlatform& inner, fs::path folder) : inner_(inner), folder_(std::move(folder)) {}
  std::span<std::uint8_t, platform::kDisplayBytes> DisplayMemory() override { return inner_.DisplayMemory(); }
  void SetBackgroundColour(int c) override { inner_.SetBackgroundColour(c); }
  int BackgroundColour() const override { return inner_.BackgroundColour(); }
  void Present() override { inner_.Present(); }
  bool MouseReset() override { return inner_.MouseReset(); }
  void MouseShowPointer() override { inner_.MouseShowPointer(); }
  void MouseHidePointer() override { inner_.MouseHidePointer(); }
  platform::MouseState MouseReadState() override { return inner_.MouseReadState(); }
  void MouseMoveTo(int x, int y) override { inner_.MouseMoveTo(x, y); }
  void BeginPointerRead() override {
    // The exchange empties folder_ as the exception is built, so the request comes once and the
    // dropped course's own reads go through; otherwise every read would throw again. The
    // interrupted read does not reach the inner platform.
    if (!folder_.empty()) throw platform::OpenCourse{std::exchange(folder_, fs::path())};
    inner_.BeginPointerRead();
  }
  bool KeyWaiting() override { return inner_.KeyWaiting(); }
  std::uint8_t ReadKey() override { return inner_.ReadKey(); }
  void ToneOn(int hz) override { inner_.ToneOn(hz); }
  void ToneOff() override { inner_.ToneOff(); }
  void ToneGlide(int a, int b, int ms) override { inner_.ToneGlide(a, b, ms); }
  void PauseMs(int ms) override { inner_.PauseMs(ms); }
  std::uint64_t NowMs() override { return inner_.NowMs(); }

 private:
  platform::HeadlessPlatform& inner_;
  fs::path folder_;
};

// A parse failure is recorded without stopping the test, as a fatal assertion cannot be used in a
// function that returns a value; the caller goes on with an empty script.
platform::Script Script(const std::string& text) {
  std::string error;
  auto events = platform::ParseScript(text, &error);
  EXPECT_TRUE(events) << error;
  return events ? std::move(*events) : platform::Script{};
}

// A request for the course in `folder` with the player's own arguments `args`.
CourseRequest Request(const fs::path& folder, std::vector<std::string> args, bool window) {
  CourseRequest request;
  request.folder = folder;
  request.args = std::move(args);
  request.window = window;
  return request;
}

// Searching back from position 0 can match only at the start of a line, so this is a prefix test.
std::vector<std::string> LessonLines(const platform::Trace& trace) {
  std::vector<std::string> out;
  for (const auto& line : trace.Lines())
    if (line.rfind("lesson ", 0) == 0) out.push_back(line);
  return out;
}

TEST(SessionTest, AWindowRunsTheOnlyLessonOfACourseOpenedWithoutOne) {
  TempDir root;
  CopyDemo(root.Path(), false);
  for (const bool window : {true, false}) {
    platform::Trace trace;
    trace.KeepInMemory();
    platform::HeadlessPlatform plat(Script(testing::ReadText(kDemo / "DEMO.script")), trace, {});
    int status = -1;
    try {
      // A run can end by returning its status or by throwing ProgramExit; both are brought into
      // one variable.
      status = PlayCourses(plat, trace, Request(root.Path(), {}, window));
    } catch (const platform::ProgramExit& e) {
      status = e.status;
    }
    if (window) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(LessonLines(trace), std::vector<std::string>{"lesson DEMO.DEF"});
    } else {
      // Headless, as before: no lesson is run; the script's clicks meet the closing window.
      EXPECT_TRUE(LessonLines(trace).empty());
    }
  }
}

TEST(SessionTest, ACourseOpenedFromTheWindowStartsInPlaceOfTheOneThatRuns) {
  TempDir root;
  CopyDemo(root.Path() / "two");
  CopyDemo(root.Path() / "one", false);
  platform::Trace trace;
  trace.KeepInMemory();
  platform::HeadlessPlatform inner(Script(testing::ReadText(kDemo / "DEMO.script")), trace, {});
  // Both courses share the inner platform and its script. A single lesson line in the trace
  // therefore also shows that "two" started none before the drop.
  DroppingPlatform plat(inner, root.Path() / "one");
  // The first course would show its chooser; the drop comes at its first pointer read, and the
  // course dropped has one lesson, which then runs to its end in authoring mode.
  const int status = PlayCourses(plat, trace, Request(root.Path() / "two", {"N"}, true));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(LessonLines(trace), std::vector<std::string>{"lesson DEMO.DEF"});
}

TEST(SessionTest, TheChoosersOKeyOpensTheBrowserAndACourseFoundThereStartsInPlace) {
  TempDir root;
  CopyDemo(root.Path() / "two");
  CopyDemo(root.Path() / "one", false);
  platform::Trace trace;
  trace.KeepInMemory();
  // The chooser of "two", O, the browser's first place (the recent "one"), whose only lesson
  // runs to the end of the demo's script.
  platform::HeadlessPlatform plat(Script("key O\nkey 1\n" + testing::ReadText(kDemo / "DEMO.script")), trace, {});
  CourseRequest request = Request(root.Path() / "two", {}, true);
  // With one recent folder in the list, the script's "key 1" can mean only that one.
  request.places.recent = {root.Path() / "one"};
  EXPECT_EQ(PlayCourses(plat, trace, request), 0);
  EXPECT_EQ(LessonLines(trace), std::vector<std::string>{"lesson DEMO.DEF"});
}

TEST(SessionTest, ABrowserLeftWithoutACourseGoesBackToTheChooser) {
  TempDir root;
  CopyDemo(root.Path() / "two");
  platform::Trace trace;
  trace.KeepInMemory();
  // After ESC, "key 2" picks the second lesson only if the chooser is back, so LETTERS in the
  // trace is the evidence of the return.
  platform::HeadlessPlatform plat(Script("key O\nkey ESC\nkey 2\nkey ENTER\nkey ENTER\n"), trace, {});
  int status = -1;
  try {
    status = PlayCourses(plat, trace, Request(root.Path() / "two", {}, true));
  } catch (const platform::ProgramExit& e) {
    status = e.status;
  }
  EXPECT_EQ(status, 3);  // in LETTERS, the script used up
  EXPECT_EQ(LessonLines(trace), std::vector<std::string>{"lesson LETTERS.DEF"});
}

TEST(SessionTest, AWindowRunRemembersTheCoursesItOpens) {
  TempDir root;
  CopyDemo(root.Path() / "one", false);
  TempDir state;
  // The test does not create the "slate" folder under `state`, so the run has to make it before it
  // can save.
  RememberedFile remembered{state.Path() / "slate" / "remembered", {}};
  platform::Trace trace;
  platform::HeadlessPlatform plat(Script(testing::ReadText(kDemo / "DEMO.script")), trace, {});
  CourseRequest request = Request(root.Path() / "one", {}, true);
  request.remembered = &remembered;
  EXPECT_EQ(PlayCourses(plat, trace, request), 0);
  // The list is read back from disk, not from the struct in memory. The expected path is made
  // canonical, as a temporary folder reached through a symbolic link would otherwise compare
  // unequal.
  EXPECT_EQ(ReadRemembered(remembered.path).recent, std::vector<fs::path>{fs::weakly_canonical(root.Path() / "one")});
}

}  // namespace
}  // namespace slate::shell
