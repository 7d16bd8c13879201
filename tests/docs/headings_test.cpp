// The manual's headings name everything an author meets: every command of the player's command
// table, every engine of the lesson path and every tool the build makes, and no command that
// the player does not have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defs/commands.h"
#include "docs/manual.h"
#include "shell/lesson_path.h"
#include "support/rig.h"

namespace slate::docs {
namespace {

// Whether some heading of the manual holds `word` as a word of its own.
bool InAHeading(std::string_view word) {
  for (const Heading& h : TheManual().headings) {
    std::string text = h.text;
    for (char& c : text)
      if (c == ',' || c == '(' || c == ')') c = ' ';
    for (const std::string& w : Words(text))
      if (w == word) return true;
  }
  return false;
}

// Whether a text is a command word as the tables write them: three capital letters.
bool LooksLikeACommand(std::string_view w) {
  return w.size() == 3 && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Whether an entry kind starts an engine: played on a lesson without windows, an engine looks
// for the windows it needs and reports them missing, a kind that does nothing looks for none.
bool StartsAnEngine(int kind) {
  testing::Rig rig;
  rig.LoadLesson("", "");
  rig.rt.defs.LessonPath = std::string(shell::EntryKindTable[static_cast<std::size_t>(kind)]) + ",T";
  shell::RunLessonPath(rig.rt);
  return !rig.TraceLines("missing").empty();
}

TEST(ManualHeadingsTest, NameEveryCommandOfTheCommandTable) {
  for (int k = 1; k < defs::kCommandCount; ++k) {
    EXPECT_TRUE(InAHeading(defs::Keyword(k))) << "no heading of the manual names the command " << defs::Keyword(k);
  }
}

TEST(ManualHeadingsTest, NameOnlyCommandsThePlayerHas) {
  // A command's heading reads "N.N WORD — what it does", or lists several words before the dash.
  for (const Heading& h : TheManual().headings) {
    const std::size_t dash = h.text.find(" — ");
    if (dash == std::string::npos) continue;
    std::string head = h.text.substr(0, dash);
    for (char& c : head)
      if (c == ',') c = ' ';
    for (const std::string& w : Words(head)) {
      if (!LooksLikeACommand(w)) continue;
      EXPECT_NE(defs::FindKeyword(w), defs::kPlain) << "the heading \"" << h.text << "\" names no command";
      EXPECT_EQ(defs::Keyword(defs::FindKeyword(w)), w) << "the heading \"" << h.text << "\"";
    }
  }
}

TEST(ManualHeadingsTest, NameEveryEngineByItsEntryKind) {
  int engines = 0;
  for (int k = 1; k < static_cast<int>(shell::EntryKindTable.size()); ++k) {
    if (!StartsAnEngine(k)) continue;
    ++engines;
    EXPECT_TRUE(InAHeading(shell::EntryKindTable[static_cast<std::size_t>(k)]))
        << "no heading of the manual names the engine of " << shell::EntryKindTable[static_cast<std::size_t>(k)];
  }
  EXPECT_GT(engines, 0) << "no entry kind starts an engine";
}

TEST(ManualHeadingsTest, NameEveryToolTheBuildMakes) {
  const std::vector<std::string> tools = Words(SLATE_TOOL_NAMES);
  ASSERT_FALSE(tools.empty());
  for (const std::string& tool : tools) EXPECT_TRUE(InAHeading(tool)) << "no heading of the manual names " << tool;
}

}  // namespace
}  // namespace slate::docs
