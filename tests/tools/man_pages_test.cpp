// The tools' manual pages against the tools themselves: every option and command a tool's --help
// gives is on its page, the checker's page and help name every command and path kind the player
// knows, and every page gives the exit statuses the tools share.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "defs/commands.h"
#include "shell/lesson_path.h"
#include "support/rig.h"
#include "tool_run.h"

namespace slate::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kManDir = fs::path(SLATE_SOURCE_DIR) / "man";
const char* const kTools[] = {"slate-check", "slate-pic", "slate-lib", "slate-font", "slate-paint", "slate-text", "slate-pack", "slate-index"};

// A page's source with roff's escaped minus signs as plain ones, as a reader sees the words.
std::string PageText(const std::string& tool) {
  std::string text = ReadText(kManDir / (tool + ".1"));
  for (std::size_t at = 0; (at = text.find("\\-", at)) != std::string::npos;) text.replace(at, 2, "-");
  return text;
}

std::string Help(const std::string& tool) {
  TempDir d;
  return RunTool(d, tool, "--help").out;
}

// The options ("--name") and commands (the word after the tool's name on a usage line) of a help.
std::set<std::string> HelpWords(const std::string& tool, const std::string& help) {
  std::set<std::string> words;
  const std::regex option("--[a-z]+");
  for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it) words.insert(it->str());
  const std::regex command(tool + " ([a-z][a-z-]+) ");
  for (std::sregex_iterator it(help.begin(), help.end(), command), end; it != end; ++it) words.insert((*it)[1]);
  return words;
}

TEST(ManPagesTest, EveryPageNamesEveryOptionAndCommandItsToolsHelpGives) {
  for (const std::string tool : kTools) {
    SCOPED_TRACE(tool);
    const std::string page = PageText(tool);
    ASSERT_FALSE(page.empty());
    for (const std::string& word : HelpWords(tool, Help(tool))) EXPECT_NE(page.find(word), std::string::npos) << word;
  }
}

TEST(ManPagesTest, ThePlayersPageNamesEveryOptionItsHelpGives) {
  const std::string page = PageText("slate");
  const std::string help = Help("slate");
  ASSERT_NE(help.find("--headless"), std::string::npos) << help;
  for (const std::string& word : HelpWords("slate", help)) EXPECT_NE(page.find(word), std::string::npos) << word;
}

TEST(ManPagesTest, EveryPageGivesTheSharedExitStatusesAndTheVersionPlaceholder) {
  for (const std::string tool : kTools) {
    SCOPED_TRACE(tool);
    const std::string page = PageText(tool);
    EXPECT_EQ(page.rfind(".TH ", 0), 0u);
    EXPECT_NE(page.find(" 1 \"December 2026\" \"slate @PROJECT_VERSION@\" \"User Commands\""), std::string::npos);
    const std::size_t exit = page.find(".SH EXIT STATUS");
    ASSERT_NE(exit, std::string::npos);
    const std::string statuses = page.substr(exit, page.find(".SH", exit + 1) - exit);
    for (const char* status : {".B 0\n", ".B 1\n", ".B 64\n"}) EXPECT_NE(statuses.find(status), std::string::npos) << status;
  }
}

// The checker's help is made from the player's tables; its page is written by hand and must keep up.
TEST(ManPagesTest, TheCheckersPageAndHelpNameEveryCommandAndPathKind) {
  const std::string page = PageText("slate-check");
  const std::string help = Help("slate-check");
  for (int command = 1; command < defs::kCommandCount; ++command) {
    const std::string keyword(defs::Keyword(command));
    // Each stands in bold at the head of an entry of the page's list of commands.
    EXPECT_TRUE(std::regex_search(page, std::regex("\n\\.BR? [^\n]*\\b" + keyword + "\\b"))) << keyword;
    EXPECT_NE(help.find("  " + keyword + "  " + std::string(defs::RowOf(command).meaning.substr(0, 20))),
              std::string::npos)
        << keyword;
  }
  for (std::size_t k = 1; k < shell::EntryKindTable.size(); ++k) {
    const std::string kind(shell::EntryKindTable[k]);
    EXPECT_NE(page.find(kind), std::string::npos) << kind;
    EXPECT_NE(help.find(kind), std::string::npos) << kind;
  }
}

}  // namespace
}  // namespace slate::testing
