// The slate program in the learner's language: chosen by the locale, --lang or the settings
// file; its chooser and its one-line messages in that language, the English ones as always.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "run_slate.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::RunProgram;
using testing::CopyDemoInto;
using testing::ScopedVariable;
using testing::TempDir;


TEST(LanguageTest, MessagesOnStandardErrorAreInTheRunsLanguage) {
  TempDir work;
  const std::string english = "slate: unknown option --bogus (see slate --help)\n";
  EXPECT_EQ(RunProgram(work, {"--bogus"}).err, english);
  {
    ScopedVariable language("LANGUAGE", "en_US:he");
    EXPECT_EQ(RunProgram(work, {"--bogus"}).err, english);
  }
  ScopedVariable language("LANGUAGE", "he");
  const ProgramRun hebrew = RunProgram(work, {"--bogus"});
  EXPECT_EQ(hebrew.status, 64);
  EXPECT_NE(hebrew.err, english);
  EXPECT_NE(hebrew.err.find("--bogus"), std::string::npos) << hebrew.err;
  EXPECT_EQ(hebrew.err.rfind("slate: ", 0), 0u) << hebrew.err;
  // --lang counts from the start, even for a refusal of what follows it.
  EXPECT_EQ(RunProgram(work, {"--lang", "en", "--bogus"}).err, english);
  // The help in Hebrew still names every option.
  const ProgramRun help = RunProgram(work, {"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--dir", "--lang", "--headless", "--script"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

TEST(LanguageTest, ALanguageThePlayerDoesNotSpeakIsRefused) {
  TempDir work;
  CopyDemoInto(work);
  const ProgramRun run = RunProgram(work, {"--lang", "fr", "--headless"});
  EXPECT_EQ(run.status, 64);
  EXPECT_EQ(run.err, "slate: --lang wants a language the player speaks (en, he), not 'fr'\n");
  work.Write("bad.conf", "lang = klingon\n");
  work.Write("in.script", "");
  const ProgramRun config = RunProgram(work, {"--headless", "--config", "bad.conf", "--dir", "demo", "--script", "in.script"});
  EXPECT_NE(config.err.find("bad.conf:1: lang wants a language the player speaks (en, he), not 'klingon'; line ignored"),
            std::string::npos)
      << config.err;
}

}  // namespace
}  // namespace slate::shell
