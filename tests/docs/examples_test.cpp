// Every example of the manual made into a course and played: its files written into a copy of
// the tutorial's folder, its commands run, its traces and outputs held against the player's.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "docs/example_course.h"

namespace slate::docs {
namespace {

// The examples other than the tutorial, which its own test plays.
std::vector<std::string> Examples() {
  std::vector<std::string> names;
  for (const std::string& name : ExampleNames(TheManual())) {
    if (name != kTutorial) names.push_back(name);
  }
  return names;
}

class ExampleTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ExampleTest, PlaysAsTheManualShows) {
  ExampleCourse course(GetParam(), TutorialFolder());
  course.Build(TheManual());
}

INSTANTIATE_TEST_SUITE_P(Manual, ExampleTest, ::testing::ValuesIn(Examples()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(ExampleBlocksTest, StandTogetherInOneChapter) {
  // A reader finds all of an example in one place.
  const Manual& m = TheManual();
  for (const std::string& name : ExampleNames(m)) {
    const std::vector<const Block*> blocks = BlocksOf(m, name);
    int chapter_first = 0, chapter_last = 0;
    for (const Heading& h : m.headings) {
      if (h.level != 2) continue;
      if (h.line < blocks.front()->line) chapter_first = h.line;
      if (h.line < blocks.back()->line) chapter_last = h.line;
    }
    EXPECT_EQ(chapter_first, chapter_last) << "the example " << name << " is spread over two chapters, from "
                                           << Where(*blocks.front()) << " to " << Where(*blocks.back());
  }
}

}  // namespace
}  // namespace slate::docs
