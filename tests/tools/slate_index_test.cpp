// slate-index: the site of a small archive (its index held against a golden outline, its
// thumbnails against the player's own shots), the re-run that redoes only what changed, and
// the refusals that keep the archive and everything outside the site untouched.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/files/png.h"
#include "support/rig.h"
#include "support/zip_builder.h"
#include "tool_run.h"

namespace slate::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(SLATE_SOURCE_DIR) / "demo";
// The outline is read from the source tree's test data, not a temporary folder, so the first index
// test can write it there when it is missing.
const fs::path kGolden = fs::path(SLATE_TEST_DATA) / "index" / "index-outline.txt";

// The demo's course files (not its sources) below `prefix`.
std::vector<ZipEntry> DemoFiles(const std::string& prefix) {
  // A slash in an entry's name means it lies in a subfolder, so only top-level files are kept, and
  // names that start with a dot are dropped. With the prefix "beit/", QKEXP.DEF becomes
  // beit/QKEXP.DEF, which gives a zip its top folder. The prefix goes on after the filter; put on
  // before it, its slash would drop every file.
  std::vector<ZipEntry> files;
  for (ZipEntry& e : FolderEntries(kDemo.string()))
    if (e.name.find('/') == std::string::npos && e.name.front() != '.')
      files.push_back(BytesEntry(prefix + e.name, e.bytes));
  return files;
}

void WriteFolder(const TempDir& dir, const std::string& folder, const std::vector<ZipEntry>& files) {
  for (const ZipEntry& f : files) dir.Write(folder + "/" + f.name, f.bytes);
}

// An archive of five courses and what is no course: a folder, a course file with a top folder
// and one without, a course with an error, a damaged zip; a folder of notes and a hidden course.
void MakeArchive(const TempDir& dir) {
  // The summary lines below count alef, beit, gimel, dalet and he, so the damaged zip counts as a
  // course while notes and .hidden do not. A course added here changes the counts those tests
  // expect.
  WriteFolder(dir, "archive/shelf/alef", DemoFiles(""));
  dir.Write("archive/shelf/beit.slate", BuildZip(DemoFiles("beit/")));
  dir.Write("archive/gimel.zip", BuildZip(DemoFiles("")));
  // dalet lacks just this one file. The re-run test writes it back to change a single course and
  // turn its verdict clean.
  std::vector<ZipEntry> broken = DemoFiles("");
  std::erase_if(broken, [](const ZipEntry& e) { return e.name == "QKMAIN.SCR"; });
  WriteFolder(dir, "archive/dalet", broken);
  // The first four bytes are the signature of a zip entry, so the file starts as a zip does and
  // then breaks off. The space after \x04 also ends the hex escape, which would otherwise take in
  // the c.
  dir.Write("archive/he.zip", "PK\x03\x04 cut short");
  dir.Write("archive/notes/README.TXT", "not a course");
  WriteFolder(dir, "archive/.hidden/vav", DemoFiles(""));
}

// The files of a web player's deploy folder as make web writes it: the page, the player, their
// precompressed copies and the bundled demo.
const char* const kPlayerFiles[] = {"courses/demo/QKEXP.DEF", "index.html", "index.html.br", "page.js", "slate.js",
                                    "slate.wasm", "slate.wasm.gz", "sw.js"};

void MakePlayer(const TempDir& dir) {
  // Each file holds its own path as its text, so a copy in the site can be checked by reading it,
  // with no second table of contents.
  for (const char* name : kPlayerFiles) dir.Write(std::string("player/") + name, name);
}

ToolRun Index(const TempDir& dir, const std::string& extra = "") {
  // `extra` is joined straight onto the word archive, so an option passed here must end with a
  // space.
  return RunTool(dir, "slate-index", "--player player " + extra + "archive site");
}

// The index page's elements, one a line as the tool writes them, sizes left out (they follow
// the demo's bytes).
std::string Outline(const std::string& html) {
  std::string out;
  std::size_t start = 0;
  while (start < html.size()) {
    std::size_t end = html.find('\n', start);
    // A last line without a newline runs to the end of the text; start then becomes size + 1 and
    // the loop ends.
    if (end == std::string::npos) end = html.size();
    const std::string line = html.substr(start, end - start);
    // Only lines whose first character is < get into the outline. An indented line, or one that
    // begins with plain text, can change without the golden noticing.
    if (line.starts_with("<"))
      out += std::regex_replace(line, std::regex("גודל: <bdi>[^<]*</bdi>"), "גודל: <bdi>N</bdi>") + "\n";
    start = end + 1;
  }
  return out;
}

// The files below `dir` (not its folders) with their sizes and times: what a run must leave as it was.
std::map<std::string, std::string> Listing(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& f : fs::recursive_directory_iterator(dir)) {
    // A folder's own time moves when an entry is added to or removed from it, so folders are left
    // out and only file stamps count.
    if (f.is_directory()) continue;
    struct stat st {};
    ::lstat(f.path().c_str(), &st);
    files[f.path().lexically_relative(dir).string()] =
        std::to_string(st.st_size) + "@" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
  }
  return files;
}

TEST(SlateIndexTest, TheIndexOfASmallArchiveHasACardForEachCourseAsTheGoldenOutlineHasIt) {
  TempDir dir;
  MakeArchive(dir);
  MakePlayer(dir);
  // Taken before the run, so the comparison afterwards covers the times as well as the sizes of
  // the archive's files.
  const auto archive_before = Listing(dir.Path() / "archive");
  const ToolRun run = Index(dir);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "archive: 5 courses, 5 made and 0 as they were, into site/index.html\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Listing(dir.Path() / "archive"), archive_before);

  const std::string outline = Outline(ReadText(dir.Path() / "site" / "index.html"));
  // A missing golden is written and the test still fails, so a fresh outline cannot pass before
  // someone has looked at it.
  if (!fs::exists(kGolden)) {
    fs::create_directories(kGolden.parent_path());
    std::ofstream(kGolden, std::ios::binary) << outline;
    FAIL() << "no golden outline: wrote " << kGolden << "; look at it and run again";
  }
  const fs::path actual = kGolden.parent_path() / "index-outline-ACTUAL.txt";
  if (outline != ReadText(kGolden)) {
    std::ofstream(actual, std::ios::binary) << outline;
    FAIL() << "the index differs from " << kGolden << ": see " << actual;
  }
  // Reached only when the outline matches, this clears the file an earlier failed run left behind;
  // removing a file that is not there is no error.
  fs::remove(actual);

  // The deploy folder whole, byte for byte.
  std::vector<std::string> player;
  for (const auto& f : fs::recursive_directory_iterator(dir.Path() / "site" / "player"))
    if (f.is_regular_file()) player.push_back(f.path().lexically_relative(dir.Path() / "site" / "player").string());
  // Directory iteration has no fixed order, hence the sort. kPlayerFiles is compared as it stands,
  // so its entries must stay in byte order.
  std::sort(player.begin(), player.end());
  EXPECT_EQ(player, std::vector<std::string>(std::begin(kPlayerFiles), std::end(kPlayerFiles)));
  EXPECT_EQ(ReadText(dir.Path() / "site" / "player" / "courses" / "demo" / "QKEXP.DEF"), "courses/demo/QKEXP.DEF");
  for (const char* part : {"index.css", "index.js", "slate-index.txt"})
    EXPECT_TRUE(fs::exists(dir.Path() / "site" / part)) << part;
}

// The pixels of a PNG file, or none.
std::vector<std::uint32_t> Pixels(const fs::path& png) {
  const std::string bytes = ReadText(png);
  const platform::RgbPicture picture = platform::DecodePngRgb(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  // These checks matter to the comparison below: two pictures that both failed to decode would be
  // equal empty vectors. A whole picture has 320 * 200 = 64000 pixels.
  EXPECT_TRUE(picture.ok()) << png << ": " << picture.error;
  EXPECT_EQ(picture.rgb.size(), std::size_t{320} * 200) << png;
  return picture.rgb;
}

TEST(SlateIndexTest, EachThumbnailIsThePlayersOwnShotOfTheOpeningPicture) {
  TempDir dir;
  MakeArchive(dir);
  MakePlayer(dir);
  ASSERT_EQ(Index(dir).status, 0);
  // Each course as the archive holds it, shot by the player: the folder, the course files.
  const std::map<std::string, std::string> courses = {{"shelf-alef-", "archive/shelf/alef"},
                                                      {"shelf-beit-slate-", "archive/shelf/beit.slate"},
                                                      {"gimel-zip-", "archive/gimel.zip"},
                                                      {"dalet-", "archive/dalet"}};
  // The loop looks only at the thumbnails it finds, so a missing one would pass unseen. The count
  // must reach four, one for each course in the map.
  std::size_t compared = 0;
  for (const auto& thumb : fs::directory_iterator(dir.Path() / "site" / "thumbs")) {
    const std::string name = thumb.path().filename().string();
    for (const auto& [prefix, course] : courses) {
      if (!name.starts_with(prefix)) continue;
      const ToolRun shot = RunTool(dir, "slate", "--headless --no-config --dir " + course + " --shot own.png");
      EXPECT_EQ(shot.status, 3) << shot.err;
      // Decoded pixels are compared, not file bytes, so the two PNG files may be compressed
      // differently. own.png is written anew for each course.
      EXPECT_EQ(Pixels(thumb.path()), Pixels(dir.Path() / "own.png")) << name;
      ++compared;
    }
  }
  // The damaged zip has none.
  EXPECT_EQ(compared, courses.size());
}

TEST(SlateIndexTest, ARunAgainRedoesOnlyWhatChangedAndRemovesWhatItMadeForCoursesNowGone) {
  TempDir dir;
  MakeArchive(dir);
  MakePlayer(dir);
  ASSERT_EQ(Index(dir).status, 0);
  const auto first = Listing(dir.Path() / "site");

  const ToolRun same = Index(dir);
  EXPECT_EQ(same.out, "archive: 5 courses, 0 made and 5 as they were, into site/index.html\n");
  // Equal stamps show that a run with nothing to do does not rewrite even index.html.
  EXPECT_EQ(Listing(dir.Path() / "site"), first);

  // Putting the file back changes dalet, and removing shelf takes alef and beit away. Of five
  // courses three remain: dalet is made again, gimel and he stay as they were.
  dir.Write("archive/dalet/QKMAIN.SCR", ReadText(kDemo / "QKMAIN.SCR"));
  fs::remove_all(dir.Path() / "archive" / "shelf");
  const ToolRun changed = Index(dir);
  EXPECT_EQ(changed.out, "archive: 3 courses, 1 made and 2 as they were, into site/index.html\n") << changed.err;
  const auto second = Listing(dir.Path() / "site");
  for (const auto& [name, stamp] : second) {
    if (name.find("dalet-") != std::string::npos || name == "index.html" || name == "slate-index.txt") continue;
    // at() throws for a file the first run did not make, so an unexpected new file fails the test
    // too.
    EXPECT_EQ(first.at(name), stamp) << name << " was written again";
  }
  for (const auto& [name, stamp] : second) EXPECT_EQ(name.find("shelf-"), std::string::npos) << name << " is left";
  EXPECT_NE(ReadText(dir.Path() / "site" / "index.html").find("data-verdict=\"clean\" data-text=\"dalet"),
            std::string::npos);
}

TEST(SlateIndexTest, RefusesWhatItCannotDoAndWritesNothingOutsideTheSite) {
  struct Case {
    const char* what;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    void (*prepare)(const TempDir&);
    const char* args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"no arguments", [](const TempDir&) {}, "", 64, "needs an archive folder and a folder for the site"},
      {"an unknown option", [](const TempDir&) {}, "--fast archive site", 64, "unknown option --fast"},
      {"a bad --jobs", [](const TempDir&) {}, "--jobs 0 archive site", 64, "--jobs needs a number"},
      {"no archive", [](const TempDir&) {}, "--player player nowhere site", 1, "nowhere: no such folder"},
      {"the archive as the site",
       [](const TempDir& d) {
         // The site is given as "archive/" and the archive as "archive", so comparing the two
         // arguments as text would not find them equal.
         MakeArchive(d);
         MakePlayer(d);
       },
       "--player player archive archive/", 64, "is the archive folder itself"},
      {"no player", [](const TempDir& d) { MakeArchive(d); }, "--player nowhere archive site", 1,
       "the web player is not at nowhere (make web writes it to build-web/site; name it with --player DIR)"},
      {"a build folder", [](const TempDir& d) { MakeArchive(d); MakePlayer(d); d.Write("player/CMakeCache.txt", "x"); },
       "--player player archive site", 1, "player is a build folder, not the web player's deploy folder"},
      {"a folder that is no player",
       [](const TempDir& d) {
         MakeArchive(d);
         d.Write("notes/x.txt", "x");
       },
       "--player notes archive site", 1, "notes is not the web player's folder: it holds no index.html"},
      {"a part of the site that is a link",
       [](const TempDir& d) {
         MakeArchive(d);
         MakePlayer(d);
         // The site exists beforehand with its courses part linked to a folder beside it. A write
         // through the link would land in elsewhere, which the loop then expects to be empty.
         fs::create_directories(d.Path() / "site");
         fs::create_directory(d.Path() / "elsewhere");
         fs::create_directory_symlink(d.Path() / "elsewhere", d.Path() / "site" / "courses");
       },
       "--player player archive site", 1, "courses: is a symbolic link; nothing is written through it"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    c.prepare(dir);
    const ToolRun run = RunTool(dir, "slate-index", c.args);
    EXPECT_EQ(run.status, c.status) << c.what;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err;
    EXPECT_EQ(LineCount(run.err), 1) << c.what << ": " << run.err;
    if (fs::exists(dir.Path() / "elsewhere")) {
      EXPECT_TRUE(fs::is_empty(dir.Path() / "elsewhere"));
    }
    EXPECT_FALSE(fs::exists(dir.Path() / "site" / "index.html")) << c.what;
  }
}

TEST(SlateIndexTest, ASiteInsideTheArchiveIsNoPartOfIt) {
  TempDir dir;
  MakeArchive(dir);
  MakePlayer(dir);
  // The first run leaves a player copy with courses/demo/QKEXP.DEF inside the archive folder. The
  // second run must still count five courses and make none, which shows that the site is not
  // searched.
  ASSERT_EQ(RunTool(dir, "slate-index", "--player player archive archive/site").status, 0);
  const ToolRun again = RunTool(dir, "slate-index", "--player player archive archive/site");
  EXPECT_EQ(again.out, "archive: 5 courses, 0 made and 5 as they were, into archive/site/index.html\n") << again.err;
}

}  // namespace
}  // namespace slate::testing
