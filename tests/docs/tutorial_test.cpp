// The manual's first chapter done as a new author does it: the course built from the manual's
// own text by its own commands, then walked by its script.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "docs/example_course.h"
#include "platform/files/png.h"

namespace slate::docs {
namespace {

// The screen the tutorial's script shoots, and the picture of it the manual shows.
constexpr std::string_view kShot = "question.png";
constexpr std::string_view kManualPicture = "authoring-question.png";

// The pixels of a PNG file, or nothing when it cannot be read.
std::vector<std::uint32_t> PngPixels(const fs::path& path) {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
  std::string error;
  if (!platform::ReadPngRgb(path.string(), &width, &height, &rgb, &error)) ADD_FAILURE() << error;
  return rgb;
}

TEST(TutorialTest, HasFilesCommandsAScriptAndATraceInTheManual) {
  std::vector<Kind> kinds;
  for (const Block* b : BlocksOf(TheManual(), kTutorial)) kinds.push_back(b->kind);
  for (Kind k : {Kind::kLesson, Kind::kFile, Kind::kSh, Kind::kScript, Kind::kTrace, Kind::kOutput}) {
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), k), kinds.end()) << "the tutorial lacks a kind of block";
  }
}

TEST(TutorialTest, BuildsTheCourseAndWalksItAsTheManualShows) {
  // Every block's own check (commands that succeed, the output and the trace shown) is made
  // as the folder is built.
  const fs::path& folder = TutorialFolder();
  for (const char* file : {"QKEXP.DEF", "SHALOM.DEF", "QKOPEN.SCR", "QKCREDIT.SCR", "QKMAIN.SCR"}) {
    EXPECT_TRUE(fs::exists(folder / file)) << file << " was not made by the tutorial's commands";
  }
}

// Holds a screen a script shot against the manual's picture of it: a missing picture is written
// from the shot and fails, a different one leaves NAME-ACTUAL.png beside it.
void ExpectManualPicture(const fs::path& shot, std::string_view picture_name) {
  ASSERT_TRUE(fs::exists(shot)) << "the script shoots no " << shot.filename();
  const fs::path picture = ManualPath().parent_path() / picture_name;
  if (!fs::exists(picture)) {
    fs::copy_file(shot, picture);
    FAIL() << "docs/" << picture_name << " was missing: written from the script's shot; look at it and commit it";
  }
  if (PngPixels(shot) == PngPixels(picture)) return;
  const fs::path actual = picture.parent_path() / (picture.stem().string() + "-ACTUAL.png");
  fs::copy_file(shot, actual, fs::copy_options::overwrite_existing);
  ADD_FAILURE() << "the screen changed: the new one is " << actual << "; copy it over docs/" << picture_name;
}

TEST(TutorialTest, ShowsThePictureTheScriptShoots) { ExpectManualPicture(TutorialFolder() / kShot, kManualPicture); }

TEST(ManualPicturesTest, ShowTheScreensTheExamplesScriptsShoot) {
  struct Picture {
    std::string_view example, shot, picture;
  };
  for (const Picture& p : {Picture{"rtlanswers", "hebrew.png", "authoring-hebrew.png"}}) {
    SCOPED_TRACE(p.example);
    ExampleCourse course(std::string(p.example), TutorialFolder());
    course.Build(TheManual());
    ExpectManualPicture(course.Folder() / p.shot, p.picture);
  }
}

}  // namespace
}  // namespace slate::docs
