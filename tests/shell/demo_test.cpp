// The demo course that ships in demo/: its input script walks every engine to the closing
// window, and its binary files are what its sources in demo/src rebuild.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "run_slate.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::RunSlate;
using testing::SlateRun;
using testing::TempDir;

const fs::path kDemo = fs::path(SLATE_SOURCE_DIR) / "demo";

// One headless walk of the whole course with its own script, shared by the tests below.
class DemoCourseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    TempDir course;
    testing::CopyDemoFiles(course.Path());
    run_ = new SlateRun(RunSlate(course, ReadText(kDemo / "DEMO.script"), {}, {"DEMO"}));
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }

  // Position of `line` in the trace at or after `from`; fails the test when it is not there.
  static std::size_t Find(const std::string& line, std::size_t from) {
    for (std::size_t i = from; i < run_->trace.size(); ++i)
      if (run_->trace[i] == line) return i;
    ADD_FAILURE() << "\"" << line << "\" not traced after line " << from;
    return from;
  }
  // Every line of `lines` appears in the trace in this order, after `from`.
  static void ExpectInOrder(const std::vector<std::string>& lines, std::size_t from = 0) {
    for (const auto& line : lines) from = Find(line, from) + 1;
  }

  static SlateRun* run_;
};

SlateRun* DemoCourseTest::run_ = nullptr;

TEST_F(DemoCourseTest, EndsNormallyAfterTheClosingWindow) {
  EXPECT_EQ(run_->status, 0) << run_->err;
  EXPECT_TRUE(run_->Traced("lesson DEMO.DEF"));
  const auto windows = run_->Lines("window");
  ASSERT_FALSE(windows.empty());
  EXPECT_EQ(windows.back(), "window CLOSE");
  ASSERT_FALSE(run_->trace.empty());
  EXPECT_EQ(run_->trace.back(), "exit 0");
  EXPECT_FALSE(run_->Traced("script-end"));
}

TEST_F(DemoCourseTest, RunsEachEngineOnceInPathOrder) {
  const std::vector<std::string> entries = {"entry 6 ABMENU", "entry 12 D1", "entry 13 M1", "entry 4 Q1"};
  EXPECT_EQ(run_->Lines("entry"), entries);
}

TEST_F(DemoCourseTest, PresentationVisitsBothChaptersAndTheirLastPages) {
  const std::size_t start = Find("entry 6 ABMENU", 0);
  ExpectInOrder({"window ABMENU", "picture QKBOOK.SCR", "window AB2A", "window AB2B", "window ABMENU", "window AB1A",
                 "window AB1B", "entry 12 D1"},
                start);
}

TEST_F(DemoCourseTest, DataExerciseOpensCardsGivesFeedbackAndFinishes) {
  const std::size_t start = Find("entry 12 D1", 0);
  // The menu of toolbar button 2 is visited once on the way.
  ExpectInOrder({"picture QKMAIN.SCR", "window D1MAINDATA", "window D1DATA", "window MUM1", "window D1FDAT1",
                 "window D1YDAT11", "window D1FDAT2", "window D1MAINDATA", "window D1YG1", "window D1FY",
                 "window D1EXIT", "entry 13 M1"},
                start);
}

TEST_F(DemoCourseTest, MatchingExerciseJudgesPairsGivesHintsAndAsksForAReview) {
  const std::size_t start = Find("entry 13 M1", 0);
  ExpectInOrder({"window M1MATCH", "window M1SOURCE", "window M1DEST", "window M1YA1",
                 // alef on bet is wrong, alef on alef right, alef once more is matched already
                 "window M1WRONG", "window M1A1", "window M1FDABELS",
                 // bet dropped on the check button, then on the taken alef, then on bet
                 "window M1FDEST", "window M1FDABELD", "window M1B2",
                 // the hints run out: the review prompt and its reminder, then the menu held
                 // to chapter 1 until its last page
                 "window M1YC3", "window M1YC33", "window M1YM", "window M1YMM", "window MUM1", "window MUM1A",
                 "window M1C3", "window M1EXIT", "entry 4 Q1"},
                start);
}

TEST_F(DemoCourseTest, NumberedExerciseWantsBothCardsThenMarksEveryAnswer) {
  const std::size_t start = Find("entry 4 Q1", 0);
  ExpectInOrder({"window Q1TIT3", "window Q10.3",
                 // an answer before the cards, the first card, a hint about the second card
                 "window Q1F3.54", "window Q1ND4", "window Y3.23", "window Q1KR",
                 // shalom, a hint for the other greeting, sefer, shalom again, boker tov, kelev
                 "window Q1F3.1", "window Q1Y3.3", "window Q1F3.9", "window Q1F3.DABEL", "window Q1F3.2",
                 "window Q1F3.10", "window Q1F3.4", "window EXIT", "window CLOSE"},
                start);
  // Two right answers sound the rising sweep of their tick.
  EXPECT_GE(run_->Lines("sweep 400 1675").size(), 2u);
}

// The data exercise's finish asks for NES1 to NES3, the matching exercise probes all 81
// pairs C<letter><digit> and the hint windows of the nine pairs A1 ... I9; the course
// defines only what it uses. Anything else missing is a misspelt window name.
void ExpectOnlyOptionalWindowsMissing(const SlateRun& run) {
  const std::regex optional("missing (NES[1-3]|C[A-I][1-9]|M1C[D-I][4-9])");
  for (const auto& line : run.Lines("missing")) EXPECT_TRUE(std::regex_match(line, optional)) << line;
}

TEST_F(DemoCourseTest, EveryMissingWindowIsOneTheCourseLeavesOutOnPurpose) { ExpectOnlyOptionalWindowsMissing(*run_); }

// Another learner: chapter 1 only, DONE before any card and the leave button in the data
// exercise, no mistakes in the matching, two wrong answers before any hint in the question.
constexpr const char* kShortWalk =
    "key ENTER\nkey ENTER\n"
    "click 42 101\nclick 270 175\nclick 270 175\n"
    "click 130 139\nclick 33 18\nclick 130 139\nclick 160 113\n"
    "click 80 88\nclick 235 132\nclick 80 110\nclick 235 88\nclick 80 132\nclick 235 110\n"
    "click 103 67\nclick 217 67\nclick 31 115\nclick 31 139\nclick 31 103\nclick 111 18\n"
    "click 31 103\nclick 31 127\nclick 160 113\n"
    "click 160 100\n";

TEST(DemoCourseOtherPathTest, NoticesAndRemindersLeadBackIntoTheExercises) {
  TempDir course;
  testing::CopyDemoFiles(course.Path());
  const SlateRun run = RunSlate(course, kShortWalk, {}, {"DEMO"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::size_t at = 0;
  for (const std::string line :
       {"window AB1B", "entry 12 D1", "window FRS", "window CLAER", "window D1FY", "window D1EXIT", "window M1A1",
        "window M1B2", "window M1C3", "window M1EXIT", "window Q1F3.9", "window Q1F3.10", "window Q1F3.5Y",
        // the reminder of the check button stands in for the next answer until the check
        "window Q1F3.5Y2", "window Q1Y3.1", "window Q1F3.1", "window Q1F3.2", "window Q1F3.4", "window EXIT",
        "window CLOSE", "exit 0"}) {
    while (at < run.trace.size() && run.trace[at] != line) ++at;
    ASSERT_LT(at, run.trace.size()) << "\"" << line << "\" not traced in order";
  }
  // A chapter-1 learner is never asked to review it.
  EXPECT_FALSE(run.Traced("window M1YM"));
  EXPECT_FALSE(run.Traced("window MUM1"));
  ExpectOnlyOptionalWindowsMissing(run);
}

TEST(DemoSourcesTest, RebuildGivesTheCommittedFiles) {
  TempDir out;
  const std::string cmd = "sh '" + (kDemo / "src" / "build.sh").string() + "' '" SLATE_TOOLS_DIR "' '" +
                          out.Path().string() + "' > '" + (out.Path() / "log.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadText(out.Path() / "log.txt");
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(out.Path())) {
    const std::string name = entry.path().filename().string();
    if (name == "log.txt") continue;
    ++compared;
    ASSERT_TRUE(fs::exists(kDemo / name)) << name << " is built but not in demo/";
    EXPECT_TRUE(ReadText(entry.path()) == ReadText(kDemo / name)) << name << " differs from its rebuild";
  }
  // The font, four pictures, the shape library and four definition files.
  EXPECT_EQ(compared, 10);
}

}  // namespace
}  // namespace slate::shell
