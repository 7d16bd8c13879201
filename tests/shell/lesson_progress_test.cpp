// The learner's progress where a lesson is picked: the chooser's marks, the offer to continue a
// lesson left before its end (continued as if never left, or started afresh), and the learner's
// name typed on the chooser; the screens against their pictures in English and Hebrew.
#include "shell/lesson_progress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chooser_screen.h"
#include "lang/words.h"
#include "record/record_reader.h"
#include "platform/files/exit.h"
#include "run_slate.h"
#include "shell/course_list.h"

namespace slate::shell {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::RunSlate;
using testing::SlateRun;
using testing::TempDir;

// A course "alef" of three lessons L1, L2, L3.
ChooserMenu ThreeLessons() {
  std::vector<LessonEntry> lessons;
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "L" + std::to_string(i);
    lessons.push_back({name, name + ".DEF", "", "INTRO", "M", name});
  }
  return MenuForFolder("/courses/alef", lessons, true, std::nullopt);
}

// A record that says L1 was run to its end and L2 was left midway (its run begun at line 0).
CourseProgress OneDoneOneBegun() {
  CourseProgress progress;
  progress.lessons["L1.DEF"] = record::LessonState{true, std::nullopt};
  progress.lessons["L2.DEF"] = record::LessonState{true, 0};
  return progress;
}

std::vector<std::string> Marks(const ChooserMenu& menu) {
  std::vector<std::string> marks;
  for (const ChooserRow& row : menu.rows) marks.push_back(row.mark);
  return marks;
}

TEST(LessonProgressTest, ALessonRunToItsEndIsDoneAndOneLeftSinceIsBegun) {
  ChooserMenu menu = ThreeLessons();
  MarkLessons(menu, OneDoneOneBegun());
  // L2 was done once, but its last run was left: it is offered to be continued.
  EXPECT_EQ(Marks(menu), (std::vector<std::string>{"done", "begun", ""}));
  MarkLessons(menu, CourseProgress{});
  EXPECT_EQ(Marks(menu), (std::vector<std::string>{"", "", ""}));
}

TEST(LessonProgressTest, ALessonNameFindsItsFileLetterCaseAside) {
  EXPECT_TRUE(LoadsLessonFile("l1", "L1.DEF"));
  EXPECT_TRUE(LoadsLessonFile("L1.def", "L1.DEF"));
  EXPECT_FALSE(LoadsLessonFile("L1", "L10.DEF"));
  EXPECT_FALSE(LoadsLessonFile("L", "L1.DEF"));
  const CourseProgress progress = OneDoneOneBegun();
  EXPECT_EQ(LessonStateOf(progress, "l2"), &progress.lessons.at("L2.DEF"));
  EXPECT_EQ(LessonStateOf(progress, "L3"), nullptr);
}

// The chooser with its marks and the learner's button, and the offer to continue, as a learner
// sees them in each language (in Hebrew from the right).
TEST(LessonProgressTest, TheMarksTheLearnersButtonAndTheOfferAreDrawnInTheLearnersLanguage) {
  const auto marked = [](const char* learner) {
    return [learner] {
      ChooserMenu menu = ThreeLessons();
      MarkLessons(menu, OneDoneOneBegun());
      menu.browser = true;
      menu.learner = learner;
      return menu;
    };
  };
  testing::ExpectChooserScreen("english-marks-and-learner", lang::Language::kEnglish, marked("dana"), 1);
  testing::ExpectChooserScreen("hebrew-marks-and-learner", lang::Language::kHebrew,
                               marked("\xD7\x93\xD7\xA0\xD7\x94 \xD7\x9B\xD7\x94\xD7\x9F-\xD7\x9C\xD7\x95\xD7\x99"), 1);
  testing::ExpectChooserScreen("english-continue-offer", lang::Language::kEnglish,
                               [] { return ContinueMenu("alef", "L2", true); }, 0);
  testing::ExpectChooserScreen("hebrew-continue-offer", lang::Language::kHebrew, [] {
    return ContinueMenu("\xD7\x90\xD7\x9C\xD7\xA3", "\xD7\xA9\xD7\x99\xD7\xA2\xD7\x95\xD7\xA8 2", true);
  }, 0);
}

// The line the name is typed into, with what was typed so far, as the learner sees it.
TEST(LessonProgressTest, TheNameIsTypedOnAScreenOfItsOwnInTheLearnersLanguage) {
  const auto typed = [](const char* name, lang::Language language, const std::string& start) {
    lang::UseLanguage(language);
    testing::Rig rig("key D\nkey a\nkey n\nkey a");
    try {
      TypeLine(rig.rt, NameEntry("alef"), start);
      ADD_FAILURE() << "the line was given";
    } catch (const platform::ProgramExit& e) {
      EXPECT_EQ(e.status, 3);
    }
    lang::UseLanguage(lang::Language::kEnglish);
    testing::ExpectScreenMatches(rig.plat.DisplayMemory(), rig.plat.BackgroundColour(), "chooser", name);
  };
  typed("english-name-prompt", lang::Language::kEnglish, "");
  // A Hebrew name given before runs from the right, the Latin letters typed after it from the left.
  typed("hebrew-name-prompt", lang::Language::kHebrew, "\xD7\x93\xD7\xA0\xD7\x94 ");
}

std::string Script(std::vector<std::string> before, const std::vector<std::string>& events, std::size_t from,
                   std::size_t to) {
  for (std::size_t i = from; i < to && i < events.size(); ++i) before.push_back(events[i]);
  std::string text;
  for (const std::string& line : before) text += line + "\n";
  return text;
}

// The trace from the course's opening on (what the chooser drew before is the chooser's).
std::vector<std::string> FromTheOpening(const SlateRun& run) {
  auto at = run.trace.begin();
  while (at != run.trace.end() && at->rfind("screen ", 0) != 0) ++at;
  return {at, run.trace.end()};
}

// The demo course played from its chooser, the record kept in work/dana.jsonl for dana.
struct ChooserRuns {
  TempDir course, work;
  ChooserRuns() { testing::CopyDemoFiles(course.Path()); }
  SlateRun Run(const std::string& script) {
    return RunSlate(course, script, {"--choose", "--record-progress", "dana.jsonl", "--learner", "dana"}, {}, &work);
  }
};

TEST(LessonProgressTest, ALessonLeftMidwayIsContinuedFromTheChooserAsIfItWasNeverLeft) {
  ChooserRuns runs;
  const std::vector<std::string> walk = testing::DemoWalkEvents();
  const std::size_t left_at = 25;  // inside the matching exercise
  ASSERT_EQ(runs.Run(Script({"key ENTER"}, walk, 0, left_at)).status, 3);
  // Enter picks the lesson, Enter again takes the offer's first row: continue.
  const SlateRun continued = runs.Run(Script({"key ENTER", "key ENTER"}, walk, left_at, walk.size()));
  const SlateRun whole = RunSlate(runs.course, Script({"key ENTER"}, walk, 0, walk.size()), {"--choose"}, {});
  EXPECT_EQ(continued.err, whole.err);
  EXPECT_EQ(FromTheOpening(continued), FromTheOpening(whole));
  const record::RecordRead read = record::ReadRecord(ReadText(runs.work.Path() / "dana.jsonl"));
  std::size_t resumed = 0;
  for (const record::RecordLine& line : read.statements) resumed += line.statement.verb == record::Verb::kResumed;
  EXPECT_EQ(resumed, 1u);
  const auto states = record::LessonStates(read.statements, "dana", read.statements.at(0).statement.course);
  EXPECT_TRUE(states.at("DEMO.DEF").completed);
  EXPECT_FALSE(states.at("DEMO.DEF").to_continue);
}

TEST(LessonProgressTest, ALessonLeftMidwayCanBeStartedAfreshOrTheOfferLeftForTheChooser) {
  ChooserRuns runs;
  const std::vector<std::string> walk = testing::DemoWalkEvents();
  ASSERT_EQ(runs.Run(Script({"key ENTER"}, walk, 0, 25)).status, 3);
  // Esc on the offer goes back to the chooser, whose Esc leaves before any lesson.
  const SlateRun back = runs.Run("key ENTER\nkey ESC\nkey ESC\n");
  EXPECT_EQ(back.status, 0) << back.err;
  EXPECT_TRUE(FromTheOpening(back).empty());
  // Down and Enter: afresh, the walkthrough from its start.
  const SlateRun afresh = runs.Run(Script({"key ENTER", "key DOWN", "key ENTER"}, walk, 0, walk.size()));
  const SlateRun whole = RunSlate(runs.course, Script({"key ENTER"}, walk, 0, walk.size()), {"--choose"}, {});
  EXPECT_EQ(FromTheOpening(afresh), FromTheOpening(whole));
}

TEST(LessonProgressTest, TheChooserMarksWhatTheRecordSaysAfterEachRun) {
  ChooserRuns runs;
  const std::vector<std::string> walk = testing::DemoWalkEvents();
  ASSERT_EQ(runs.Run(Script({"key ENTER", "shot fresh.png"}, walk, 0, 0)).status, 3);
  ASSERT_EQ(runs.Run(Script({"key ENTER"}, walk, 0, 25)).status, 3);
  ASSERT_EQ(runs.Run(Script({"shot begun.png"}, walk, 0, 0)).status, 3);
  ASSERT_EQ(runs.Run(Script({"key ENTER", "key ENTER"}, walk, 25, walk.size())).status, 3);
  ASSERT_EQ(runs.Run(Script({"shot done.png"}, walk, 0, 0)).status, 3);
  const std::string fresh = ReadText(runs.work.Path() / "fresh.png");
  EXPECT_NE(ReadText(runs.work.Path() / "begun.png"), ReadText(runs.work.Path() / "done.png"));
  EXPECT_NE(ReadText(runs.work.Path() / "begun.png"), fresh);
}

// Without --learner the chooser's L button asks for the name, whose record the run keeps from
// then on; with --learner there is no button, and the key is nothing.
TEST(LessonProgressTest, TheNameTypedOnTheChooserIsTheLearnersUnlessLearnerNamedOne) {
  TempDir course, work;
  testing::CopyDemoFiles(course.Path());
  const testing::ScopedVariable user("USER", "noa");
  // The field holds the name so far (the login name), which the learner types on.
  const std::string typed = Script({"key L", "key D", "key a", "key n", "key ENTER", "key ENTER"}, testing::DemoWalkEvents(), 0, 10);
  const SlateRun named = RunSlate(course, typed, {"--choose", "--record-progress", "r.jsonl"}, {}, &work);
  EXPECT_EQ(named.status, 3) << named.err;
  record::RecordRead read = record::ReadRecord(ReadText(work.Path() / "r.jsonl"));
  ASSERT_FALSE(read.statements.empty());
  for (const record::RecordLine& line : read.statements) EXPECT_EQ(line.statement.learner, "noaDan");
  fs::remove(work.Path() / "r.jsonl");
  const SlateRun fixed = RunSlate(course, typed, {"--choose", "--record-progress", "r.jsonl", "--learner", "dana"}, {}, &work);
  read = record::ReadRecord(ReadText(work.Path() / "r.jsonl"));
  ASSERT_FALSE(read.statements.empty());
  for (const record::RecordLine& line : read.statements) EXPECT_EQ(line.statement.learner, "dana");
}

}  // namespace
}  // namespace slate::shell
