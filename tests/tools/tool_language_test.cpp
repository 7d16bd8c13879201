// The tools speak the locale's language: the checker's findings and summary, a picture tool's
// refusal and slate-text's problems in Hebrew under a Hebrew locale, each finding once, as in
// English, and the words a finding begins with (file, line, severity) as editors read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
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

// Whether `line` holds English prose: two words in a row of lower-case Latin letters alone, which
// option names, file names, field lists ("x1,y1,x2") and examples are not.
bool HoldsEnglishProse(const std::string& line) {
  static const std::regex kTwoWords(R"((^|\s)[a-z]{2,}\s+[a-z]{2,}(\s|$))");
  return std::regex_search(line, kTwoWords);
}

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

TEST(ToolLanguageTest, ThePictureTextRecordAndLibraryToolsSayTheirProblemsInHebrew) {
  TempDir dir;
  dir.Write("bad.SCR", std::string("\xD3", 1));
  dir.Write("in.txt", "\xFF\n");
  dir.Write("rec.jsonl", "not json\n");
  struct Case {
    const char* tool;
    const char* args;
    int status;
  };
  for (const Case& c : {Case{"slate-pic", "info bad.SCR", 1}, Case{"slate-pic", "frobnicate", 64},
                        Case{"slate-text", "encode in.txt out.DEF", 1}, Case{"slate-lib", "list nothing.LIB", 1},
                        Case{"slate-pic", "to-scr bad.SCR out.SCR", 1}, Case{"slate-report", "rec.jsonl -o report", 1},
                        Case{"slate-report", "rec.jsonl -o in.txt/sub", 1}}) {
    const ToolRun run = InHebrew(dir, c.tool, c.args);
    EXPECT_EQ(run.status, c.status) << c.tool << " " << c.args << ": " << run.err;
    EXPECT_EQ(run.err.rfind(std::string(c.tool) + ": ", 0), 0u) << run.err;
    EXPECT_TRUE(HoldsHebrew(run.err)) << c.tool << " " << c.args << ": " << run.err;
    // Nothing of it is left in English: neither libpng's words, the record reader's, nor the C
    // library's reasons.
    for (const std::string& line : LinesOf(run.err)) EXPECT_FALSE(HoldsEnglishProse(line)) << c.tool << ": " << line;
  }
}

// The player and every tool, each of which prints a usage text for --help.
constexpr const char* kHelpedPrograms[] = {"slate",      "slate-check", "slate-font", "slate-index", "slate-lib",
                                           "slate-pack", "slate-paint", "slate-pic",  "slate-report", "slate-text"};

// "Usage:" in Hebrew, which every usage text begins with.
constexpr const char* kHebrewUsage = "\xD7\xA9\xD7\x99\xD7\x9E\xD7\x95\xD7\xA9: ";

// A way a user asks for Hebrew: a shell line that sets the locale, and the option before --help.
struct HebrewAsked {
  std::string how;
  std::string prelude;
  std::string option;
};

// The locale's language list and the locale itself, for every program; the player's own option
// too for the player.
std::vector<HebrewAsked> WaysToAskForHebrew(const std::string& program) {
  std::vector<HebrewAsked> ways = {
      {"LANGUAGE=he", "unset LC_ALL LC_MESSAGES; export LANGUAGE=he LANG=C", ""},
      {"LANG=he_IL.UTF-8", "unset LANGUAGE LC_ALL LC_MESSAGES; export LANG=he_IL.UTF-8", ""},
  };
  if (program == "slate") ways.push_back({"--lang he", "unset LANGUAGE LC_ALL LC_MESSAGES; export LANG=C", "--lang he "});
  return ways;
}

TEST(ToolLanguageTest, EveryUsageTextIsInHebrewUnderAHebrewLocaleWithNoEnglishLineLeft) {
  const TempDir dir;
  for (const std::string program : kHelpedPrograms) {
    const ToolRun english = RunTool(dir, program, "--help", "unset LANGUAGE LC_ALL LC_MESSAGES; export LANG=C");
    ASSERT_EQ(english.status, 0) << program << ": " << english.err;
    // The English text is the sources' own (its examples may hold Hebrew), and its prose is seen.
    EXPECT_EQ(english.out.find(kHebrewUsage), std::string::npos) << program;
    const std::vector<std::string> english_lines = LinesOf(english.out);
    EXPECT_TRUE(std::any_of(english_lines.begin(), english_lines.end(), HoldsEnglishProse)) << program;
    for (const HebrewAsked& way : WaysToAskForHebrew(program)) {
      const ToolRun hebrew = RunTool(dir, program, way.option + "--help", way.prelude);
      ASSERT_EQ(hebrew.status, 0) << program << " under " << way.how << ": " << hebrew.err;
      const std::vector<std::string> lines = LinesOf(hebrew.out);
      ASSERT_FALSE(lines.empty()) << program << " under " << way.how;
      EXPECT_EQ(lines.front().rfind(kHebrewUsage + program, 0), 0u) << program << " under " << way.how << ": " << lines.front();
      for (const std::string& line : lines) {
        EXPECT_FALSE(HoldsEnglishProse(line)) << program << " under " << way.how << " left in English: " << line;
      }
    }
  }
}

}  // namespace
}  // namespace slate
