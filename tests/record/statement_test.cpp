// Statements of the learner record: xAPI's shape, and the player's own account read back.
#include "record/statement.h"

#include <gtest/gtest.h>

#include "record/json.h"

namespace slate::record {
namespace {

// Learner statements are formatted as JSON, parsed again, and then either looked up member by
// member against xAPI's shape or handed to ReadStatement, which must give back the same statement
// or refuse a foreign one. The tests start from this wrong answer to a numbered exercise and
// change just the fields they are about, so a change here also changes the texts they expect.
Statement Answer() {
  Statement s;
  s.verb = Verb::kAnswered;
  // Milliseconds since 1970 in UTC: 2024-03-05T08:30:00.250Z, the timestamp expected below.
  s.time_ms = 1709627400250;
  s.learner = "\xD7\x93\xD7\xA0\xD7\x94";  // Dana in Hebrew
  s.course = "demo";
  s.lesson = "DEMO.DEF";
  s.entry = 4;
  s.exercise = Exercise::kNumbered;
  s.kind = "0.3";
  s.argument = "Q1";
  s.window = "Q10.3";
  s.hot_spot = 2;
  s.key = "3";
  s.mark = "N";
  s.response = "3";
  s.success = false;
  s.input = "302c31,115";
  return s;
}

TEST(StatementTest, IsAnXapiStatementOfActorVerbObjectResultContextAndTimestamp) {
  const JsonRead read = ParseJson(FormatStatement(Answer()));
  ASSERT_TRUE(read.value) << read.error;
  const JsonValue& v = *read.value;
  EXPECT_EQ(*v.Path({"actor", "objectType"})->String(), "Agent");
  EXPECT_EQ(*v.Path({"actor", "account", "homePage"})->String(), kLearnerHome);
  EXPECT_EQ(*v.Path({"actor", "account", "name"})->String(), Answer().learner);
  EXPECT_EQ(*v.Path({"verb", "id"})->String(), "http://adlnet.gov/expapi/verbs/answered");
  EXPECT_EQ(*v.Path({"object", "id"})->String(), "urn:slate:course:demo/DEMO.DEF/4");
  EXPECT_EQ(*v.Path({"object", "definition", "type"})->String(), "http://adlnet.gov/expapi/activities/cmi.interaction");
  EXPECT_EQ(*v.Path({"object", "definition", "interactionType"})->String(), "choice");
  // A wrong answer is written out as false; leaving the member out would not do.
  EXPECT_EQ(v.Path({"result", "success"})->Bool(), false);
  EXPECT_EQ(*v.Path({"result", "response"})->String(), "3");
  const JsonValue::Array* parent = v.Path({"context", "contextActivities", "parent"})->AsArray();
  ASSERT_NE(parent, nullptr);
  // The parent is the lesson, so its id is the object's id without the entry number at the end.
  EXPECT_EQ(*(*parent)[0].Member("id")->String(), "urn:slate:course:demo/DEMO.DEF");
  EXPECT_EQ(*v.Member("timestamp")->String(), "2024-03-05T08:30:00.250Z");
}

TEST(StatementTest, ReadsBackEveryFieldThePlayerWrote) {
  Statement s = Answer();
  s.repeated = true;
  s.check = 3;
  s.duration_ms = 1500;
  s.pointer = "320,100";
  s.cut_short = true;
  // These two bytes are code page letters and no valid UTF-8, so the name has to survive being
  // written as JSON text.
  s.lesson = "\x80\x81.DEF";
  std::string problem;
  const std::optional<Statement> back = ReadStatement(*ParseJson(FormatStatement(s)).value, &problem);
  ASSERT_TRUE(back) << problem;
  // Comparing the two texts covers each field that is written, but would miss one that
  // FormatStatement left out; the checks after it look at some fields directly.
  EXPECT_EQ(FormatStatement(*back), FormatStatement(s));
  EXPECT_EQ(back->lesson, s.lesson);
  EXPECT_EQ(back->exercise, Exercise::kNumbered);
  EXPECT_EQ(back->duration_ms, 1500u);
  EXPECT_TRUE(back->cut_short);
}

TEST(StatementTest, EveryVerbReadsBackAsItself) {
  // Going through the table itself means a verb added to it is tested without a change here.
  for (const VerbName& v : kVerbNames) {
    Statement s = Answer();
    s.verb = v.verb;
    std::string problem;
    const std::optional<Statement> back = ReadStatement(*ParseJson(FormatStatement(s)).value, &problem);
    ASSERT_TRUE(back) << v.word << ": " << problem;
    EXPECT_EQ(back->verb, v.verb) << v.word;
  }
}

TEST(StatementTest, NamesTheLessonItselfWhenNoEntryIsMeant) {
  Statement s = Answer();
  s.verb = Verb::kCompleted;
  s.entry = 0;
  // The value is kept by itself because the parse result is gone after this line; a reference into
  // it would dangle.
  const JsonValue v = *ParseJson(FormatStatement(s)).value;
  EXPECT_EQ(*v.Path({"object", "id"})->String(), "urn:slate:course:demo/DEMO.DEF");
  EXPECT_EQ(*v.Path({"object", "definition", "type"})->String(), "http://adlnet.gov/expapi/activities/lesson");
  // The object is already the lesson, so there is no parent to name.
  EXPECT_EQ(v.Path({"context", "contextActivities", "parent"}), nullptr);
}

TEST(StatementTest, PercentEncodesNamesInActivityIds) {
  Statement s = Answer();
  s.course = "my course";
  // Left as it is, the slash would look like the one between lesson and entry.
  s.lesson = "A/B";
  EXPECT_EQ(*ParseJson(FormatStatement(s)).value->Path({"object", "id"})->String(), "urn:slate:course:my%20course/A%2FB/4");
}

TEST(StatementTest, RefusesStatementsThatAreNotTheRecords) {
  const std::string ours = FormatStatement(Answer());
  for (const std::string& foreign : {
           std::string("[1]"),
           std::string(R"({"actor":{"mbox":"mailto:a@b"},"verb":{"id":"http://adlnet.gov/expapi/verbs/answered"}})"),
           [&] {
             std::string other = ours;
             // If the text looked for were not there, find would give npos and replace would
             // throw, so a case cannot go through unaltered. The 9 is the length of "/answered".
             other.replace(other.find("/answered"), 9, "/voided");
             return other;
           }(),
           [&] {
             std::string other = ours;
             // The form is right but the day does not exist: February 2024 has 29 days.
             other.replace(other.find("2024-03-05"), 10, "2024-02-30");
             return other;
           }(),
           [&] {
             std::string other = ours;
             other.replace(other.find("\"hotSpot\":2"), 11, "\"hotSpot\":-1");
             return other;
           }(),
       }) {
    std::string problem;
    const JsonRead read = ParseJson(foreign);
    // Each text must parse as JSON, so that the refusal comes from ReadStatement and not from the
    // parser.
    ASSERT_TRUE(read.value) << foreign;
    EXPECT_FALSE(ReadStatement(*read.value, &problem)) << foreign;
    EXPECT_FALSE(problem.empty());
  }
}

}  // namespace
}  // namespace slate::record
