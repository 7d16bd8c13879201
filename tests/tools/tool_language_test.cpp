// The tools speak the locale's language: the checker's findings and summary, a picture tool's
// refusal and slate-text's problems in Hebrew under a Hebrew locale, each finding once, as in
// English, and the words a finding begins with (file, line, severity) as editors read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check_run.h"
#include "support/rig.h"
#include "tool_run.h"

namespace slate {
namespace {

using testing::CheckRun;
using testing::LinesOf;
using testing::RunTool;
using testing::TempDir;
using testing::ToolRun;
using testing::WriteFixedFiles;

// Runs `tool ARGS` in `dir` with the locale's language Hebrew.
ToolRun InHebrew(const TempDir& dir, const std::string& tool, const std::string& args) {
  return RunTool(dir, tool, args, "export LANGUAGE=he");
}

bool HoldsHebrew(const std::string& text) { return text.find("\xD7") != std::string::npos; }

TEST(ToolLanguageTest, TheCheckersFindingsAndSummaryAreInHebrewAndTheirFrameIsNot) {
  TempDir course;
  WriteFixedFiles(course);
  course.Write("QKEXP.DEF", "#WIN=0,CLOSE,2\n#END\n");
  const ToolRun run = InHebrew(course, "slate-check", "");
  const std::vector<std::string> findings = LinesOf(run.out);
  ASSERT_EQ(findings.size(), 1u) << run.out;
  // "window "CLOSE" is in slot 2, which no FRA line declares", in Hebrew.
  EXPECT_EQ(findings[0].rfind("QKEXP.DEF:1: warning: ", 0), 0u) << findings[0];
  EXPECT_TRUE(HoldsHebrew(findings[0])) << findings[0];
  EXPECT_NE(findings[0].find("\"CLOSE\""), std::string::npos) << findings[0];
  EXPECT_TRUE(HoldsHebrew(run.err)) << run.err;
  EXPECT_EQ(run.status, 0);
}

// The scan and the loader both find a file over the player's capacity: they must word it alike
// in every language, or the finding is said twice.
TEST(ToolLanguageTest, ACapacityOverflowIsOneFindingInHebrewToo) {
  std::string many_windows = "#FRA=1,0,0,319,199\n";
  for (int i = 1; i <= 246; ++i) many_windows += "#WIN=0,W" + std::to_string(i) + ",1\n";
  TempDir course;
  WriteFixedFiles(course);
  course.Write("QKEXP.DEF", many_windows);
  const ToolRun run = InHebrew(course, "slate-check", "");
  std::vector<std::string> errors;
  for (const std::string& line : LinesOf(run.out)) {
    if (line.find(": error: ") != std::string::npos) errors.push_back(line);
  }
  ASSERT_EQ(errors.size(), 1u) << run.out;
  EXPECT_EQ(errors[0].rfind("QKEXP.DEF:247: error: ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("245"), std::string::npos) << errors[0];
  EXPECT_TRUE(HoldsHebrew(errors[0])) << errors[0];
}

TEST(ToolLanguageTest, ThePictureAndTextToolsSayTheirProblemsInHebrew) {
  TempDir dir;
  dir.Write("bad.SCR", std::string("\xD3", 1));
  dir.Write("in.txt", "\xFF\n");
  struct Case {
    const char* tool;
    const char* args;
    int status;
  };
  for (const Case& c : {Case{"slate-pic", "info bad.SCR", 1}, Case{"slate-pic", "frobnicate", 64},
                        Case{"slate-text", "encode in.txt out.DEF", 1}, Case{"slate-lib", "list nothing.LIB", 1}}) {
    const ToolRun run = InHebrew(dir, c.tool, c.args);
    EXPECT_EQ(run.status, c.status) << c.tool << " " << c.args << ": " << run.err;
    EXPECT_EQ(run.err.rfind(std::string(c.tool) + ": ", 0), 0u) << run.err;
    EXPECT_TRUE(HoldsHebrew(run.err)) << c.tool << " " << c.args << ": " << run.err;
  }
}

}  // namespace
}  // namespace slate
