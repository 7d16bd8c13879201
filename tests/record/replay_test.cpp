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

}  // namespace
}  // namespace slate::record
