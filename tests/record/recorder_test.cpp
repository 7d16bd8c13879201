// The learner record as a lesson runs: what the path, the picks, the checks and the end of a
// run write, each line the moment it is known.
#include "record/recorder.h"

#include <gtest/gtest.h>

#include "engines/numbered_exercise_fixture.h"
#include "platform/files/exit.h"
#include "record/hooks.h"
#include "record/json.h"
#include "shell/lesson_path.h"
#include "shell/progress.h"
#include "support/rig.h"

namespace slate::record {
namespace {

namespace fixture = engines::numbered_fixture;

// Lines kept in memory; from line `fail_at` on (1-based) every write fails.
class MemorySink : public LineSink {
 public:
  bool WriteLine(std::string_view line) override {
    ++tried;
    if (fail_at != 0 && tried >= fail_at) return false;
    lines.emplace_back(line);
    return true;
  }
  std::vector<std::string> lines;
  int tried = 0;
  int fail_at = 0;
};

// A rig whose lesson "LESSON.DEF" has the path `path`, recorded for learner "dana" as the shell
// records a course (its recorder told of the input and of the windows drawn).
struct RecordedRig {
  RecordedRig(std::string_view script, std::string_view lesson, std::string path) : rig(script) {
    rig.LoadLesson(fixture::kShared, lesson);
    rig.rt.shell.current_lesson = "LESSON.DEF";
    rig.rt.defs.LessonPath = std::move(path);
    request.sink = &sink;
    request.learner = "dana";
    request.virtual_clock = true;
    record.emplace(rig.rt, &request);
  }
  // Runs the lesson's path as the shell does; true when it ran to its end, false when the
  // script ran out first (the run then leaves the course).
  bool RunLesson() {
    LessonStarted(rig.rt);
    try {
      shell::RunLessonPath(rig.rt);
    } catch (const platform::ProgramExit&) {
      record->Leave();
      return false;
    }
    LessonEnded(rig.rt);
    record->Leave();
    return true;
  }
  // The statements written, read back.
  std::vector<Statement> Statements() const {
    std::vector<Statement> out;
    for (const std::string& line : sink.lines) {
      std::string problem;
      auto s = ReadStatement(*ParseJson(line).value, &problem);
      EXPECT_TRUE(s) << problem;
      if (s) out.push_back(*s);
    }
    return out;
  }
  // Continues the lesson from `replayed`, the input of a run before, as the shell does: replayed
  // first, the rig's script after it.
  void Resume(std::string_view replayed) {
    std::string error;
    const std::optional<platform::Script> script = platform::ParseScript(replayed, &error);
    ASSERT_TRUE(script) << error;
    ResumePoint point{"LESSON.DEF", {}, false};
    for (const platform::ScriptEvent& e : *script) point.input.push_back({e, 0});
    rig.plat.Replay(*script);
    record::Resuming(rig.rt, point);
  }
  // "verb entry" for each statement, with the pick's response and judgement when it has them.
  std::vector<std::string> Digest() const {
    std::vector<std::string> out;
    for (const Statement& s : Statements()) {
      std::string d = std::string(VerbWord(s.verb)) + " " + std::to_string(s.entry);
      if (!s.response.empty() && s.verb != Verb::kAsked) d += " " + s.response;
      if (s.success) d += *s.success ? " right" : " wrong";
      if (s.repeated) d += " again";
      if (s.check > 0) d += " check " + std::to_string(s.check);
      if (s.verb == Verb::kAsked && !s.response.empty()) d += " gave " + s.response;
      out.push_back(d);
    }
    return out;
  }

  MemorySink sink;
  testing::Rig rig;
  shell::ProgressRequest request;
  std::optional<shell::CourseRecord> record;
};

using Digest = std::vector<std::string>;

TEST(RecorderTest, ALessonWhosePathRunsToItsEndIsCompleted) {
  RecordedRig r("", fixture::NumberedLesson({"C1"}), "WAIT,X");
  EXPECT_TRUE(r.RunLesson());
  EXPECT_EQ(r.Digest(), (Digest{"attempted 0", "completed 0"}));
  EXPECT_EQ(r.Statements()[1].duration_ms, 0u);
}

// The check comes when every answer has been picked: it has no hint left and shows nothing.
TEST(RecorderTest, NumberedAnswersAreJudgedByTheirMarkLettersAndOnlyOnceTheInstructionsAreRead) {
  const std::string script = fixture::Answer(1) + fixture::Answer(2) + fixture::Answer(1) + fixture::Answer(4) +
                             fixture::Answer(3) + fixture::kCheck;
  RecordedRig r(script, fixture::NumberedLesson({"C1", "N2", "S3", "Q4"}), "0.3,Q1");
  fixture::MarkRead(r.rig);
  EXPECT_FALSE(r.RunLesson());
  EXPECT_EQ(r.Digest(), (Digest{"attempted 0", "attempted 1", "answered 1 1 right", "answered 1 2 wrong",
                                "answered 1 1 right again", "answered 1 4", "answered 1 3 wrong", "asked 1 check 1",
                                "suspended 1", "suspended 0"}));
  const Statement answer = r.Statements()[2];
  EXPECT_EQ(answer.window, "Q10.3");
  EXPECT_EQ(answer.hot_spot, 1);
  EXPECT_EQ(answer.key, "1");
  EXPECT_EQ(answer.mark, "C");
  EXPECT_EQ(answer.exercise, Exercise::kNumbered);
  EXPECT_EQ(answer.argument, "Q1");
}

TEST(RecorderTest, ACheckKeepsTheWindowsItShowedAndOnlyThose) {
  const std::string script = std::string(fixture::kCheck) + fixture::kCheck + fixture::Answer(1);
  RecordedRig r(script, fixture::NumberedLesson({"C1"}), "0.3,Q1");
  EXPECT_FALSE(r.RunLesson());
  EXPECT_EQ(r.Digest(), (Digest{"attempted 0", "attempted 1", "asked 1 check 1 gave Y3.21", "asked 1 check 2 gave Y3.22",
                                "answered 1 1", "suspended 1", "suspended 0"}));
}

TEST(RecorderTest, AnswersPickedBeforeTheInstructionsAreReadAreJudgedNeitherWay) {
  RecordedRig r(fixture::Answer(1) + fixture::Answer(2), fixture::NumberedLesson({"C1", "N2"}), "0.3,Q1");
  EXPECT_FALSE(r.RunLesson());
  EXPECT_EQ(r.Digest(), (Digest{"attempted 0", "attempted 1", "answered 1 1", "answered 1 2", "suspended 1", "suspended 0"}));
}

TEST(RecorderTest, EveryLineCarriesTheInputTakenSinceTheLineBefore) {
  RecordedRig r("click 5 5\nwait 100\n" + fixture::Answer(1), fixture::NumberedLesson({"C1"}), "0.3,Q1");
  fixture::MarkRead(r.rig);
  r.RunLesson();
  const std::vector<Statement> s = r.Statements();
  ASSERT_GE(s.size(), 3u);
  EXPECT_EQ(s[0].input, "");
  EXPECT_EQ(s[1].input, "");
  // The click beside every hot spot once the title's slot has flashed (200 ms after the lesson
  // began), then the answer after its wait.
  EXPECT_EQ(s[2].input.substr(0, 8), "200c5,5 ");
  EXPECT_NE(s[2].input.find("c40,57"), std::string::npos) << s[2].input;
  EXPECT_EQ(s[0].pointer, "320,100");
}

TEST(RecorderTest, AfterALineThatCannotBeWrittenNoneIsTried) {
  RecordedRig r(fixture::Answer(1) + fixture::Answer(1), fixture::NumberedLesson({"C1"}), "0.3,Q1");
  r.sink.fail_at = 2;
  r.RunLesson();
  EXPECT_TRUE(r.request.failed);
  EXPECT_EQ(r.sink.lines.size(), 1u);
  EXPECT_EQ(r.sink.tried, 2);
}

TEST(RecorderTest, ARunWithoutARecordTracesAndShowsTheSameAsOneWithIt) {
  const std::string script = fixture::Answer(1) + fixture::Answer(2) + fixture::kCheck + fixture::kSidePick;
  const std::string lesson = fixture::NumberedLesson({"C1", "N2"});
  RecordedRig recorded(script, lesson, "0.3,Q1");
  testing::Rig plain(script);
  plain.LoadLesson(fixture::kShared, lesson);
  plain.rt.defs.LessonPath = "0.3,Q1";
  fixture::MarkRead(recorded.rig);
  fixture::MarkRead(plain);
  recorded.RunLesson();
  EXPECT_THROW(shell::RunLessonPath(plain.rt), platform::ProgramExit);
  EXPECT_EQ(recorded.rig.TraceLines(), plain.TraceLines());
  const auto a = recorded.rig.plat.DisplayMemory();
  const auto b = plain.plat.DisplayMemory();
  EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
  EXPECT_GT(recorded.sink.lines.size(), 4u);
}

TEST(RecorderTest, AReplayWritesNothingUntilItEndsThenTheResumedLineCarriesItsInput) {
  RecordedRig r(fixture::Answer(2), fixture::NumberedLesson({"C1", "N2"}), "0.3,Q1");
  fixture::MarkRead(r.rig);
  r.Resume(fixture::Answer(1));
  EXPECT_FALSE(r.RunLesson());
  // The replay's own lines (the lesson and its entry begun, the first answer) are the run's
  // before; this run writes from the end of the replay on.
  EXPECT_EQ(r.Digest(), (Digest{"resumed 0", "answered 1 2 wrong", "suspended 1", "suspended 0"}));
  EXPECT_EQ(r.Statements()[0].input, "c40,57");
  EXPECT_FALSE(r.Statements()[0].cut_short);
}

TEST(RecorderTest, TheLessonRunCountsTheReplayedAnswersAndHoldsTheInputToContinueFrom) {
  RecordedRig r(fixture::Answer(2), fixture::NumberedLesson({"C1", "N2"}), "0.3,Q1");
  fixture::MarkRead(r.rig);
  r.Resume(fixture::Answer(1));
  r.RunLesson();
  const std::optional<LessonRun> run = r.record->Recorder()->CurrentRun();
  ASSERT_TRUE(run);
  EXPECT_EQ(run->lesson, "LESSON.DEF");
  EXPECT_EQ(run->right, 1);
  EXPECT_EQ(run->wrong, 1);
  EXPECT_FALSE(run->completed);
  // The replayed input, then the live answer; continued from the end of the replay at the least.
  EXPECT_EQ(run->input.substr(0, 7), "c40,57 ");
  EXPECT_NE(run->input.find("c40,77"), std::string::npos) << run->input;
  EXPECT_EQ(run->cuts, (std::vector<std::size_t>{6}));
}

TEST(RecorderTest, ALessonRunWithoutInputOfItsOwnBeforeItIsContinuedThroughTheOpeningAndEachEntrysStart) {
  RecordedRig r("", fixture::NumberedLesson({"C1"}), "WAIT,X,0.3,Q1");
  r.RunLesson();
  const std::optional<LessonRun> run = r.record->Recorder()->CurrentRun();
  ASSERT_TRUE(run);
  // The rig's pointer is in the middle of the screen: 320,100 in mouse units.
  EXPECT_EQ(run->input, "m160,100 k13 k13");
  // WAIT is no exercise; the numbered exercise begins there.
  EXPECT_EQ(run->cuts, (std::vector<std::size_t>{16}));
}

TEST(RecorderTest, TheInputBeforeTheCoursesOpeningBelongsToNoLesson) {
  RecordedRig r("", fixture::NumberedLesson({"C1"}), "WAIT,X");
  platform::ScriptEvent key;
  key.kind = platform::ScriptEvent::Kind::kKey;
  const std::uint8_t enter = 13;
  key.SetKeys(std::span(&enter, 1));
  Recorder& recorder = *r.record->Recorder();
  recorder.InputTaken(key, 0);
  recorder.InputAside(r.rig.rt);
  recorder.InputTaken(key, 0);
  r.RunLesson();
  EXPECT_EQ(r.Statements()[0].input, "k13");
}

}  // namespace
}  // namespace slate::record
