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

TEST(TutorialTest, ShowsThePictureTheScriptShoots) {
  const fs::path shot = TutorialFolder() / kShot;
  ASSERT_TRUE(fs::exists(shot)) << "the tutorial's script shoots no " << kShot;
  const fs::path picture = ManualPath().parent_path() / kManualPicture;
  ASSERT_TRUE(fs::exists(picture)) << "docs/" << kManualPicture << " is missing; the script's shot is " << shot;
  EXPECT_EQ(PngPixels(shot), PngPixels(picture)) << "the screen of the tutorial changed: copy " << shot << " to docs/"
                                                 << kManualPicture;
}

}  // namespace
}  // namespace slate::docs
