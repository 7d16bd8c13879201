// The path loop: which engines run, in which order, for a lesson's path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "shell/lesson_path.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

// Each entry the loop took, with a window its engine asked for ("" when no window was asked
// for): with no windows loaded every engine gives up at once, after naming what it looked for.
using Taken = std::vector<std::pair<std::string, std::string>>;

Taken RunPath(const std::string& path, const Taken& expected) {
  testing::Rig rig;
  rig.rt.defs.LessonPath = path;
  RunLessonPath(rig.rt);
  EXPECT_TRUE(rig.rt.defs.LessonPath.empty()) << path;
  std::vector<std::pair<std::string, std::vector<std::string>>> asked;
  for (const std::string& line : rig.TraceLines()) {
    if (line.rfind("entry ", 0) == 0) {
      asked.emplace_back(line, std::vector<std::string>{});
    } else if (line.rfind("missing ", 0) == 0 && !asked.empty()) {
      asked.back().second.push_back(line.substr(8));
    }
  }
  // Report the expected window where the engine asked for it, else the first it asked for.
  Taken taken;
  for (std::size_t i = 0; i < asked.size(); ++i) {
    const auto& names = asked[i].second;
    std::string shown = names.empty() ? "" : names.front();
    if (i < expected.size() && std::find(names.begin(), names.end(), expected[i].second) != names.end()) {
      shown = expected[i].second;
    }
    taken.emplace_back(asked[i].first, shown);
  }
  return taken;
}

TEST(PathLoopTest, HandsEachEntryToItsEngineInOrder) {
  struct Case {
    std::string path;
    Taken taken;
  };
  const std::vector<Case> cases = {
      {"INTRO,L1,DATA,L1", {{"entry 6 L1", "L1"}, {"entry 12 L1", "L1MAINDATA"}}},
      {"INTRO,L1", {{"entry 6 L1", "L1"}}},
      {"SUMMERY,S1,", {{"entry 5 S1", "S1"}}},
      {"WAIT,X,MATCH,M1", {{"entry 7 X", ""}, {"entry 13 M1", "M1MATCH"}}},
      {"DATA,A B", {{"entry 12 AB", "ABMAINDATA"}}},
      {"0.3,Q1,DATA,D1", {{"entry 4 Q1", "Q1TIT3"}, {"entry 12 D1", "D1MAINDATA"}}},
      // An unknown kind empties the path: the data exercise after it never runs.
      {"BOGUS,X,DATA,D1", {{"entry 0 X", ""}}},
      {" DATA,D1", {{"entry 0 D1", ""}}},
      {",X,DATA,D2", {{"entry 1 X", ""}, {"entry 12 D2", "D2MAINDATA"}}},
      {"EZO,E,YES-NO,Y,TOVO,T", {{"entry 8 E", ""}, {"entry 1 Y", ""}, {"entry 11 T", ""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(RunPath(c.path, c.taken), c.taken) << c.path;
}

TEST(PathLoopTest, TakesOneEntryFromAnEmptyPath) {
  const Taken taken = RunPath("", {});
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].first.substr(0, 7), "entry 1");
  EXPECT_EQ(taken[0].second, "");
}

TEST(PathLoopTest, RunsThePresentationWithAnEmptyArgument) {
  const Taken taken = RunPath("INTRO", {});
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].first.substr(0, 7), "entry 6");
}

}  // namespace
}  // namespace slate::shell
