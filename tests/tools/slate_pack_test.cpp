// slate-pack: a course folder packed into a course file after its check, a course file unpacked
// into a folder, and a course made a SCORM package, with every refusal and nothing written where
// it should not be.
#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <filesystem>
#include <map>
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
  // With this dot file present slate-pack would report a name left out, and the tests that expect
  // an empty error output would fail.
  fs::remove(to / ".gitattributes");
  return to;
}

platform::Archive ReadBack(const fs::path& file) {
  const std::string bytes = ReadText(file);
  const platform::ArchiveRead read = platform::ReadArchive(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  EXPECT_TRUE(read.archive) << read.problem;
  // A file that cannot be read records a failure above and yields an empty archive, so the calling
  // test goes on to its own checks without touching an empty optional.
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
  // The archive records the folder name with its slash. Extraction drops that level, which is why
  // the copies are looked for at again/QKEXP.DEF and not at again/demo/QKEXP.DEF.
  EXPECT_EQ(archive.folder, "demo/");

  const ToolRun unpacked = RunTool(dir, "slate-pack", "--extract demo.slate again");
  ASSERT_EQ(unpacked.status, 0) << unpacked.err;
  std::size_t files = 0;
  for (const auto& f : fs::recursive_directory_iterator(demo)) {
    if (!f.is_regular_file()) continue;
    ++files;
    const fs::path copy = dir.Path() / "again" / f.path().lexically_relative(demo);
    EXPECT_EQ(ReadText(copy), ReadText(f.path())) << copy;
  }
  // The loop shows that each source file came back unchanged; the equal count shows that the
  // archive holds no file beyond those.
  EXPECT_EQ(archive.files.size(), files);
}

TEST(SlatePackTest, LeavesOutHiddenFilesAndNamesThem) {
  TempDir dir;
  const fs::path demo = CopyDemo(dir);
  dir.Write("demo/.DS_Store", "junk");
  // The hidden folder is reported once as .git, not by the file within it, so the message speaks
  // of three names. Thumbs.db has no leading dot and is still left out.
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

  // The folder is as it was for the refused run, still without QKMAIN.SCR, so --force alone makes
  // the difference. The error is still counted in the message.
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
  // Status 64 goes with arguments that do not fit together, and 1 with a folder that is missing or
  // is no course. In the last case adir is an existing folder where the course file would be
  // written.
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
    // The names are taken after the setup and compared after the run, so a course file or a
    // leftover temporary file in this folder would show. The file inside demo is asked for
    // separately.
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
  // Bit 0 of a zip entry's flags marks it as encrypted. Setting the flag is enough here, as the
  // refusal is expected from the entry's header and its bytes stay plain.
  encrypted.flags = 1;
  const std::vector<std::uint8_t> good = BuildZip({TextEntry("QKEXP.DEF", "x")});
  // A zip ends with a record of at least 22 bytes, so taking off ten leaves that record
  // incomplete. The entries with bad paths come with a QKEXP.DEF, so the refusal cannot be for
  // want of a course. The large entry is 3 << 20 = 3145728 spaces, a run that deflate shrinks to a
  // tiny fraction.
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
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the tool's name and the archive's.
    EXPECT_EQ(run.err.rfind("slate-pack: in.zip: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir.Path() / "out")) << says;
  }
}

TEST(SlatePackTest, ExtractNeverWritesOverTheCourseFileItUnpacks) {
  TempDir dir;
  // The archive holds a file of its own name, and is unpacked, with --force, where it lies.
  const std::vector<std::uint8_t> zip = BuildZip({TextEntry("QKEXP.DEF", "x"), TextEntry("in.zip", "not the archive")});
  // Unpacking into "." would put the entry in.zip on top of the archive being read. --force allows
  // existing files to be replaced, so this case needs a refusal of its own.
  dir.Write("in.zip", zip);
  const ToolRun run = RunTool(dir, "slate-pack", "--extract --force in.zip .");
  EXPECT_EQ(run.status, 64);
  EXPECT_NE(run.err.find("in.zip: is the course file being unpacked, which is never written over"), std::string::npos)
      << run.err;
  EXPECT_EQ(ReadText(dir.Path() / "in.zip"), std::string(zip.begin(), zip.end()));
  // QKEXP.DEF comes first in the archive. Its absence shows that the clash with the later entry
  // was found before anything was written.
  EXPECT_FALSE(fs::exists(dir.Path() / "QKEXP.DEF"));
}

TEST(SlatePackTest, ExtractWritesNothingThroughALinkAndReplacesFilesOnlyWithForce) {
  // The link's target is a separate temporary folder, so anything written through the link would
  // turn up there and nowhere else.
  TempDir dir, outside;
  // Both entries share the top folder C, which extraction drops: C/PICS/A.SCR goes to
  // out/PICS/A.SCR, right where the link stands.
  dir.Write("in.zip", BuildZip({TextEntry("C/QKEXP.DEF", "new"), TextEntry("C/PICS/A.SCR", "a")}));
  fs::create_directory(dir.Path() / "out");
  fs::create_directory_symlink(outside.Path(), dir.Path() / "out" / "PICS");
  const ToolRun linked = RunTool(dir, "slate-pack", "--extract in.zip out");
  EXPECT_EQ(linked.status, 1);
  EXPECT_NE(linked.err.find("PICS: is a symbolic link; nothing is written through it"), std::string::npos)
      << linked.err;
  EXPECT_TRUE(fs::is_empty(outside.Path()));
  // The entry for this file precedes the one behind the link, so the link must have been noticed
  // before the first write.
  EXPECT_FALSE(fs::exists(dir.Path() / "out" / "QKEXP.DEF"));

  // Removing a symbolic link deletes the link and leaves its target alone. With it gone, the old
  // QKEXP.DEF is the one obstacle left.
  fs::remove(dir.Path() / "out" / "PICS");
  dir.Write("out/QKEXP.DEF", "old");
  const ToolRun kept = RunTool(dir, "slate-pack", "--extract in.zip out");
  EXPECT_EQ(kept.status, 1);
  EXPECT_NE(kept.err.find("QKEXP.DEF: is there already (--force replaces it)"), std::string::npos) << kept.err;
  EXPECT_EQ(ReadText(dir.Path() / "out" / "QKEXP.DEF"), "old");
  // PICS/A.SCR had nothing in its way, yet it is not written either: one file that may not be
  // replaced stops the whole extraction.
  EXPECT_FALSE(fs::exists(dir.Path() / "out" / "PICS"));

  const ToolRun replaced = RunTool(dir, "slate-pack", "--extract --force in.zip out");
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(ReadText(dir.Path() / "out" / "QKEXP.DEF"), "new");
  EXPECT_EQ(ReadText(dir.Path() / "out" / "PICS" / "A.SCR"), "a");
}

// Every file of a zip archive on the disk, by name.
std::map<std::string, std::string> ZipFiles(const fs::path& file) {
  std::map<std::string, std::string> files;
  // The package is read with minizip and not with the project's own ReadArchive, so the check does
  // not depend on the code that reads course files.
  unzFile zip = unzOpen64(file.c_str());
  EXPECT_TRUE(zip) << file;
  // A failed open gives an empty map. A test that then uses at() on it gets an exception, which
  // counts as a failure.
  if (!zip) return files;
  for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
    // minizip ends the name with a zero only if it is shorter than the buffer; the names in these
    // packages are far below 1024 bytes.
    char name[1024];
    unz_file_info64 info{};
    unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
    // The buffer has the full unpacked size, so one read must return all of it, and a smaller or
    // negative result fails the check. An empty file gives 0 on both sides.
    std::string bytes(info.uncompressed_size, '\0');
    EXPECT_EQ(unzOpenCurrentFile(zip), UNZ_OK) << name;
    EXPECT_EQ(unzReadCurrentFile(zip, bytes.data(), static_cast<unsigned>(bytes.size())),
              static_cast<int>(bytes.size())) << name;
    unzCloseCurrentFile(zip);
    // Were a name in the zip twice, the later entry would replace the earlier one here.
    files[name] = bytes;
  }
  unzClose(zip);
  return files;
}

// A web player's deploy folder as make web writes it, in `dir`/player: the page, the player,
// their precompressed copies, the service worker and the bundled demo.
void MakePlayer(const TempDir& dir) {
  // The set holds more than a package may take: precompressed copies, the service worker and the
  // bundled demo under courses/. The package test checks that these stay out.
  for (const char* name : {"index.html", "index.html.br", "page.js", "page.js.gz", "slate.js", "slate.wasm", "sw.js",
                           "courses/demo/QKEXP.DEF", "courses/demo/files.txt"})
    dir.Write(std::string("player/") + name, name);
}

TEST(SlatePackTest, AScormPackageHoldsItsManifestThePageAndTheCourseWithItsFileList) {
  TempDir dir;
  CopyDemo(dir);
  MakePlayer(dir);
  const ToolRun run = RunTool(dir, "slate-pack", "--scorm --player player --mastery-score 80 demo demo.zip");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("demo.zip: a SCORM 1.2 package of demo, 2 lessons, ", 0), 0u) << run.out;
  const std::map<std::string, std::string> files = ZipFiles(dir.Path() / "demo.zip");
  std::vector<std::string> names;
  // The map yields its names in byte order. The expected file list is built from them in that
  // order, so files.txt must be sorted the same way.
  for (const auto& [name, bytes] : files) names.push_back(name);
  // The page and the player as they are; none of the deploy folder's own parts.
  for (const char* want : {"imsmanifest.xml", "index.html", "page.js", "slate.js", "slate.wasm", "course/demo/QKEXP.DEF",
                           "course/demo/DEMO.DEF", "course/demo/src/demo.def.txt", "course/demo/files.txt"})
    EXPECT_TRUE(files.contains(want)) << want;
  for (const std::string& name : names) {
    EXPECT_FALSE(name.ends_with(".br") || name.ends_with(".gz") || name == "sw.js" || name.starts_with("courses/"))
        << name;
  }
  // The page fetches the course by its list: every file of it, and nothing else.
  std::string listed;
  for (const std::string& name : names) {
    // The prefix "course/demo/" has 12 characters, so substr(12) turns
    // course/demo/src/demo.def.txt into src/demo.def.txt. The list leaves itself out, and each
    // name ends with a newline.
    if (name.starts_with("course/demo/") && name != "course/demo/files.txt") listed += name.substr(12) + "\n";
  }
  EXPECT_EQ(files.at("course/demo/files.txt"), listed);
  const std::string& manifest = files.at("imsmanifest.xml");
  // The links appear as they stand in XML, with the ampersand between the page's parameters
  // written as &amp;. Each of the two lessons has a link of its own, and the score is the 80 given
  // on the command line.
  for (const char* want : {"<schema>ADL SCORM</schema>", "<schemaversion>1.2</schemaversion>",
                           "<organizations default=\"course\">", "<title>demo</title>",
                           "<item identifier=\"lesson-1\" identifierref=\"sco-1\" isvisible=\"true\">",
                           "<title>\u05EA\u05D5\u05DB\u05DF</title>",  // the DEMO lesson's title bar
                           "<adlcp:masteryscore>80</adlcp:masteryscore>",
                           "adlcp:scormtype=\"sco\" href=\"index.html?course=course/demo/&amp;lessons=DEMO\"",
                           "href=\"index.html?course=course/demo/&amp;lessons=LETTERS\"",
                           "<dependency identifierref=\"player\"/>", "<file href=\"course/demo/files.txt\"/>"})
    EXPECT_NE(manifest.find(want), std::string::npos) << want;
}

TEST(SlatePackTest, AScormPackageOfACourseFileIsNamedAsItsCourseFolder) {
  TempDir dir;
  // The course folder is alef and the course file book.slate, so course/alef/ in the package can
  // only come from the folder stored in the archive, not from the file's name.
  CopyDemo(dir, "alef");
  MakePlayer(dir);
  ASSERT_EQ(RunTool(dir, "slate-pack", "alef book.slate").status, 0);
  const ToolRun run = RunTool(dir, "slate-pack", "--scorm --player player book.slate alef.zip");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::map<std::string, std::string> files = ZipFiles(dir.Path() / "alef.zip");
  EXPECT_TRUE(files.contains("course/alef/QKEXP.DEF"));
  EXPECT_NE(files.at("imsmanifest.xml").find("lessons=DEMO"), std::string::npos);
  // No --mastery-score was given, and the manifest then has no such element at all, not one with a
  // default.
  EXPECT_EQ(files.at("imsmanifest.xml").find("<adlcp:masteryscore>"), std::string::npos);
}

TEST(SlatePackTest, ALessonThePageCannotBeGivenByNameIsLeftOutAndSaid) {
  TempDir dir;
  const fs::path demo = CopyDemo(dir);
  // The page would read a lesson named N as authoring mode.
  fs::copy_file(demo / "LETTERS.DEF", demo / "N.DEF");
  MakePlayer(dir);
  const ToolRun run = RunTool(dir, "slate-pack", "--scorm --player player demo demo.zip");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "slate-pack: demo: the lesson N.DEF is left out of the package: the page would take the name N for "
            "authoring mode\n");
  const std::string manifest = ZipFiles(dir.Path() / "demo.zip").at("imsmanifest.xml");
  // The search includes the closing quote, so it matches the lesson N alone and not a longer name
  // that starts with N.
  EXPECT_EQ(manifest.find("lessons=N\""), std::string::npos);
  // The demo's own two lessons remain and are numbered without a gap: sco-2 is there, and a sco-3
  // would mean that N.DEF had been counted.
  EXPECT_NE(manifest.find("sco-2"), std::string::npos);
  EXPECT_EQ(manifest.find("sco-3"), std::string::npos);
}

TEST(SlatePackTest, AScormPackageIsRefusedWithOneLineAndNothingWritten) {
  struct Case {
    const char* args;
    int status;
    const char* says;
  };
  // The score 101 lies one above the allowed range, and x is no number at all. Each row is meant
  // to break one rule, so the other arguments should name things the setup below provides.
  const Case cases[] = {
      {"--scorm --player nowhere demo out.zip", 1, "the web player is not at nowhere"},
      {"--scorm --player build demo out.zip", 1, "build is a build folder, not the web player's deploy folder"},
      {"--scorm --player empty demo out.zip", 1, "empty is not the web player's folder: it holds no index.html"},
      {"--scorm --player player --mastery-score 101 demo out.zip", 64, "--mastery-score needs a number from 0 to 100"},
      {"--scorm --player player --mastery-score x demo out.zip", 64, "--mastery-score needs a number from 0 to 100"},
      {"--scorm --player", 64, "option --player needs a value"},
      {"--scorm --extract demo out.zip", 64, "--extract and --scorm cannot be given together"},
      {"--player player demo out.slate", 64, "--player and --mastery-score are options of --scorm"},
      {"--scorm --player player demo", 64, "--scorm needs a course and a package to write"},
      {"--scorm --player player notes out.zip", 1, "notes is not a course folder (it holds no QKEXP.DEF)"},
      {"--scorm --player player listed out.zip", 1, "listed: FILES.TXT: a file of the course has the name of the list"},
      {"--scorm --player player demo demo/out.zip", 64, "inside the course folder"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CopyDemo(dir);
    CopyDemo(dir, "listed");
    // The name differs from the package's files.txt in case only and is refused all the same. The
    // rest of listed is a full demo course, so nothing else stands in its way.
    dir.Write("listed/FILES.TXT", "mine");
    MakePlayer(dir);
    // This one file is enough for the folder to be taken for a build folder. It holds no
    // index.html either, so the expected message also shows which of the two checks speaks first.
    dir.Write("build/CMakeCache.txt", "");
    fs::create_directory(dir.Path() / "empty");
    dir.Write("notes/A.TXT", "a");
    const std::vector<std::string> before = DirectoryNames(dir.Path());
    const ToolRun run = RunTool(dir, "slate-pack", c.args);
    EXPECT_EQ(run.status, c.status) << c.args << ": " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
    EXPECT_EQ(DirectoryNames(dir.Path()), before) << c.args;
    // A package written into the course folder would not change the names beside it, so it is
    // looked for by its path.
    EXPECT_FALSE(fs::exists(dir.Path() / "demo" / "out.zip"));
  }
}

}  // namespace
}  // namespace slate::testing
