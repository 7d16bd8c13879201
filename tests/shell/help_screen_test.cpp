// The help screen: its picture in each language, its words within the screen, and F1 in a lesson,
// which shows it and gives the lesson back its screen and its course as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "gfx/font.h"
#include "lang/words.h"
#include "run_slate.h"
#include "shell/chooser_font.h"
#include "shell/help_screen.h"
#include "shell/own_screen.h"
#include "shell/screen_words.h"
#include "support/golden.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::ReadText;
using testing::Rig;
using testing::RunProgram;
using testing::TempDir;

TEST(HelpScreenTest, IsDrawnInEachLanguage) {
  for (const auto& [language, golden] : {std::pair{lang::Language::kEnglish, "help-english"},
                                         std::pair{lang::Language::kHebrew, "help-hebrew"}}) {
    lang::UseLanguage(language);
    Rig rig;
    StartOwnScreen(rig.rt);
    DrawHelpScreen(rig.rt, "/home/dana/Pictures");
    lang::UseLanguage(lang::Language::kEnglish);
    testing::ExpectScreenMatches(rig.plat.DisplayMemory(), rig.plat.BackgroundColour(), "screens", golden);
  }
}

TEST(HelpScreenTest, EveryLanguagesHelpFitsTheScreenAndHasItsGlyphs) {
  const std::string long_folder = "/home/" + std::string(40, 'x') + "/Pictures";
  for (const lang::Language language : lang::kLanguages) {
    lang::UseLanguage(language);
    // A window's shots go to a folder, the page's among the browser's downloads.
    for (const std::optional<std::string>& screenshots : {std::optional<std::string>(PathWords(long_folder)),
                                                          std::optional<std::string>()}) {
      const std::vector<HelpLine> lines = HelpLines(screenshots);
      EXPECT_LT(HelpBottom(lines), kHintY - 1) << lang::Code(language);
      for (const HelpLine& line : lines) {
        const std::string glyphs = DrawingGlyphs(line.words, lang::WritingDirection(language), 1000, kChooserFont);
        EXPECT_EQ(glyphs.find('?'), std::string::npos) << lang::Code(language) << ": " << line.words;
      }
    }
  }
  lang::UseLanguage(lang::Language::kEnglish);
}

TEST(HelpScreenTest, FOneInALessonShowsTheHelpAndGivesTheLessonBackAsItWas) {
  TempDir work;
  testing::CopyDemoInto(work);
  const std::string past_opening = "key ENTER\nkey ENTER\n";
  const std::string rest = "click 42 113\nclick 270 175\n";
  work.Write("plain.script", past_opening + "shot before.png\n" + rest);
  work.Write("help.script", past_opening + "shot before-help.png\nkey F1\nshot help.png\nkey ESC\nshot after-help.png\n" + rest);
  const std::vector<std::string> common = {"--headless", "--dir", "demo", "--trace", "trace.txt", "--shot", "end.png"};
  std::vector<std::string> plain = common, help = common;
  plain.insert(plain.end(), {"--script", "plain.script", "DEMO"});
  help.insert(help.end(), {"--script", "help.script", "DEMO"});
  const ProgramRun without = RunProgram(work, plain);
  const std::string end_without = ReadText(work.Path() / "end.png");
  const ProgramRun with = RunProgram(work, help);
  EXPECT_EQ(with.status, without.status) << with.err;
  // The help is the player's own: nothing of it is in the trace, and the lesson goes on as before.
  EXPECT_EQ(with.trace, without.trace);
  EXPECT_EQ(ReadText(work.Path() / "end.png"), end_without);
  EXPECT_EQ(ReadText(work.Path() / "after-help.png"), ReadText(work.Path() / "before-help.png"));
  EXPECT_NE(ReadText(work.Path() / "help.png"), ReadText(work.Path() / "before-help.png"));
}

}  // namespace
}  // namespace slate::shell
