// Resume points: their text written and read back, the texts that are none, and the input that
// takes a fresh run through the course's opening.
#include "record/resume_point.h"

#include <gtest/gtest.h>

#include "platform/files/script.h"

namespace slate::record {
namespace {

// Resume points are tested three ways: a point formatted and read back is the same point, a text
// that is none is refused with a reason, and a recorded pointer position becomes the input that
// passes the opening. Events and Text turn input tokens into TakenInput lists and back, so that
// cases stay short strings; a bad token fails the test in Events.
std::vector<TakenInput> Events(std::string_view text) {
  const InputRead read = DecodeInput(text);
  EXPECT_EQ(read.error, "") << text;
  return read.events;
}

std::string Text(const std::vector<TakenInput>& events) {
  std::string text;
  for (const TakenInput& e : events) AppendInput(text, e);
  return text;
}

TEST(ResumePointTest, APointWritesAndReadsBackAsItself) {
  // A lesson file with a Hebrew letter (alef is byte 80h in the lessons' code page).
  for (const bool cut : {false, true}) {
    // The byte escape ends at L, which is no hex digit; a letter from A to F there would be taken
    // into it.
    const ResumePoint point{"\x80LEF.DEF", Events("k13 201k13 c42,113 102m5,6 40r1,2 k0,72"), cut};
    const std::string text = FormatResumePoint(point);
    const ResumePointRead read = ReadResumePoint(text);
    ASSERT_TRUE(read.point) << read.problem;
    EXPECT_EQ(read.point->lesson, point.lesson);
    EXPECT_EQ(Text(read.point->input), "k13 201k13 c42,113 102m5,6 40r1,2 k0,72");
    EXPECT_EQ(read.point->cut_short, cut);
    // A point that was not cut short has no cutShort member, rather than one that says false.
    EXPECT_EQ(text.find("cutShort") != std::string::npos, cut) << text;
  }
  EXPECT_EQ(FormatResumePoint(ResumePoint{"DEMO.DEF", Events("k13"), false}), R"({"lesson":"DEMO.DEF","input":"k13"})");
}

TEST(ResumePointTest, ATextThatIsNoResumePointIsRefusedWithItsReason) {
  const struct {
    std::string text;
    const char* problem;
  } cases[] = {
      {"", "no JSON"},
      {"{\"lesson\":\"A.DEF\",\"input\":\"k13\"", "no JSON"},
      {"[1,2]", "no lesson named"},
      {R"({"input":"k13"})", "no lesson named"},
      {R"({"lesson":"","input":"k13"})", "no lesson named"},
      {R"({"lesson":7,"input":"k13"})", "no lesson named"},
      {R"({"lesson":"A.DEF"})", "no input"},
      {R"({"lesson":"A.DEF","input":["k13"]})", "no input"},
      {R"({"lesson":"A.DEF","input":"k13 q"})", "the input token 2: a bad event"},
      {R"({"lesson":"A.DEF","input":"c400,10"})", "the input token 1: a bad event"},
      {R"({"lesson":"A.DEF","input":"k13","cutShort":1})", "cutShort is no true or false"},
      {std::string(kMaxResumePointBytes + 1, ' '), "larger than a resume point can be"},
  };
  for (const auto& c : cases) {
    const ResumePointRead read = ReadResumePoint(c.text);
    EXPECT_FALSE(read.point) << c.text.substr(0, 60);
    // Only as much of the reason is compared as the case gives, so a reason may go on with more
    // detail.
    EXPECT_EQ(read.problem.substr(0, std::string_view(c.problem).size()), c.problem) << c.text.substr(0, 60);
  }
}

TEST(ResumePointTest, TheOpeningIsPassedWithEnterForEachPictureThePointerPutWhereTheRecordSays) {
  // The record's x runs to 639 and is halved for the input, rounded down: 320 gives 160, 639 gives
  // 319. y stays as it is.
  EXPECT_EQ(Text(PassTheOpening("320,100")), "m160,100 k13 k13");
  EXPECT_EQ(Text(PassTheOpening("639,199")), "m319,199 k13 k13");
  // 640 and 200 are each one past the last position. A refused position drops the move but keeps
  // both Enters.
  for (const char* none : {"", "320", "x,1", "640,100", "10,200", "-2,5", "1,2,3"}) {
    EXPECT_EQ(Text(PassTheOpening(none)), "k13 k13") << none;
  }
}

}  // namespace
}  // namespace slate::record
