// slate-report on a class: the golden table and page of a fixture class whose records the player
// wrote, the page held by an XML parser, and the lines that are no statements said by file and line.
#include <gtest/gtest.h>

#include <filesystem>

#include "record/record_reader.h"
#include "shell/run_slate.h"
#include "support/golden.h"
#include "tool_run.h"

namespace slate::tools {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::TempDir;

const fs::path kDemo = fs::path(SLATE_SOURCE_DIR) / "demo";

// The first `events` events of the demo walkthrough (all of it for 0), with its comments.
std::string Walkthrough(int events) {
  const std::string whole = ReadText(kDemo / "DEMO.script");
  if (events == 0) return whole;
  std::string part;
  int taken = 0;
  std::size_t start = 0;
  while (start < whole.size() && taken < events) {
    const std::size_t end = whole.find('\n', start);
    const std::string line = whole.substr(start, end - start);
    if (!line.empty() && line[0] != '#') ++taken;
    part += line + "\n";
    start = end + 1;
  }
  return part;
}

// A class of four learners who played the demo course in a folder named "alefbet": two to its
// end, two who left it on the way (one in the data exercise, one in the matching exercise).
// Their names try the table's quoting: a comma and quotes, a formula, Hebrew.
void RecordTheClass(const TempDir& records) {
  TempDir parent;
  fs::create_directory(parent.Path() / "alefbet");
  testing::CopyDemoFiles(parent.Path() / "alefbet");
  struct Learner {
    const char* name;
    const char* file;
    int events;
  };
  for (const Learner& l : {Learner{"dana", "dana.jsonl", 0}, Learner{"Levi, \"Yoav\"", "yoav.jsonl", 12},
                           Learner{"=1+1", "formula.jsonl", 24}, Learner{"\xD7\xA0\xD7\x95\xD7\xA2\xD7\x94", "noa.jsonl", 0}}) {
    records.Write("walk.script", Walkthrough(l.events));
    const testing::ProgramRun run = testing::RunProgram(
        records, {"--headless", "--dir", (parent.Path() / "alefbet").string(), "--script", "walk.script",
                  "--record-progress", l.file, "--learner", l.name, "DEMO"});
    ASSERT_EQ(run.status, l.events == 0 ? 0 : 3) << run.err;
  }
  fs::remove(records.Path() / "walk.script");
  for (const char* log : {"out.txt", "err.txt"}) fs::remove(records.Path() / log);
}

TEST(SlateReportTest, AFixtureClassGivesItsGoldenTableAndPage) {
  TempDir records;
  RecordTheClass(records);
  const testing::ToolRun run =
      testing::RunTool(records, "slate-report", "dana.jsonl formula.jsonl noa.jsonl yoav.jsonl -o report", "LANGUAGE=he; export LANGUAGE");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "");
  const std::string csv = ReadText(records.Path() / "report" / "report.csv");
  const std::string html = ReadText(records.Path() / "report" / "report.html");
  testing::ExpectTextMatches(csv, "report", "class.csv");
  testing::ExpectTextMatches(html, "report", "class.html");
  // Quoted where the names need it; a formula kept as text.
  EXPECT_NE(csv.find("\r\n\"Levi, \"\"Yoav\"\"\",alefbet,DEMO.DEF,1,"), std::string::npos);
  EXPECT_NE(csv.find("\r\n'=1+1,alefbet,"), std::string::npos);
  EXPECT_NE(html.find("<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"he\" xml:lang=\"he\" dir=\"rtl\">"),
            std::string::npos);
}

TEST(SlateReportTest, ThePageIsWellFormedForAnXmlParser) {
  TempDir records;
  RecordTheClass(records);
  ASSERT_EQ(testing::RunTool(records, "slate-report", "*.jsonl").status, 0);
  const int parsed = std::system(("xmllint --noout '" + (records.Path() / "report.html").string() + "'").c_str());
  EXPECT_EQ(parsed, 0) << "xmllint (libxml2-utils) refused report.html, or is missing";
  const std::string html = ReadText(records.Path() / "report.html");
  // In English the page runs left to right; a name is isolated from the words around it.
  EXPECT_NE(html.find("lang=\"en\" xml:lang=\"en\" dir=\"ltr\""), std::string::npos);
  EXPECT_NE(html.find("<th scope=\"row\"><bdi>dana</bdi></th>"), std::string::npos);
}

TEST(SlateReportTest, LinesThatAreNoStatementsAreSaidWithTheirFileAndLineAndTheRestIsReported) {
  TempDir records;
  RecordTheClass(records);
  std::string dana = ReadText(records.Path() / "dana.jsonl");
  const std::size_t second = dana.find('\n') + 1;
  dana.insert(second, "not json\n{\"actor\":{\"name\":\"x\"}}\n");
  records.Write("dana.jsonl", dana + dana.substr(0, 120));
  const testing::ToolRun run = testing::RunTool(records, "slate-report", "dana.jsonl -o out");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(testing::LineCount(run.err), 3) << run.err;
  EXPECT_NE(run.err.find("slate-report: dana.jsonl:2: not a JSON line"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("slate-report: dana.jsonl:3: not a statement of Slate's learner record; skipped"), std::string::npos);
  EXPECT_NE(run.err.find("dana.jsonl:" + std::to_string(testing::LineCount(dana) + 1) + ": warning: the last line is cut short"),
            std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\r'), std::string::npos) << "a progress bar where no terminal watches";
  EXPECT_NE(ReadText(records.Path() / "out" / "report.csv").find("\r\ndana,alefbet,DEMO.DEF,4,Q1,numbered,yes,"),
            std::string::npos);
}

TEST(SlateReportTest, ATerminalSeesAProgressBarThatGoesAwayWhenTheWorkIsDone) {
  TempDir records, logs;
  RecordTheClass(records);
  // script(1), of Debian's bsdutils, gives the tool a terminal and keeps what it showed.
  const std::string cmd = "cd '" + records.Path().string() + "' && script -qec \"'" + SLATE_TOOLS_DIR +
                          "/slate-report' *.jsonl\" /dev/null > '" + (logs.Path() / "shown").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string shown = ReadText(logs.Path() / "shown");
  EXPECT_NE(shown.find("\r[##############################] 4/4"), std::string::npos) << shown;
  EXPECT_NE(shown.rfind("\r\x1b[K"), std::string::npos) << shown;
}

TEST(SlateReportTest, ALastLineCutShortIsOnlyAWarning) {
  TempDir records;
  RecordTheClass(records);
  const std::string dana = ReadText(records.Path() / "dana.jsonl");
  records.Write("dana.jsonl", dana.substr(0, dana.size() - 40));
  const testing::ToolRun run = testing::RunTool(records, "slate-report", "dana.jsonl");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(testing::LineCount(run.err), 1);
}

TEST(SlateReportTest, RefusesABadCommandLineAndOutputsItMustNotWrite) {
  TempDir dir;
  dir.Write("a.jsonl", "");
  fs::create_directory(dir.Path() / "report.csv");
  struct Case {
    const char* args;
    int status;
    const char* says;
  };
  for (const Case& c : {Case{"", 64, "no record file given"}, Case{"-o", 64, "needs a value"},
                        Case{"--bogus a.jsonl", 64, "unknown option"}, Case{"a.jsonl", 64, "report.csv"},
                        Case{"missing.jsonl -o out", 1, "missing.jsonl"}}) {
    const testing::ToolRun run = testing::RunTool(dir, "slate-report", c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
  }
  fs::remove(dir.Path() / "report.csv");
  dir.Write("report.csv", "");
  const testing::ToolRun reads_an_output = testing::RunTool(dir, "slate-report", "report.csv");
  EXPECT_EQ(reads_an_output.status, 64);
  EXPECT_EQ(ReadText(dir.Path() / "report.csv"), "");
  // A failed run leaves nothing half written.
  EXPECT_EQ(testing::DirectoryNames(dir.Path()), (std::vector<std::string>{"a.jsonl", "report.csv"}));
}

TEST(SlateReportTest, AReportThatCannotBeWrittenWholeLeavesNoFile) {
  TempDir records;
  RecordTheClass(records);
  const testing::ToolRun run = testing::RunTool(records, "slate-report", "*.jsonl -o full", testing::DiskFullAfter(4096));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(testing::LineCount(run.err), 1) << run.err;
  EXPECT_FALSE(fs::exists(records.Path() / "full" / "report.csv"));
  EXPECT_FALSE(fs::exists(records.Path() / "full" / "report.html"));
}

}  // namespace
}  // namespace slate::tools
