// The learner record of a run: where it goes and whose it is, the golden record of the demo
// walkthrough, a player killed while it writes, and the options that ask for it.
#include "shell/progress.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/files/text_lines.h"
#include "record/hooks.h"
#include "record/record_reader.h"
#include "run_slate.h"
#include "shell/lesson_path.h"
#include "support/golden.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::TempDir;

// Tests take the demo's script and font from here and run the course from copies in temporary
// folders, so the source tree is only read.
const fs::path kDemo = fs::path(SLATE_SOURCE_DIR) / "demo";


TEST(ProgressTest, TheDemoWalkthroughKeepsItsGoldenRecordOnTheVirtualClock) {
  // Everything the player is given lies under `work`, so the relative names on its command line
  // and the record it writes are found from there.
  TempDir work;
  testing::CopyDemoInto(work);
  work.Write("walk.script", ReadText(kDemo / "DEMO.script"));
  const testing::ProgramRun run = testing::RunProgram(work, {"--headless", "--dir", "demo", "--script", "walk.script",
                                                             "--record-progress", "demo.jsonl", "--learner", "dana", "DEMO"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string record = ReadText(work.Path() / "demo.jsonl");
  testing::ExpectTextMatches(record, "record", "DEMO.jsonl");
  // Matching the golden text proves only that the record did not change; reading it back also
  // proves that each line is a statement the reader accepts.
  const record::RecordRead read = record::ReadRecord(record);
  EXPECT_TRUE(read.problems.empty());
  EXPECT_EQ(read.statements.back().statement.verb, record::Verb::kCompleted);
  EXPECT_EQ(read.statements.back().statement.entry, 0);
}

TEST(ProgressTest, KeepingARecordChangesNeitherTheTraceNorTheScreenNorTheStatus) {
  TempDir course, plain_work, recorded_work;
  testing::CopyDemoFiles(course.Path());
  const std::string script = ReadText(kDemo / "DEMO.script") + "click 5 5\n";
  // The two runs differ only in the record option. Each gets its own work folder because both
  // write a shot called end.png, and the two shots are compared below as whole files.
  const testing::SlateRun plain = testing::RunSlate(course, script, {"--shot", "end.png"}, {"DEMO"}, &plain_work);
  const testing::SlateRun recorded = testing::RunSlate(
      course, script, {"--shot", "end.png", "--record-progress", "r.jsonl"}, {"DEMO"}, &recorded_work);
  EXPECT_EQ(recorded.status, plain.status);
  EXPECT_EQ(recorded.trace, plain.trace);
  EXPECT_EQ(ReadText(recorded_work.Path() / "end.png"), ReadText(plain_work.Path() / "end.png"));
}

TEST(ProgressTest, AHeadlessRunKeepsNoRecordUnlessAskedAndNeverInTheCourseFolder) {
  TempDir course, work, state;
  testing::CopyDemoFiles(course.Path());
  // A record kept by default would go to the state folder, so the variable points at an empty
  // folder where it would be seen. It also keeps the test out of the state folder of whoever runs
  // it. Naming a learner is not by itself a request for a record.
  const testing::ScopedVariable xdg("XDG_STATE_HOME", state.Path().c_str());
  const testing::SlateRun run = testing::RunSlate(course, ReadText(kDemo / "DEMO.script"), {"--learner", "dana"}, {"DEMO"}, &work);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::is_empty(state.Path()));
  for (const auto& e : fs::directory_iterator(course.Path())) EXPECT_NE(e.path().extension(), ".jsonl") << e.path();
}

// A lesson whose presentation leads from its page to the same page on every pick: a long run
// of lines, one a pick.
constexpr const char* kLoopLesson = "#FRA=1,0,40,319,199,1,3\n#PAT=INTRO,P1\n#WIN=0,P1,1\n(#CHA=1,P1\n#ICO=1,10,10,60,30,0,D,1\n#END\n";

// The two keys pass the opening; each click after them is one pick of the page's hot spot, so
// `picks` sets how long the record grows.
std::string LoopScript(int picks) {
  std::string script = "key ENTER\nkey ENTER\n";
  for (int i = 0; i < picks; ++i) script += "click 30 60\n";
  return script;
}

// Runs the long lesson with its record in `work`, killed once the record holds `bytes` bytes (or
// left to its end when 0); whether the kill found the player still running.
bool RunLoopKilledAt(const TempDir& course, const TempDir& work, std::uintmax_t bytes) {
  const fs::path record = work.Path() / "loop.jsonl";
  // Forked by hand because the test needs the player's process id to kill it in the middle of a
  // write.
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The child moves into `work` so that loop.script and loop.jsonl resolve there. It leaves by
    // _exit, since a plain exit would run the test program's exit handlers and flush its copied
    // output buffers a second time. 126 and 127 are ordinary exits, so the parent reports them as
    // no kill.
    if (::chdir(work.Path().c_str()) != 0) ::_exit(126);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    const std::string dir = course.Path().string();
    ::execl(SLATE_BINARY, SLATE_BINARY, "--headless", "--dir", dir.c_str(), "--script", "loop.script",
            "--record-progress", "loop.jsonl", "--learner", "kim", "LOOP", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  if (bytes > 0) {
    std::error_code ec;
    // Polls without a pause so that the kill lands as soon after the threshold as it can. A
    // non-zero result means the player has ended and is already reaped; the blocking wait further
    // down then fails and leaves `status` as this call set it.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      // Until the player creates the file, file_size returns the largest value there is, which
      // passes any threshold. The `!ec` test, made after the call has set `ec`, keeps the player
      // from being killed before it has a record.
      if (fs::file_size(record, ec) >= bytes && !ec) {
        ::kill(pid, SIGKILL);
        // The killed child is not reaped here; the blocking wait after the loop does that and
        // fetches its status.
        break;
      }
    }
  }
  ::waitpid(pid, &status, 0);
  // If the player ends between the size check and the kill, its own exit status stands and the
  // answer is false.
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(ProgressTest, APlayerKilledWhileItWritesLeavesARecordThatLosesAtMostItsLastLine) {
  TempDir course, whole;
  course.Write("QKEXP.DEF", "#WIN=0,CLOSE,1\n#END\n");
  course.Write("LOOP.DEF", kLoopLesson);
  fs::copy_file(kDemo / "5x5.fon", course.Path() / "5x5.fon");
  whole.Write("loop.script", LoopScript(20000));
  // With 0 bytes there is no polling and no kill: this is the full run that the killed ones are
  // compared with, so its result is not needed.
  RunLoopKilledAt(course, whole, 0);
  const std::string reference_text = ReadText(whole.Path() / "loop.jsonl");
  // The lines are views into `reference_text`, which must stay alive and unchanged while they are
  // used; the same holds for `lines` and `text` in the loop.
  const std::vector<std::string_view> reference = platform::SplitLines(reference_text);
  // Requires more than one line a pick, so that a lesson which ended early cannot make the
  // comparisons below pass on a handful of lines.
  ASSERT_GT(reference.size(), 20000u);

  bool any_killed = false;
  // From a kill as soon as anything is in the file to one far into it. A threshold the run never
  // reaches leaves a complete record, which must pass the same checks.
  for (std::uintmax_t at : {std::uintmax_t{1}, std::uintmax_t{40'000}, std::uintmax_t{600'000}, std::uintmax_t{4'000'000}}) {
    SCOPED_TRACE("killed at " + std::to_string(at) + " bytes");
    // A new folder each round: the player appends to a record it finds, so a shared one would
    // begin with the lines of the round before.
    TempDir work;
    work.Write("loop.script", LoopScript(20000));
    // The call stands left of the `||` so that it runs each time. The other way round, the first
    // kill would short-circuit the later rounds and leave them with no record to read.
    any_killed = RunLoopKilledAt(course, work, at) || any_killed;
    const std::string text = ReadText(work.Path() / "loop.jsonl");
    const record::RecordRead read = record::ReadRecord(text);
    const std::vector<std::string_view> lines = platform::SplitLines(text);
    // Every whole line is the line the run to its end wrote there; only the last may be cut short.
    ASSERT_LE(read.problems.size(), 1u);
    if (!read.problems.empty()) {
      EXPECT_EQ(read.problems[0].kind, record::RecordProblem::Kind::kCutShort);
      // Lines are counted from 1, so the last line's number equals the number of lines.
      EXPECT_EQ(read.problems[0].line, lines.size());
    }
    // Each line must come back as a statement or as a problem, so the reader cannot drop one
    // unnoticed.
    EXPECT_EQ(read.statements.size() + read.problems.size(), lines.size());
    for (const record::RecordLine& line : read.statements) {
      // Stops before an index past the end of the reference, which a killed run longer than the
      // full one would give.
      ASSERT_LT(line.line - 1, reference.size());
      EXPECT_EQ(lines[line.line - 1], reference[line.line - 1]) << "line " << line.line;
    }
  }
  EXPECT_TRUE(any_killed) << "every run ended before the kill: the test saw no player killed";
}

TEST(ProgressTest, ALineCutShortByAStoppedPlayerGetsItsEndBeforeTheNextRunAppends) {
  TempDir course, work;
  testing::CopyDemoFiles(course.Path());
  const std::string first = ReadText(fs::path(SLATE_TEST_DATA) / "record" / "DEMO.jsonl");
  ASSERT_FALSE(first.empty());
  // Half the bytes, wherever that falls; the single problem expected below confirms that the cut
  // came inside a line.
  work.Write("r.jsonl", first.substr(0, first.size() / 2));
  const testing::SlateRun run = testing::RunSlate(course, "key ENTER\nkey ENTER\n", {"--record-progress", "r.jsonl"}, {"DEMO"}, &work);
  // Status 3 means the script ran out: the two keys pass the opening and nothing follows them.
  EXPECT_EQ(run.status, 3) << run.err;
  const record::RecordRead read = record::ReadRecord(ReadText(work.Path() / "r.jsonl"));
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.problems[0].kind, record::RecordProblem::Kind::kCutShort);
  // The new run's four lines all stand whole after the cut one: its lesson and the
  // presentation began, and both were left when the script ran out.
  EXPECT_EQ(read.statements.back().statement.verb, record::Verb::kSuspended);
  // If the new run wrote straight on after the cut text, its first line would be swallowed by the
  // broken one and the last statement would stand only 3 lines further on.
  EXPECT_EQ(read.statements.back().line, read.problems[0].line + 4);
}

// Options to be refused, and a piece of the message that must appear on the standard error.
struct Refusal {
  std::vector<std::string> options;
  const char* says;
};

TEST(ProgressTest, RefusesOptionsThatCannotKeepARecord) {
  TempDir course, work;
  testing::CopyDemoFiles(course.Path());
  fs::create_directory(work.Path() / "folder");
  // The name of x's is one byte over the limit. The names input.script and trace.txt clash because
  // RunSlate uses them in `work`, so a renaming there must be followed here.
  for (const Refusal& r : {
           Refusal{{"--learner", ""}, "the learner's name is empty"},
           Refusal{{"--learner", "a\tb"}, "control character"},
           Refusal{{"--learner", std::string(kMaxLearnerNameBytes + 1, 'x')}, "longer than"},
           Refusal{{"--learner", "\xFF"}, "not UTF-8"},
           Refusal{{"--no-progress", "--record-progress", "r.jsonl"}, "opposite"},
           Refusal{{"--record-progress", "input.script"}, "an output never replaces an input"},
           Refusal{{"--record-progress", "trace.txt"}, "learner record trace.txt"},
           Refusal{{"--record-progress", (course.Path() / "COMMON.DEF").string()}, "course folder"},
           Refusal{{"--record-progress", "folder"}, "learner record"},
           Refusal{{"--record-progress", "missing/r.jsonl"}, "learner record"},
       }) {
    const testing::SlateRun run = testing::RunSlate(course, "key ENTER\n", r.options, {"DEMO"}, &work);
    EXPECT_EQ(run.status, 64) << r.options.back();
    EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
  }
}

TEST(ProgressTest, ADashSendsTheRecordToTheStandardOutputAndAFileIsAppendedTo) {
  TempDir course, work;
  testing::CopyDemoFiles(course.Path());
  const std::string walk = ReadText(kDemo / "DEMO.script");
  const testing::SlateRun to_stdout = testing::RunSlate(course, walk, {"--record-progress", "-"}, {"DEMO"}, &work);
  EXPECT_EQ(to_stdout.status, 0) << to_stdout.err;
  // The captured output must hold the record and nothing else: any other text the player printed
  // would show up as a problem line.
  const record::RecordRead printed = record::ReadRecord(ReadText(work.Path() / "stdout.txt"));
  EXPECT_TRUE(printed.problems.empty());
  // Keeps the doubled count at the end from being satisfied by two empty records.
  EXPECT_GT(printed.statements.size(), 40u);
  work.Write("kept.jsonl", "");
  for (int run = 0; run < 2; ++run) testing::RunSlate(course, walk, {"--record-progress", "kept.jsonl"}, {"DEMO"}, &work);
  const record::RecordRead kept = record::ReadRecord(ReadText(work.Path() / "kept.jsonl"));
  EXPECT_TRUE(kept.problems.empty());
  // A second run that replaced the file would leave the count of one run here, not of two.
  EXPECT_EQ(kept.statements.size(), 2 * printed.statements.size());
}

TEST(ProgressTest, ARecordThatCannotBeWrittenIsAFailureOfTheRun) {
  TempDir course, work;
  testing::CopyDemoFiles(course.Path());
  // /dev/full opens normally but fails each write for lack of space, so this reaches the failure
  // while writing, where the refusals above concern the options themselves. The walkthrough
  // otherwise ends with 0, so the failed record decides the status.
  const testing::SlateRun run = testing::RunSlate(course, ReadText(kDemo / "DEMO.script"),
                                                  {"--record-progress", "/dev/full"}, {"DEMO"}, &work);
  EXPECT_EQ(run.status, 64);
  EXPECT_NE(run.err.find("cannot write the learner record"), std::string::npos) << run.err;
}

struct PathCase {
  const char* learner;
  const char* file;
};

TEST(ProgressTest, EachCourseAndLearnerHaveTheirOwnFileInTheStateFolder) {
  const fs::path a = ProgressPath("/state", "/courses/demo", "dana");
  EXPECT_EQ(a.parent_path().parent_path(), fs::path("/state/slate/progress"));
  // Only the start of the folder name is pinned; what follows the dash just has to differ between
  // courses in different places.
  EXPECT_EQ(a.parent_path().filename().string().rfind("demo-", 0), 0u) << a;
  EXPECT_EQ(a.filename(), "dana.jsonl");
  // Two courses of one name in two places keep two records.
  EXPECT_NE(ProgressPath("/state", "/other/demo", "dana").parent_path(), a.parent_path());
  // A slash at the end names the same folder and must not split one course's record in two.
  EXPECT_EQ(ProgressPath("/state", "/courses/demo/", "dana"), a);
  // A slash would open another folder and a leading dot could name the parent, so both are
  // escaped: \"..\" becomes %2E. and then takes .jsonl. The percent sign is escaped too, so a
  // learner really called a%2Fb does not share the file of a/b. Hebrew letters stay as they are.
  for (const PathCase& c : {PathCase{"a/b", "a%2Fb.jsonl"}, PathCase{"..", "%2E..jsonl"}, PathCase{"50%", "50%25.jsonl"},
                            PathCase{"\xD7\x93\xD7\xA0\xD7\x94", "\xD7\x93\xD7\xA0\xD7\x94.jsonl"}}) {
    EXPECT_EQ(ProgressPath("/state", "/courses/demo", c.learner).filename(), c.file) << c.learner;
  }
}

TEST(ProgressTest, TheLoginNameIsTheLearnerWhenNoneIsNamed) {
  {
    // Set in a scope of its own, so the name is gone before the empty values are tried.
    const testing::ScopedVariable user("USER", "noa");
    EXPECT_EQ(DefaultLearner(), "noa");
  }
  const testing::ScopedVariable user("USER", "");
  const testing::ScopedVariable logname("LOGNAME", "");
  EXPECT_EQ(DefaultLearner(), "learner");
}

TEST(ProgressTest, AWindowsRecordGoesIntoTheStateFolderOnlyOnceALessonBegins) {
  TempDir state;
  const testing::ScopedVariable xdg("XDG_STATE_HOME", state.Path().c_str());
  testing::Rig rig;
  rig.LoadLesson("#WIN=0,CLOSE,1\n#END\n", "#PAT=WAIT,X\n");
  // Set by hand because the lesson loop, which is not run here, would otherwise name the lesson
  // being recorded.
  rig.rt.shell.current_lesson = "LESSON.DEF";
  ProgressRequest request;
  request.per_course = true;
  request.learner = "dana";
  {
    // The record reports failure through `request`, which therefore has to outlive it.
    CourseRecord record(rig.rt, &request);
    EXPECT_TRUE(fs::is_empty(state.Path()));
    // The order matters: the record is in place before the lesson begins, and the lesson ends
    // before the record is left. Only the first of these hooks may create anything in the state
    // folder.
    record::LessonStarted(rig.rt);
    RunLessonPath(rig.rt);
    record::LessonEnded(rig.rt);
    record.Leave();
  }
  EXPECT_FALSE(request.failed);
  const fs::path file = ProgressPath(state.Path(), rig.course.Path(), "dana");
  const record::RecordRead read = record::ReadRecord(ReadText(file));
  // One line for the lesson's beginning and one for its end; the WAIT entry adds none.
  ASSERT_EQ(read.statements.size(), 2u);
  EXPECT_EQ(read.statements[1].statement.verb, record::Verb::kCompleted);
  // Kept from other users of the machine: its folders are the learner's alone.
  EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  // The record is destroyed by now, so a pointer still held by the runtime would dangle.
  EXPECT_EQ(rig.rt.recorder, nullptr);
}

}  // namespace
}  // namespace slate::shell
