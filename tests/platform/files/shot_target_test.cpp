// Where a script's shot may be written: through no symbolic link, and over nothing but a PNG.
#include "platform/files/shot_target.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files/exit.h"
#include "platform/files/png.h"
#include "support/rig.h"

namespace slate::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(ShotTargetTest, NoSymbolicLinkLiesOnTheWayAndOnlyAPngIsReplaced) {
  TempDir d;
  // Shot names are relative, so the test works inside its own directory; the expected messages
  // name the links in that relative form.
  const testing::InDirectory in(d.Path());
  fs::create_directories("real/sub");
  fs::create_directory_symlink("real", "linked");
  fs::create_symlink("real/old.png", "old-link.png");
  // A real picture of one pixel, so that real/old.png qualifies by its content.
  const PngBytes png = EncodePngRgb(1, 1, std::vector<std::uint32_t>{0});
  d.Write("real/old.png", std::string(png.bytes.begin(), png.bytes.end()));
  d.Write("notes.txt", "the user's notes");
  // The name says PNG but there is no content, and the content decides: an existing empty file is
  // not replaced.
  d.Write("empty.png", "");
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  const struct {
    const char* file;
    const char* says;  // nothing: the shot may be written
  } cases[] = {
      {"new.png", nullptr},
      {"real/old.png", nullptr},
      {"real/sub/new.png", nullptr},
      {"none/new.png", nullptr},  // no such directory: the write says so
      {"pipe", nullptr},          // a stream is written through, not replaced
      {"linked/new.png", "passes through the symbolic link linked"},
      {"linked/sub/new.png", "passes through the symbolic link linked;"},
      {"old-link.png", "passes through the symbolic link old-link.png"},
      {"notes.txt", "is there already and is not a PNG"},
      {"empty.png", "is there already and is not a PNG"},
      {"../out.png", "climbs out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The result is empty when the shot may be written and otherwise holds the reason.
    const auto problem = ShotTargetProblem(c.file);
    if (!c.says) {
      // `*problem` is evaluated only when the expectation fails, that is, when there is a reason
      // to show.
      EXPECT_FALSE(problem.has_value()) << *problem;
      continue;
    }
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
  }
}

TEST(ShotTargetTest, AShotThatMayNotBeWrittenEndsTheRunAndLeavesTheFileAsItWas) {
  TempDir d;
  const testing::InDirectory in(d.Path());
  d.Write("notes.txt", "the user's notes");
  std::array<std::uint8_t, kDisplayBytes> vram{};
  try {
    // A refusal arrives as a ProgramExit exception, so reaching the next line is the failure.
    WriteScriptShot("notes.txt", vram, 0);
    ADD_FAILURE() << "the shot was written";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 64);
    EXPECT_EQ(e.message, "cannot write the shot notes.txt: is there already and is not a PNG; a shot replaces only a PNG");
  }
  // The refusal must come before the file is opened for writing, which could empty it.
  EXPECT_EQ(testing::ReadText(d.Path() / "notes.txt"), "the user's notes");
  // This creates a PNG, which is what allows the second shot to replace it.
  WriteScriptShot("shot.png", vram, 0);
  WriteScriptShot("shot.png", vram, 1);  // an earlier shot is replaced
  EXPECT_TRUE(fs::exists("shot.png"));
}

}  // namespace
}  // namespace slate::platform
