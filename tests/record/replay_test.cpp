// Replaying the input a learner record keeps: to any path entry of the demo walkthrough, the
// replay comes to the screen that playing the walkthrough up to that entry showed.
#include "record/replay.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/png.h"
#include "platform/files/script.h"
#include "shell/run_slate.h"

namespace slate::record {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::TempDir;

std::vector<std::uint32_t> Pixels(const fs::path& png) {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
  std::string error;
  EXPECT_TRUE(platform::ReadPngRgb(png.string(), &width, &height, &rgb, &error)) << png << ": " << error;
  return rgb;
}

// The walkthrough with a shot line after each of `cuts` events (counted without waits and shots).
std::string WithShots(const platform::Script& script, const std::vector<std::size_t>& cuts) {
  std::string text;
  std::size_t events = 0;
  platform::Script one;
  for (const platform::ScriptEvent& e : script) {
    text += platform::FormatScript(platform::Script{e});
    if (e.kind == platform::ScriptEvent::Kind::kWait) continue;
    ++events;
    for (std::size_t k = 0; k < cuts.size(); ++k) {
      if (cuts[k] == events) text += "shot walk" + std::to_string(k) + ".png\n";
    }
  }
  return text;
}

// The record's input to each path entry brings the player to the screen that playing the
// walkthrough up to the entry showed: replayed as a script, and as the point a lesson is continued
// from (--resume), which a fresh run replays in the player's own time before its own input.
TEST(ReplayTest, TheRecordsInputToEachPathEntryReplaysToTheScreenThatPlayingUpToItShowed) {
  TempDir course, work;
  testing::CopyDemoFiles(course.Path());
  const std::string walkthrough = ReadText(fs::path(SLATE_SOURCE_DIR) / "demo" / "DEMO.script");
  const testing::SlateRun recorded =
      testing::RunSlate(course, walkthrough, {"--record-progress", "demo.jsonl", "--learner", "dana"}, {"DEMO"}, &work);
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  const RecordRead record = ReadRecord(ReadText(work.Path() / "demo.jsonl"));
  ASSERT_TRUE(record.problems.empty());
  ASSERT_FALSE(record.statements.empty());

  // Each path entry the walkthrough reached, and how many events came before it.
  std::vector<int> entries;
  std::vector<std::size_t> cuts;
  std::vector<platform::Script> replays;
  std::vector<ResumePoint> points;
  for (const RecordLine& line : record.statements) {
    if (line.statement.verb != Verb::kAttempted || line.statement.entry == 0) continue;
    std::string problem;
    const std::optional<LessonInput> input = InputOfLesson(record.statements, 0, line.statement.entry, &problem);
    ASSERT_TRUE(input) << problem;
    entries.push_back(line.statement.entry);
    cuts.push_back(input->lead_in.size() + input->lesson.size());
    std::vector<TakenInput> all = input->lead_in;
    all.insert(all.end(), input->lesson.begin(), input->lesson.end());
    replays.push_back(ReplayScript(all));
    points.push_back(ResumePoint{"DEMO.DEF", all, false});
  }
  ASSERT_EQ(entries, (std::vector<int>{1, 2, 3, 4}));

  std::string error;
  const std::optional<platform::Script> script = platform::ParseScript(walkthrough, &error);
  ASSERT_TRUE(script) << error;
  const testing::SlateRun walked = testing::RunSlate(course, WithShots(*script, cuts), {}, {"DEMO"}, &work);
  ASSERT_EQ(walked.status, 0) << walked.err;

  // The screens differ from entry to entry, so that matching them means something.
  EXPECT_NE(Pixels(work.Path() / "walk0.png"), Pixels(work.Path() / "walk3.png"));
  for (std::size_t k = 0; k < entries.size(); ++k) {
    SCOPED_TRACE("entry " + std::to_string(entries[k]));
    const testing::SlateRun replayed = testing::RunSlate(course, platform::FormatScript(replays[k]),
                                                         {"--shot", "replay.png"}, {"DEMO"}, &work);
    EXPECT_EQ(replayed.status, 3) << replayed.err;
    EXPECT_EQ(Pixels(work.Path() / "replay.png"), Pixels(work.Path() / ("walk" + std::to_string(k) + ".png")));
    // The replay took the path as the walkthrough did, entry by entry, up to the one asked for.
    EXPECT_EQ(replayed.Lines("entry").size(), static_cast<std::size_t>(entries[k]));

    work.Write("point.json", FormatResumePoint(points[k]));
    const testing::SlateRun resumed = testing::RunSlate(
        course, "", {"--resume", "point.json", "--record-progress", "more.jsonl", "--shot", "resumed.png"}, {}, &work);
    EXPECT_EQ(resumed.status, 3) << resumed.err;
    EXPECT_EQ(Pixels(work.Path() / "resumed.png"), Pixels(work.Path() / ("walk" + std::to_string(k) + ".png")));
    EXPECT_EQ(resumed.trace, replayed.trace);
    // The record goes on with the lesson resumed; the replay wrote nothing of its own.
    const RecordRead more = ReadRecord(ReadText(work.Path() / "more.jsonl"));
    ASSERT_FALSE(more.statements.empty());
    EXPECT_EQ(more.statements.front().statement.verb, Verb::kResumed);
    fs::remove(work.Path() / "more.jsonl");
  }
}

TEST(ReplayTest, RefusesALineThatBeginsNoLessonAndInputThatIsDamaged) {
  Statement lesson;
  lesson.learner = "dana";
  lesson.lesson = "A.DEF";
  lesson.input = "c1,1";
  Statement pick = lesson;
  pick.verb = Verb::kAnswered;
  pick.entry = 1;
  pick.input = "c1,1 q";
  const std::vector<RecordLine> lines = {{1, lesson}, {2, pick}};
  std::string problem;
  EXPECT_FALSE(InputOfLesson(lines, 1, 0, &problem));
  EXPECT_FALSE(InputOfLesson(lines, 0, 0, &problem));
  EXPECT_EQ(problem, "line 2: the input token 2: a bad event");
}

TEST(ReplayTest, ALessonIsCompletedOnceItsPathRanToItsEndAndTheLastRunLeftBeforeItIsToContinue) {
  auto line = [](std::size_t n, const char* learner, const char* lesson, Verb verb) {
    Statement s;
    s.learner = learner;
    s.course = "demo";
    s.lesson = lesson;
    s.verb = verb;
    return RecordLine{n, s};
  };
  const std::vector<RecordLine> lines = {
      line(1, "dana", "A.DEF", Verb::kAttempted), line(2, "dana", "A.DEF", Verb::kCompleted),
      line(3, "dana", "B.DEF", Verb::kAttempted), line(4, "dana", "B.DEF", Verb::kSuspended),
      line(5, "dana", "A.DEF", Verb::kAttempted), line(6, "noa", "C.DEF", Verb::kAttempted),
      line(7, "dana", "B.DEF", Verb::kAttempted),
  };
  const auto states = LessonStates(lines, "dana", "demo");
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(states.at("A.DEF").completed);
  EXPECT_EQ(states.at("A.DEF").to_continue, 4u);  // begun again, and killed before a line of its end
  EXPECT_FALSE(states.at("B.DEF").completed);
  EXPECT_EQ(states.at("B.DEF").to_continue, 6u);
  EXPECT_TRUE(LessonStates(lines, "dana", "other").empty());
}

// A lesson-level line of learner "dana" in course "demo".
RecordLine LessonLine(std::size_t n, const char* lesson, Verb verb, const char* input, const char* pointer = "") {
  Statement s;
  s.learner = "dana";
  s.course = "demo";
  s.lesson = lesson;
  s.verb = verb;
  s.input = input;
  s.pointer = pointer;
  return RecordLine{n, s};
}

std::string TextOf(const std::vector<TakenInput>& events) {
  std::string text;
  for (const TakenInput& e : events) AppendInput(text, e);
  return text;
}

TEST(ReplayTest, ALessonIsContinuedFromItsOwnOpeningOrWhereAnotherLessonLedToIt) {
  RecordLine pick = LessonLine(2, "A.DEF", Verb::kAnswered, "c5,5");
  pick.statement.entry = 1;
  RecordLine chained_pick = LessonLine(5, "B.DEF", Verb::kAnswered, "c7,7");
  chained_pick.statement.entry = 1;
  const std::vector<RecordLine> lines = {
      LessonLine(1, "A.DEF", Verb::kAttempted, "k13 k13", "320,100"), pick,
      LessonLine(3, "A.DEF", Verb::kCompleted, ""),
      // B follows A in the same run: nothing was taken between them.
      LessonLine(4, "B.DEF", Verb::kAttempted, "", "20,30"), chained_pick,
  };
  std::string problem;
  const std::optional<ResumePoint> a = ResumePointOf(lines, 0, &problem);
  ASSERT_TRUE(a) << problem;
  EXPECT_EQ(a->lesson, "A.DEF");
  EXPECT_EQ(TextOf(a->input), "k13 k13 c5,5");
  EXPECT_FALSE(a->cut_short);
  const std::optional<ResumePoint> b = ResumePointOf(lines, 3, &problem);
  ASSERT_TRUE(b) << problem;
  EXPECT_EQ(b->lesson, "B.DEF");
  EXPECT_EQ(TextOf(b->input), "m10,30 k13 k13 c7,7");
  EXPECT_FALSE(ResumePointOf(lines, 1, &problem));
}

TEST(ReplayTest, AResumedLineBeginsALessonRunWithTheInputItReplayed) {
  RecordLine pick = LessonLine(3, "A.DEF", Verb::kAnswered, "c9,9");
  pick.statement.entry = 2;
  const std::vector<RecordLine> lines = {
      LessonLine(1, "A.DEF", Verb::kAttempted, "k13 k13"),
      LessonLine(2, "A.DEF", Verb::kResumed, "k13 k13 c5,5"),
      pick,
  };
  EXPECT_TRUE(BeginsALesson(lines[1].statement));
  const auto states = LessonStates(lines, "dana", "demo");
  EXPECT_EQ(states.at("A.DEF").to_continue, 1u);
  std::string problem;
  const std::optional<ResumePoint> point = ResumePointOf(lines, 1, &problem);
  ASSERT_TRUE(point) << problem;
  EXPECT_EQ(TextOf(point->input), "k13 k13 c5,5 c9,9");
}

}  // namespace
}  // namespace slate::record
