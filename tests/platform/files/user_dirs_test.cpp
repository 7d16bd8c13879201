// The learner's folders: where settings live and where saved screens go.
#include <gtest/gtest.h>

#include "platform/files/user_dirs.h"

namespace slate::platform {
namespace {

// Both tests pass the file text or variable value and the home folder in as strings, and compare
// the returned path, with nullopt meaning no usable folder.
TEST(UserDirsTest, ThePicturesFolderIsReadFromUserDirsWithHomeExpanded) {
  struct Case {
    const char* text;
    std::optional<std::filesystem::path> dir;
  };
  // The pictures line comes last, so the parser has to pass over a comment and another key to
  // reach it.
  const char* dirs =
      "# This file is written by xdg-user-dirs-update\n"
      "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  // The trailing slash must go, since std::filesystem::path compares "/srv/pics/" and "/srv/pics"
  // as different.
  for (const Case& c : {Case{dirs, "/home/u/Bilder"}, Case{"XDG_PICTURES_DIR=\"/srv/pics/\"\n", "/srv/pics"},
                        Case{"XDG_PICTURES_DIR=\"$HOME\"\n", std::nullopt},  // the home folder means none
                        Case{"XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},
                        Case{"XDG_PICTURES_DIR=pics\n", std::nullopt}, Case{"XDG_PICTURES_DIR=\"pics\"\n", std::nullopt},
                        Case{"XDG_PICTURES_DIR=\"$HOME/unclosed\n", std::nullopt},
                        Case{"XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt}, Case{"", std::nullopt}}) {
    EXPECT_EQ(ParsePicturesDir(c.text, "/home/u"), c.dir) << c.text;
  }
}

TEST(UserDirsTest, SettingsLiveInAnAbsoluteXdgConfigHomeOrInDotConfig) {
  EXPECT_EQ(ConfigHome("/cfg", "/home/u"), std::filesystem::path("/cfg"));
  EXPECT_EQ(ConfigHome("", "/home/u"), std::filesystem::path("/home/u/.config"));
  // A relative value counts as unset and is not joined to the home folder.
  EXPECT_EQ(ConfigHome("relative", "/home/u"), std::filesystem::path("/home/u/.config"));
  // With no home either, the result is empty, not a bare relative ".config".
  EXPECT_FALSE(ConfigHome("", "").has_value());
}

}  // namespace
}  // namespace slate::platform
