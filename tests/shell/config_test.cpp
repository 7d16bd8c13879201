// Remembered window settings: the config file's lines, its warnings, and the command line over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/config.h"
#include "shell/options.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

// The settings a config text and a command line give together.
WindowSettings Resolve(const std::string& config, const std::vector<std::string>& argv) {
  // Both parsers are expected to accept their input without complaint, so a case in the table can
  // differ only by the merge. The checks are EXPECTs, not ASSERTs, because gtest's ASSERT macros
  // cannot be used in a function that returns a value.
  std::string error;
  const auto options = ParseOptions(argv, &error);
  EXPECT_TRUE(options) << error;
  const ConfigFile file = ParseConfig(config, "slate.conf");
  // The streamed front() is evaluated only when the expectation fails, which is when there is at
  // least one warning, so it is not called on an empty list.
  EXPECT_TRUE(file.warnings.empty()) << file.warnings.front();
  // The options go second and win wherever they hold a value. If they did not parse, empty
  // settings stand in for them, so the failed optional is not dereferenced.
  return MergeSettings(file.settings, options ? options->window : WindowSettings{});
}

// The telling rows are those where an option says no to a yes in the file: "fullscreen = yes" with
// --no-fullscreen must give false. That works only while "not given" and "given as false" stay
// different values up to the end of the merge.
TEST(ConfigTest, TheCommandLineOverridesTheFileAndTheFileTheDefaults) {
  struct Case {
    std::string config;
    std::vector<std::string> argv;
    int scale;  // as the window opens: the default when neither names it
    bool fullscreen, aspect, fit, mute;
    // Defaulted, so that rows which have nothing to do with speech can stop after mute.
    bool speak = false;
  };
  const std::vector<Case> cases = {
      {"", {}, kDefaultScale, false, false, false, false},
      {"scale = 5\n", {}, 5, false, false, false, false},
      {"scale = 5\n", {"--scale", "2"}, 2, false, false, false, false},
      {"", {"--scale", "4"}, 4, false, false, false, false},
      {"fullscreen = yes\n", {}, kDefaultScale, true, false, false, false},
      {"fullscreen = yes\n", {"--no-fullscreen"}, kDefaultScale, false, false, false, false},
      {"fullscreen = no\n", {"--fullscreen"}, kDefaultScale, true, false, false, false},
      {"aspect = on\nfit = true\nmute = 1\n", {}, kDefaultScale, false, true, true, true},
      {"aspect = on\nfit = true\nmute = 1\n", {"--no-aspect", "--no-fit", "--no-mute"}, kDefaultScale, false,
       false, false, false},
      {"mute = off\n", {"--mute"}, kDefaultScale, false, false, false, true},
      {"scale = 2\nscale = 6\n", {}, 6, false, false, false, false},  // the later line wins
      {"scale = 2\n", {"--fit", "--aspect"}, 2, false, true, true, false},
      {"speak = yes\n", {}, kDefaultScale, false, false, false, false, true},
      {"speak = yes\n", {"--no-speak"}, kDefaultScale, false, false, false, false, false},
      {"", {"--speak"}, kDefaultScale, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    const WindowSettings s = Resolve(c.config, c.argv);
    const std::string where = "config \"" + c.config + "\", " + std::to_string(c.argv.size()) + " options";
    // A setting that neither source names is still empty after the merge. The default is filled in
    // only here, so "scale = 5" gives 5 and an empty config gives kDefaultScale.
    EXPECT_EQ(s.scale.value_or(kDefaultScale), c.scale) << where;
    EXPECT_EQ(s.fullscreen.value_or(false), c.fullscreen) << where;
    EXPECT_EQ(s.aspect.value_or(false), c.aspect) << where;
    EXPECT_EQ(s.fit.value_or(false), c.fit) << where;
    EXPECT_EQ(s.mute.value_or(false), c.mute) << where;
    EXPECT_EQ(s.speak.value_or(false), c.speak) << where;
  }
}

TEST(ConfigTest, CommentsBlankLinesAndSpacingAreIgnored) {
  // The carriage return falls inside the trailing comment on the scale line but directly after the
  // value on the mute line, so it has to be trimmed there for "yes" to be recognised.
  const ConfigFile file = ParseConfig("# my settings\n\n  scale=4   # big\r\n\tmute =  yes\r\n", "f");
  EXPECT_TRUE(file.warnings.empty());
  EXPECT_EQ(file.settings.scale, 4);
  EXPECT_EQ(file.settings.mute, true);
  // A key the file does not mention stays unset instead of false, which is what lets the command
  // line and the defaults fill it in later.
  EXPECT_FALSE(file.settings.fullscreen.has_value());
}

TEST(ConfigTest, ABadLineIsAWarningNamingTheFileAndLineAndIsIgnored) {
  const ConfigFile file = ParseConfig("scale = 2\ncolour = blue\nscale = 40\nfit = maybe\nmute\nfullscreen = yes\n",
                                      "/home/u/.config/slate/slate.conf");
  // Fatal on purpose, since the checks below index the list up to 3.
  ASSERT_EQ(file.warnings.size(), 4u);
  // rfind(text, 0) looks for a match at position 0 only, so 0 means "starts with". The rest of the
  // wording may change without breaking the test.
  EXPECT_EQ(file.warnings[0].rfind("/home/u/.config/slate/slate.conf:2: unknown key 'colour'", 0), 0u) << file.warnings[0];
  EXPECT_EQ(file.warnings[1].rfind("/home/u/.config/slate/slate.conf:3: scale wants", 0), 0u) << file.warnings[1];
  EXPECT_EQ(file.warnings[2].rfind("/home/u/.config/slate/slate.conf:4: fit wants yes or no", 0), 0u) << file.warnings[2];
  EXPECT_EQ(file.warnings[3].rfind("/home/u/.config/slate/slate.conf:5: expected", 0), 0u) << file.warnings[3];
  // The good lines around the bad ones still count; the bad scale leaves the good one.
  EXPECT_EQ(file.settings.scale, 2);
  EXPECT_EQ(file.settings.fullscreen, true);
  EXPECT_FALSE(file.settings.fit.has_value());
}

TEST(ConfigTest, ScalesAreWholeNumbersFromOneToSixteen) {
  struct Case {
    const char* text;
    std::optional<int> scale;
  };
  // 1 and 16 are the two ends of the range, 0 and 17 the first values outside it. "3x" and "2.5"
  // begin with a digit, so they catch a parser that stops at the first character it cannot use and
  // returns 3 or 2.
  for (const Case& c : {Case{"1", 1}, Case{"16", 16}, Case{"0", std::nullopt}, Case{"17", std::nullopt},
                        Case{"3x", std::nullopt}, Case{"", std::nullopt}, Case{"-2", std::nullopt},
                        Case{"2.5", std::nullopt}}) {
    EXPECT_EQ(ParseScale(c.text), c.scale) << c.text;
  }
}

TEST(ConfigTest, TheFileLivesInTheXdgConfigFolderOrInDotConfig) {
  EXPECT_EQ(DefaultConfigPath("/cfg", "/home/u"), std::filesystem::path("/cfg/slate/slate.conf"));
  EXPECT_EQ(DefaultConfigPath("", "/home/u"), std::filesystem::path("/home/u/.config/slate/slate.conf"));
  // A relative XDG_CONFIG_HOME does not count.
  EXPECT_EQ(DefaultConfigPath("cfg", "/home/u"), std::filesystem::path("/home/u/.config/slate/slate.conf"));
  // With neither folder known there is no path at all, instead of one relative to the current
  // directory.
  EXPECT_FALSE(DefaultConfigPath("", "").has_value());
}

TEST(ConfigTest, OnlyRegularFilesOfAFewKilobytesAreRead) {
  testing::TempDir dir;
  dir.Write("slate.conf", "scale = 2\n");
  // One byte over the limit, the smallest size that must be refused.
  dir.Write("huge.conf", std::string(kMaxConfigBytes + 1, '#'));
  EXPECT_EQ(ReadConfigText(dir.Path() / "slate.conf"), "scale = 2\n");
  EXPECT_FALSE(ReadConfigText(dir.Path() / "huge.conf").has_value());
  EXPECT_FALSE(ReadConfigText(dir.Path()).has_value());
  EXPECT_FALSE(ReadConfigText(dir.Path() / "missing.conf").has_value());
  // The device reports no useful size and never comes to an end, so it has to be refused for not
  // being a regular file.
  EXPECT_FALSE(ReadConfigText("/dev/zero").has_value());
}

TEST(ConfigTest, WindowSwitchesAndTheirOppositesAreOptions) {
  std::string error;
  // --config and --no-config are given together on purpose: the parser records both and leaves the
  // choice between them to its caller.
  const auto o = ParseOptions({"--fit", "--no-mute", "--config", "my.conf", "--no-config", "--choose", "--list", "demo"},
                              &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->window.fit, true);
  EXPECT_EQ(o->window.mute, false);
  EXPECT_FALSE(o->window.fullscreen.has_value());
  EXPECT_EQ(o->config, "my.conf");
  EXPECT_TRUE(o->no_config);
  EXPECT_TRUE(o->choose);
  EXPECT_TRUE(o->list);
  EXPECT_EQ(o->args, std::vector<std::string>{"demo"});
  // As the last word, --config has nothing after it to take as its value, so the whole parse
  // fails.
  EXPECT_FALSE(ParseOptions({"--config"}, &error));
  EXPECT_EQ(error, "option --config needs a value");
}

}  // namespace
}  // namespace slate::shell
