// What the player remembers between window runs: its file's lines read and written back, the
// courses opened last, the settings the learner changed, and the file written whole.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "run_slate.h"
#include "shell/remembered.h"
#include "support/rig.h"

namespace slate::shell {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::TempDir;

TEST(RememberedTest, ItsFileLivesInTheStateHome) {
  // An absolute state home wins over the home folder; the home folder's .local/state is used only
  // when the first cannot be.
  EXPECT_EQ(RememberedPath("/s", "/home/u"), fs::path("/s/slate/remembered"));
  EXPECT_EQ(RememberedPath("", "/home/u"), fs::path("/home/u/.local/state/slate/remembered"));
  // The base directory rules ignore a relative value.
  EXPECT_EQ(RememberedPath("state", "/home/u"), fs::path("/home/u/.local/state/slate/remembered"));
  // With neither folder known there is no path at all, so callers have to cope with a player that
  // remembers nothing.
  EXPECT_FALSE(RememberedPath("", "").has_value());
}

TEST(RememberedTest, ReadsWhatItWritesAndPassesOverLinesItCannotRead) {
  Remembered r;
  r.window.mute = true;
  r.window.fullscreen = false;
  r.window.scale = 4;
  // Paths keep their blanks, their "#" and their "=".
  r.recent = {"/courses/alef bet", "/media/u/STICK/#2=two "};
  // The second path ends in a blank, so neither the writer nor the reader may trim the end of a
  // value.
  const Remembered back = ParseRemembered(FormatRemembered(r));
  EXPECT_EQ(back.window.mute, true);
  EXPECT_EQ(back.window.fullscreen, false);
  EXPECT_EQ(back.window.scale, 4);
  // A setting never made has to come back unset, not false, because an unset one leaves other
  // sources to decide.
  EXPECT_FALSE(back.window.aspect.has_value());
  EXPECT_EQ(back.recent, r.recent);

  // Each bad line is dropped alone and reading goes on: a value that is no yes or no, a scale out
  // of range, an unknown name, a line without \"=\", a relative path. The line ending in a
  // carriage return still counts.
  const Remembered odd = ParseRemembered(
      "# a comment\nmute = perhaps\nscale = 99\nzoom = 2\nno equals sign\nrecent = relative/path\n"
      "fullscreen = yes\r\nrecent = /ok\n");
  EXPECT_FALSE(odd.window.mute.has_value());
  EXPECT_FALSE(odd.window.scale.has_value());
  EXPECT_EQ(odd.window.fullscreen, true);
  EXPECT_EQ(odd.recent, std::vector<fs::path>{"/ok"});
}

TEST(RememberedTest, APathALineCannotHoldIsLeftOut) {
  Remembered r;
  // Written as it is, this path would break into two lines, and the second would be read back as a
  // setting that mutes the player. The writer leaves out the whole path and keeps the next one.
  r.recent = {"/a\nmute = yes", "/b"};
  EXPECT_EQ(ParseRemembered(FormatRemembered(r)).recent, std::vector<fs::path>{"/b"});
  EXPECT_FALSE(ParseRemembered(FormatRemembered(r)).window.mute.has_value());
}

TEST(RememberedTest, TheLearnersNameIsKeptAsOneLineAndABadOneIsLeftOut) {
  Remembered r;
  r.learner = "\xD7\x93\xD7\xA0\xD7\x94 = #1";  // a Hebrew name, with the file's "=" and "#"
  EXPECT_EQ(ParseRemembered(FormatRemembered(r)).learner, r.learner);
  // A line break that would smuggle in a setting, bytes that are not UTF-8, and a blank at the
  // front.
  for (const char* bad : {"dana\nmute = yes", "\xFF\xFE", " dana"}) {
    r.learner = bad;
    const Remembered back = ParseRemembered(FormatRemembered(r));
    EXPECT_EQ(back.learner, "") << bad;
    EXPECT_FALSE(back.window.mute.has_value()) << bad;
  }
  // Here the bad name comes from the file itself, so the reader has to check names as well and not
  // rely on the writer.
  EXPECT_EQ(ParseRemembered("learner = \x01x\n").learner, "");
}

TEST(RememberedTest, TheLearnerNamedStandsOverTheNameGivenInAWindowAndThatOverTheLoginName) {
  // Fixed so that the login name the last two cases fall back on does not depend on who runs the
  // test.
  const testing::ScopedVariable user("USER", "noa");
  Remembered r;
  r.learner = "dana";
  // The second argument tells a window run from a headless one; an empty first argument means that
  // no learner was named.
  EXPECT_EQ(LearnerOfRun("rivka", true, r), "rivka");
  EXPECT_EQ(LearnerOfRun("", true, r), "dana");
  // A headless run is the same whoever used the window last.
  EXPECT_EQ(LearnerOfRun("", false, r), "noa");
  EXPECT_EQ(LearnerOfRun("", true, Remembered{}), "noa");
}

TEST(RememberedTest, TheNameGivenIsWrittenBesideWhatWasRemembered) {
  TempDir state;
  RememberedFile file{state.Path() / "slate" / "remembered", {}};
  // These calls return the reason for a failure, so no value means that the file was written or
  // needed no writing.
  EXPECT_FALSE(NoteOpenedCourse(file, state.Path() / "alef").has_value());
  EXPECT_FALSE(NoteLearner(file, "dana").has_value());
  // Read from the disk, not from `file.state`: the second write replaces the whole file and must
  // carry the course noted by the first.
  const Remembered back = ReadRemembered(file.path);
  EXPECT_EQ(back.learner, "dana");
  EXPECT_EQ(back.recent.size(), 1u);
}

TEST(RememberedTest, TheCourseOpenedLastComesFirstOnceAndTheListIsCut) {
  TempDir dir;
  Remembered r;
  // Ten different folders, more than the list holds, so the oldest fall off its end. None of them
  // is created; a path need not exist to be remembered.
  for (int i = 0; i < 10; ++i) r = WithRecentCourse(r, dir.Path() / ("c" + std::to_string(i)));
  ASSERT_EQ(r.recent.size(), kMaxRecentCourses);
  EXPECT_EQ(r.recent.front(), fs::weakly_canonical(dir.Path() / "c9"));
  r = WithRecentCourse(r, dir.Path() / "c5" / ".");  // the same folder, written otherwise
  EXPECT_EQ(r.recent.front(), fs::weakly_canonical(dir.Path() / "c5"));
  // Courses are compared by their resolved path, so the other spelling moves c5 to the front and
  // does not add it a second time.
  EXPECT_EQ(std::count(r.recent.begin(), r.recent.end(), r.recent.front()), 1);
  EXPECT_EQ(r.recent.size(), kMaxRecentCourses);
}

TEST(RememberedTest, OnlyTheSettingsTheLearnerChangedReplaceWhatWasRemembered) {
  Remembered r;
  r.window.mute = true;
  r.window.scale = 2;
  WindowSettings changed;
  changed.fullscreen = true;
  changed.aspect = true;  // not a setting the window changes: not remembered
  // Only settings that hold a value in `changed` are taken over: mute and scale are unset there
  // and keep what `r` had.
  r = WithChangedSettings(r, changed);
  EXPECT_EQ(r.window.mute, true);
  EXPECT_EQ(r.window.scale, 2);
  EXPECT_EQ(r.window.fullscreen, true);
  EXPECT_FALSE(r.window.aspect.has_value());
}

TEST(RememberedTest, WhatTheLearnerChangedStandsOverTheSettingsFileAndUnderTheCommandLine) {
  WindowSettings file;  // the settings file, under no command line
  file.mute = true;
  file.fullscreen = true;
  file.scale = 2;
  Remembered r;
  r.window.mute = false;       // Ctrl+M, last time
  r.window.fullscreen = false;  // Alt+Enter, last time
  WindowSettings command_line;
  command_line.fullscreen = true;  // --fullscreen, this time
  // The command line goes in twice: merged over the file, and again so that remembered values know
  // which settings to leave alone. Mute is true in the file and false as remembered, so false;
  // fullscreen is remembered as false but named on the command line, so true; scale is only in the
  // file, so 2.
  const WindowSettings out = WithRemembered(MergeSettings(file, command_line), r, command_line);
  EXPECT_EQ(out.mute, false);
  EXPECT_EQ(out.fullscreen, true);
  EXPECT_EQ(out.scale, 2);
}

TEST(RememberedTest, TheFileIsWrittenWholeInAFolderMadeForItAndOnlyWhenItChanges) {
  TempDir state;
  RememberedFile file{state.Path() / "slate" / "remembered", {}};
  EXPECT_FALSE(NoteOpenedCourse(file, state.Path() / "alef").has_value());
  const std::string written = ReadText(file.path);
  EXPECT_NE(written.find("recent = " + fs::weakly_canonical(state.Path() / "alef").string() + "\n"), std::string::npos);
  EXPECT_EQ(ReadRemembered(file.path).recent, file.state.recent);
  // Nothing new: the file is not written again.
  fs::remove(file.path);
  // Removing the file first makes a write visible: had the unchanged state been saved again, the
  // file would be back.
  EXPECT_FALSE(NoteOpenedCourse(file, state.Path() / "alef").has_value());
  EXPECT_FALSE(fs::exists(file.path));
  // No temporary file is left beside it.
  WindowSettings muted;
  muted.mute = true;
  EXPECT_FALSE(NoteChangedSettings(file, muted).has_value());
  std::size_t files = 0;
  // Counts whatever lies in the folder; a temporary file left from either write would make it 2.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.path.parent_path())) ++files;
  EXPECT_EQ(files, 1u);
}

TEST(RememberedTest, AFileThatCannotBeWrittenIsSaidAndNothingIsWrittenThroughALink) {
  TempDir state;
  fs::create_directories(state.Path() / "slate");
  state.Write("elsewhere", "keep\n");
  // The remembered file's own name is a link to a file elsewhere, which a plain open for writing
  // would follow and overwrite.
  fs::create_symlink(state.Path() / "elsewhere", state.Path() / "slate" / "remembered");
  RememberedFile file{state.Path() / "slate" / "remembered", {}};
  const auto why = NoteOpenedCourse(file, "/courses/alef");
  ASSERT_TRUE(why.has_value());
  EXPECT_NE(why->find("remembered"), std::string::npos) << *why;
  EXPECT_EQ(ReadText(state.Path() / "elsewhere"), "keep\n");
  // A file in place of the folder.
  TempDir blocked;
  blocked.Write("slate", "a file, not a folder");
  // The folder cannot be made because a file already has its name; this too must come back as a
  // reason and not as an exception.
  RememberedFile under{blocked.Path() / "slate" / "remembered", {}};
  EXPECT_TRUE(NoteOpenedCourse(under, "/courses/alef").has_value());
}

TEST(RememberedTest, AMissingOrStrangeFileRemembersNothing) {
  TempDir dir;
  EXPECT_TRUE(ReadRemembered(dir.Path() / "none").recent.empty());
  // A folder under the file's name is there but has no lines to read, and gives the same empty
  // result as no file.
  fs::create_directory(dir.Path() / "folder");
  EXPECT_TRUE(ReadRemembered(dir.Path() / "folder").recent.empty());
}

}  // namespace
}  // namespace slate::shell
