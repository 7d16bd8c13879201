// slate-pack: a course folder packed into a course file after its check, and a course file
// unpacked into a folder, with every refusal and nothing written where it should not be.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/archive.h"
#include "support/rig.h"
#include "support/zip_builder.h"
#include "tool_run.h"

namespace slate::testing {
namespace {

namespace fs = std::filesystem;

// A copy of the demo course as `name` inside `dir`, without the repository's dot files.
fs::path CopyDemo(const TempDir& dir, const std::string& name = "demo") {
  const fs::path to = dir.Path() / name;
  fs::copy(fs::path(SLATE_SOURCE_DIR) / "demo", to, fs::copy_options::recursive);
  fs::remove(to / ".gitattributes");
  return to;
}

platform::Archive ReadBack(const fs::path& file) {
  const std::string bytes = ReadFileBytes(file);
  const platform::ArchiveRead read = platform::ReadArchive(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  EXPECT_TRUE(read.archive) << read.problem;
  return read.archive.value_or(platform::Archive{});
}

TEST(SlatePackTest, PacksACourseBelowItsFolderNameAndUnpacksItByteForByte) {
  TempDir dir;
  const fs::path demo = CopyDemo(dir);
  const ToolRun packed = RunTool(dir, "slate-pack", "demo demo.slate");
  ASSERT_EQ(packed.status, 0) << packed.err;
  EXPECT_EQ(packed.err, "");
  const platform::Archive archive = ReadBack(dir.Path() / "demo.slate");
  EXPECT_TRUE(archive.has_course);
  EXPECT_EQ(archive.folder, "demo/");

  const ToolRun unpacked = RunTool(dir, "slate-pack", "--extract demo.slate again");
  ASSERT_EQ(unpacked.status, 0) << unpacked.err;
  std::size_t files = 0;
  for (const auto& f : fs::recursive_directory_iterator(demo)) {
    if (!f.is_regular_file()) continue;
    ++files;
    const fs::path copy = dir.Path() / "again" / f.path().lexically_relative(demo);
    EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(f.path())) << copy;
  }
  EXPECT_EQ(archive.files.size(), files);
}

TEST(SlatePackTest, LeavesOutHiddenFilesAndNamesThem) {
  TempDir dir;
  const fs::path demo = CopyDemo(dir);
  dir.Write("demo/.DS_Store", "junk");
  dir.Write("demo/.git/config", "x");
  dir.Write("demo/Thumbs.db", "x");
  const ToolRun run = RunTool(dir, "slate-pack", "demo demo.slate");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "slate-pack: demo: left out 3 names (hidden, or no file): .DS_Store, .git, Thumbs.db\n");
  for (const platform::ArchiveFile& f : ReadBack(dir.Path() / "demo.slate").files) EXPECT_NE(f.name.front(), '.');
}

TEST(SlatePackTest, ACourseWithErrorsIsPackedOnlyWithForce) {
  TempDir dir;
  CopyDemo(dir);
  fs::remove(dir.Path() / "demo" / "QKMAIN.SCR");
  const ToolRun refused = RunTool(dir, "slate-pack", "demo demo.slate");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("demo/QKMAIN.SCR:0: error: missing from the course directory"), std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("the course has 1 error; nothing written (--force packs it all the same)"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(dir.Path() / "demo.slate"));

  const ToolRun forced = RunTool(dir, "slate-pack", "--force demo demo.slate");
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_NE(forced.err.find("packed with 1 error, as --force asks"), std::string::npos);
  EXPECT_TRUE(ReadBack(dir.Path() / "demo.slate").has_course);
}

TEST(SlatePackTest, RefusesWhatCannotBePackedAndWritesNothing) {
  struct Case {
    const char* args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"demo", 64, "needs a course folder and a course file"},
      {"--fast demo out.slate", 64, "unknown option --fast"},
      {"missing out.slate", 1, "missing: no such folder"},
      {"notes out.slate", 1, "notes is not a course folder (it holds no QKEXP.DEF)"},
      {"demo demo/inside.slate", 64, "inside the course folder"},
      {"demo adir", 64, "adir"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CopyDemo(dir);
    dir.Write("notes/A.TXT", "a");
    fs::create_directory(dir.Path() / "adir");
    const std::vector<std::string> before = DirectoryNames(dir.Path());
    const ToolRun run = RunTool(dir, "slate-pack", c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
    EXPECT_EQ(LineCount(run.err),
              c.status == 64 && run.err.find("--help") != std::string::npos ? 1 : LineCount(run.err));
    EXPECT_EQ(DirectoryNames(dir.Path()), before) << c.args;
    EXPECT_FALSE(fs::exists(dir.Path() / "demo" / "inside.slate"));
  }
}

TEST(SlatePackTest, ExtractRefusesEveryBadArchiveWithOneLineAndMakesNoFolder) {
  ZipEntry encrypted = TextEntry("QKEXP.DEF", "x");
  encrypted.flags = 1;
  const std::vector<std::uint8_t> good = BuildZip({TextEntry("QKEXP.DEF", "x")});
  const std::pair<std::vector<std::uint8_t>, const char*> cases[] = {
      {std::vector<std::uint8_t>(good.begin(), good.end() - 10), "cut short"},
      {BuildZip({TextEntry("QKEXP.DEF", "x"), TextEntry("../evil", "x")}), "climbs out"},
      {BuildZip({TextEntry("QKEXP.DEF", "x"), TextEntry("/tmp/evil", "x")}), "absolute"},
      {BuildZip({encrypted}), "encrypted"},
      {BuildZip({TextEntry("QKEXP.DEF", std::string(3 << 20, ' '))}), "zip bomb"},
      {BuildZip({TextEntry("A.TXT", "x")}), "holds no course"},
  };
  for (const auto& [bytes, says] : cases) {
    TempDir dir;
    dir.Write("in.zip", bytes);
    const ToolRun run = RunTool(dir, "slate-pack", "--extract in.zip out");
    EXPECT_EQ(run.status, 1) << says;
    EXPECT_EQ(LineCount(run.err), 1) << run.err;
    EXPECT_EQ(run.err.rfind("slate-pack: in.zip: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir.Path() / "out")) << says;
  }
}

TEST(SlatePackTest, ExtractNeverWritesOverTheCourseFileItUnpacks) {
  TempDir dir;
  // The archive holds a file of its own name, and is unpacked, with --force, where it lies.
  const std::vector<std::uint8_t> zip = BuildZip({TextEntry("QKEXP.DEF", "x"), TextEntry("in.zip", "not the archive")});
  dir.Write("in.zip", zip);
  const ToolRun run = RunTool(dir, "slate-pack", "--extract --force in.zip .");
  EXPECT_EQ(run.status, 64);
  EXPECT_NE(run.err.find("in.zip: is the course file being unpacked, which is never written over"), std::string::npos)
      << run.err;
  EXPECT_EQ(ReadFileBytes(dir.Path() / "in.zip"), std::string(zip.begin(), zip.end()));
  EXPECT_FALSE(fs::exists(dir.Path() / "QKEXP.DEF"));
}

TEST(SlatePackTest, ExtractWritesNothingThroughALinkAndReplacesFilesOnlyWithForce) {
  TempDir dir, outside;
  dir.Write("in.zip", BuildZip({TextEntry("C/QKEXP.DEF", "new"), TextEntry("C/PICS/A.SCR", "a")}));
  fs::create_directory(dir.Path() / "out");
  fs::create_directory_symlink(outside.Path(), dir.Path() / "out" / "PICS");
  const ToolRun linked = RunTool(dir, "slate-pack", "--extract in.zip out");
  EXPECT_EQ(linked.status, 1);
  EXPECT_NE(linked.err.find("PICS: is a symbolic link; nothing is written through it"), std::string::npos)
      << linked.err;
  EXPECT_TRUE(fs::is_empty(outside.Path()));
  EXPECT_FALSE(fs::exists(dir.Path() / "out" / "QKEXP.DEF"));

  fs::remove(dir.Path() / "out" / "PICS");
  dir.Write("out/QKEXP.DEF", "old");
  const ToolRun kept = RunTool(dir, "slate-pack", "--extract in.zip out");
  EXPECT_EQ(kept.status, 1);
  EXPECT_NE(kept.err.find("QKEXP.DEF: is there already (--force replaces it)"), std::string::npos) << kept.err;
  EXPECT_EQ(ReadFileBytes(dir.Path() / "out" / "QKEXP.DEF"), "old");
  EXPECT_FALSE(fs::exists(dir.Path() / "out" / "PICS"));

  const ToolRun replaced = RunTool(dir, "slate-pack", "--extract --force in.zip out");
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(ReadFileBytes(dir.Path() / "out" / "QKEXP.DEF"), "new");
  EXPECT_EQ(ReadFileBytes(dir.Path() / "out" / "PICS" / "A.SCR"), "a");
}

}  // namespace
}  // namespace slate::testing
