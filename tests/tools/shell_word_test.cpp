// The names the tools put into the commands they suggest: each stays one shell word.
#include "common/shell_word.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

namespace slate::tools {
namespace {

TEST(ShellWordTest, QuotesWhatTheShellWouldSplitOrReadAndEndsTheWordWhereTheNameEnds) {
  // A quote cannot stand inside single quotes, so the word closes them, adds an escaped quote and
  // opens them again. An empty name needs its pair of quotes, or the argument would vanish from
  // the command.
  for (const auto& [name, word] : {std::pair<std::string, std::string>{"DEMO.DEF", "DEMO.DEF"},
                                   {"courses/alef-bet_2", "courses/alef-bet_2"},
                                   {"my course", "'my course'"},
                                   {"$HOME;rm", "'$HOME;rm'"},
                                   {"dana's course", "'dana'\\''s course'"},
                                   {"'", "''\\'''"},
                                   {"", "''"}}) {
    EXPECT_EQ(ShellWord(name), word) << name;
  }
}

TEST(ShellWordTest, TheShellReadsTheWordBackAsTheName) {
  for (const std::string name : {"dana's course", "a 'b' c", "$(echo x)", "tab\there"}) {
    // With `%s` and no newline, the output is the name alone. Were the word split, printf would
    // join the pieces without their spaces and the comparison would fail.
    const std::string command = "printf %s " + ShellWord(name);
    FILE* shell = popen(command.c_str(), "r");
    ASSERT_NE(shell, nullptr);
    std::string read;
    for (int c = std::fgetc(shell); c != EOF; c = std::fgetc(shell)) read += static_cast<char>(c);
    pclose(shell);
    EXPECT_EQ(read, name);
  }
}

}  // namespace
}  // namespace slate::tools
