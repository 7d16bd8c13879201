// Continuing a lesson from its resume point (--resume FILE): the demo left midway and continued
// to its end runs as the walkthrough does, the record goes on from where it was, and the points
// that cannot be used are refused or put aside.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/script.h"
#include "record/record_reader.h"
#include "record/replay.h"
#include "record/resume_point.h"
#include "shell/run_slate.h"

namespace slate::testing {
namespace {

namespace fs = std::filesystem;

// Takes the events from `from` up to but not including `to`, one a line, stopping at the end of
// the list. Two calls that meet at the same index therefore share out the walkthrough with no
// event lost or doubled.
std::string Lines(const std::vector<std::string>& events, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to && i < events.size(); ++i) text += events[i] + "\n";
  return text;
}

record::RecordRead Record(const TempDir& work, const char* file) {
  return record::ReadRecord(ReadText(work.Path() / file));
}

// The resume point of the last lesson run the record in `file` begins.
record::ResumePoint LastPoint(const TempDir& work, const char* file) {
  const record::RecordRead read = Record(work, file);
  std::size_t last = 0;
  for (std::size_t i = 0; i < read.statements.size(); ++i) {
    // Later beginnings overwrite earlier ones, so a record to which several runs were appended
    // yields the newest.
    if (record::BeginsALesson(read.statements[i].statement)) last = i;
  }
  std::string problem;
  const auto point = record::ResumePointOf(read.statements, last, &problem);
  EXPECT_TRUE(point) << problem;
  // A function that returns a value cannot use the fatal ASSERT macros, so a missing point is
  // marked as a failure and an empty one is handed on.
  return point.value_or(record::ResumePoint{});
}

TEST(ResumeTest, ALessonLeftMidwayAndContinuedRunsAsTheWalkthroughAndItsRecordEndsCompleted) {
  TempDir course, work;
  CopyDemoFiles(course.Path());
  const std::vector<std::string> walk = DemoWalkEvents();
  const std::size_t left_at = 25;  // inside the matching exercise
  // The script stops after 25 events with the lesson unfinished, hence status 3 and not 0.
  const SlateRun left = RunSlate(course, Lines(walk, 0, left_at), {"--record-progress", "dana.jsonl", "--learner", "dana"},
                                 {"DEMO"}, &work);
  ASSERT_EQ(left.status, 3) << left.err;
  // The point is worked out from the record alone and saved in the form that --resume reads.
  work.Write("point.json", record::FormatResumePoint(LastPoint(work, "dana.jsonl")));

  // Gets only the events after the first 25 and names the same record file, so its lines are
  // appended to those of the run that was left.
  const SlateRun resumed =
      RunSlate(course, Lines(walk, left_at, walk.size()),
               {"--resume", "point.json", "--record-progress", "dana.jsonl", "--learner", "dana"}, {"DEMO"}, &work);
  const SlateRun whole = RunSlate(course, Lines(walk, 0, walk.size()), {}, {"DEMO"});
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(resumed.err, "");
  // The whole trace has to match, not just its end: the 25 replayed events must leave the same
  // lines as when they were first played.
  EXPECT_EQ(resumed.trace, whole.trace);

  const record::RecordRead read = Record(work, "dana.jsonl");
  ASSERT_TRUE(read.problems.empty());
  ASSERT_FALSE(read.statements.empty());
  const auto states = record::LessonStates(read.statements, "dana", read.statements[0].statement.course);
  EXPECT_TRUE(states.at("DEMO.DEF").completed);
  // A lesson continued to its end must not be offered for continuing again, although its first run
  // was left.
  EXPECT_FALSE(states.at("DEMO.DEF").to_continue);
  // The run left, then the one that continued it: resumed, with the whole input replayed.
  std::size_t resumed_lines = 0;
  for (const record::RecordLine& l : read.statements) {
    if (l.statement.verb != record::Verb::kResumed) continue;
    ++resumed_lines;
    EXPECT_FALSE(l.statement.cut_short);
    // The resumed line carries the replayed input itself, all 25 events, so a later point can be
    // made from it without the earlier run.
    EXPECT_EQ(record::DecodeInput(l.statement.input).events.size(), left_at);
  }
  EXPECT_EQ(resumed_lines, 1u);
}

TEST(ResumeTest, APointCutShortSaysSoInTheResumedLine) {
  TempDir course, work;
  CopyDemoFiles(course.Path());
  work.Write("point.json", R"({"lesson":"DEMO.DEF","input":"k13 k13","cutShort":true})");
  // No lesson is named on the command line, so the point decides which one runs. The script is
  // empty: the replay is all the input there is, and the run then ends with status 3.
  const SlateRun run = RunSlate(course, "", {"--resume", "point.json", "--record-progress", "r.jsonl"}, {}, &work);
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_EQ(run.Lines("lesson"), std::vector<std::string>{"lesson DEMO.DEF"});
  const record::RecordRead read = Record(work, "r.jsonl");
  ASSERT_FALSE(read.statements.empty());
  EXPECT_EQ(read.statements[0].statement.verb, record::Verb::kResumed);
  EXPECT_TRUE(read.statements[0].statement.cut_short);
}

TEST(ResumeTest, APointOfAnotherLessonIsPutAsideAndTheLessonNamedStartsAfresh) {
  TempDir course, work;
  CopyDemoFiles(course.Path());
  work.Write("point.json", R"({"lesson":"LETTERS.DEF","input":"k13 k13 c40,40"})");
  const SlateRun run = RunSlate(course, "key ENTER\nkey ENTER\n", {"--resume", "point.json"}, {"demo"}, &work);
  EXPECT_EQ(run.status, 3);
  // Only the first line is compared, its line end included. With no line end in the text, npos + 1
  // wraps to 0, the piece is empty and the check fails as it should.
  EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1),
            "slate: the resume point is of the lesson LETTERS.DEF, not of demo, which starts afresh\n");
  const SlateRun plain = RunSlate(course, "key ENTER\nkey ENTER\n", {}, {"demo"});
  // Equal traces show that nothing of the input in the unused point was played into the fresh
  // lesson.
  EXPECT_EQ(run.trace, plain.trace);
}

TEST(ResumeTest, AResumePointThatCannotBeReadIsRefusedWithStatus64AndOneLine) {
  const struct {
    const char* content;  // nullptr: no file
    const char* says;
  } cases[] = {
      {nullptr, "cannot read the resume point point.json: no such file"},
      {"{\"lesson\":", "point.json: no resume point: no JSON (at byte 11: a value was expected)"},
      {R"({"lesson":"DEMO.DEF","input":"k13 z"})", "point.json: no resume point: the input token 2: a bad event"},
  };
  // Positions in the messages count from 1: the broken JSON is 10 bytes long, so the value is
  // missed at byte 11, and \"z\" is the second input token.
  for (const auto& c : cases) {
    // New folders for each case, so the one without a file cannot find a point left by another.
    TempDir course, work;
    CopyDemoFiles(course.Path());
    if (c.content != nullptr) work.Write("point.json", c.content);
    const SlateRun run = RunSlate(course, "", {"--resume", "point.json"}, {"DEMO"}, &work);
    EXPECT_EQ(run.status, 64) << c.says;
    // Compared whole, so a second line or any further message fails the test.
    EXPECT_EQ(run.err, std::string("slate: ") + c.says + "\n");
    EXPECT_FALSE(run.Traced("lesson DEMO.DEF"));
  }
}

}  // namespace
}  // namespace slate::testing
