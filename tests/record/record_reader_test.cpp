// Reading a learner record back, line by line, with the problems of its lines.
#include "record/record_reader.h"

#include <gtest/gtest.h>

namespace slate::record {
namespace {

// Makes a statement's text without its line end, which the tests add themselves. Entry 0 stands
// for the lesson as a whole and so has no exercise; the other numbers tell the lines apart when
// read back.
std::string Line(int entry) {
  Statement s;
  s.verb = Verb::kAttempted;
  s.learner = "dana";
  s.course = "demo";
  s.lesson = "DEMO.DEF";
  s.entry = entry;
  s.exercise = entry > 0 ? Exercise::kData : Exercise::kNone;
  return FormatStatement(s);
}

TEST(RecordReaderTest, ReadsEveryStatementWithItsLineAndPassesBlankLinesBy) {
  const RecordRead read = ReadRecord(Line(0) + "\n\n" + Line(1) + "\r\n" + Line(2));
  EXPECT_TRUE(read.problems.empty());
  ASSERT_EQ(read.statements.size(), 3u);
  EXPECT_EQ(read.statements[1].line, 3u);
  EXPECT_EQ(read.statements[2].statement.entry, 2);
}

TEST(RecordReaderTest, ALastLineCutShortIsAWarningAndTheLinesBeforeItStay) {
  const std::string whole = Line(0) + "\n" + Line(1) + "\n" + Line(2) + "\n";
  for (std::size_t cut = 1; cut < Line(2).size(); cut += 37) {
    // Takes off the final line end and then `cut` bytes. The cut is at least 1, which loses the
    // closing brace, and less than the line, so some of it always remains.
    const RecordRead read = ReadRecord(std::string_view(whole).substr(0, whole.size() - 1 - cut));
    ASSERT_EQ(read.statements.size(), 2u) << cut;
    ASSERT_EQ(read.problems.size(), 1u) << cut;
    EXPECT_EQ(read.problems[0].kind, RecordProblem::Kind::kCutShort) << cut;
    EXPECT_EQ(read.problems[0].line, 3u);
  }
}

TEST(RecordReaderTest, ALineCutShortInsideTheRecordIsToldFromOneThatIsNoJsonOrNotOurs) {
  const std::string cut = Line(1).substr(0, 100);
  const RecordRead read = ReadRecord(Line(0) + "\n" + cut + "\nnot json\n" + R"({"actor":{}})" + "\n" + Line(2) + "\n");
  ASSERT_EQ(read.statements.size(), 2u);
  ASSERT_EQ(read.problems.size(), 3u);
  // A cut line is known by its unfinished JSON, not by being last. "not json" is damaged, and a
  // whole object that is no statement is foreign; reading goes on after each.
  EXPECT_EQ(read.problems[0].kind, RecordProblem::Kind::kCutShort);
  EXPECT_EQ(read.problems[1].kind, RecordProblem::Kind::kDamaged);
  EXPECT_EQ(read.problems[1].line, 3u);
  EXPECT_EQ(read.problems[2].kind, RecordProblem::Kind::kForeign);
  EXPECT_EQ(read.statements[1].line, 5u);
}

TEST(RecordReaderTest, ALineLongerThanAnyStatementIsRefusedUnread) {
  // One byte over the bound costs this line alone: the statement after it is still read.
  const RecordRead read = ReadRecord(std::string(kMaxRecordLineBytes + 1, 'x') + "\n" + Line(0) + "\n");
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.statements.size(), 1u);
}

}  // namespace
}  // namespace slate::record
