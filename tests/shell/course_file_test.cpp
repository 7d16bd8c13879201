// A course file (a zip of a course folder) played wherever a folder is: the same run as the
// folder's, however the archive lays the course out, and every bad archive refused in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/exit.h"
#include "platform/files/script.h"
#include "platform/files/trace.h"
#include "platform/machine/headless.h"
#include "run_slate.h"
#include "shell/session.h"
#include "support/rig.h"
#include "support/zip_builder.h"

namespace slate::shell {
namespace {

namespace fs = std::filesystem;
using testing::BuildZip;
using testing::FolderEntries;
using testing::ProgramRun;
using testing::ReadText;
using testing::RunProgram;
using testing::TempDir;
using testing::TextEntry;
using testing::ZipEntry;

// The demo folder in the source tree supplies the course for most of these tests. DemoEntries
// turns it into zip entries, BuildZip packs them, and the program is run on the archive in a
// temporary folder, where its status, messages, trace and files are checked. Refused archives must
// leave nothing behind. The last test instead calls PlayCourses in this process on a headless
// platform, to see what a window would offer.
const fs::path kDemo = fs::path(SLATE_SOURCE_DIR) / "demo";

// The demo's course files (not its sources), each below `prefix`, names changed by `rename`.
std::vector<ZipEntry> DemoEntries(const std::string& prefix, std::string (*rename)(std::string) = nullptr) {
  std::vector<ZipEntry> entries;
  for (ZipEntry& e : FolderEntries(kDemo.string())) {
    // A slash in the name means a file in a subfolder, which is no part of the course. Dot files
    // are dropped too, because the program reports hidden names and that would change its error
    // output.
    if (e.name.find('/') != std::string::npos || e.name.front() == '.') continue;
    // Renaming comes before the prefix is added, so `rename` sees the bare file name and the
    // prefix stays as the caller wrote it.
    if (rename) e.name = rename(e.name);
    e.name = prefix + e.name;
    entries.push_back(std::move(e));
  }
  return entries;
}

std::string Upper(std::string s) {
  // Only the letters a to z change, whatever the locale: 'd' is 100, and 100 - 97 + 65 gives 68,
  // 'D'. Digits, dots and bytes outside ASCII pass through.
  std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
  return s;
}

std::vector<std::string> NamesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // A directory iterator gives no fixed order, so the names are sorted before a test compares them
  // with a list.
  std::sort(names.begin(), names.end());
  return names;
}

// A walk of the demo with its own script, the screen saved at the end.
ProgramRun PlayDemo(const TempDir& work, std::vector<std::string> course) {
  std::vector<std::string> args = {"--headless", "--script", "DEMO.script", "--trace",
                                   "trace.txt",  "--shot",   "end.png"};
  // The course words come last, so the caller can pass either a plain argument and a lesson, or
  // --dir with its value and a lesson.
  args.insert(args.end(), course.begin(), course.end());
  return RunProgram(work, args);
}

TEST(CourseFileTest, TheDemoAsACourseFilePlaysAsItsFolderDoesHoweverTheArchiveLaysItOut) {
  TempDir work;
  work.Write("DEMO.script", ReadText(kDemo / "DEMO.script"));
  fs::create_directory(work.Path() / "demo");
  // The folder is written from the same entries as the archives, not copied from the demo, so both
  // runs see exactly the same set of files.
  for (const ZipEntry& e : DemoEntries("")) work.Write("demo/" + e.name, e.bytes);
  const ProgramRun folder = PlayDemo(work, {"demo", "DEMO"});
  ASSERT_EQ(folder.status, 0) << folder.err;
  const std::string folder_png = ReadText(work.Path() / "end.png");
  ASSERT_FALSE(folder_png.empty());

  // The course lies one folder down, at the top, three folders down, and under upper-case names.
  // The file extension varies as well, "deep.ZIP" included.
  const std::pair<const char*, std::vector<ZipEntry>> archives[] = {
      {"demo.slate", DemoEntries("demo/")},
      {"flat.zip", DemoEntries("")},
      {"deep.ZIP", DemoEntries("shelf/hebrew/demo/")},
      {"upper.zip", DemoEntries("DEMO/", Upper)},
  };
  for (const auto& [name, entries] : archives) {
    work.Write(name, BuildZip(entries));
    for (const std::vector<std::string>& course :
         {std::vector<std::string>{name, "DEMO"}, std::vector<std::string>{"--dir", name, "DEMO"}}) {
      // Without this, a run that saved no picture would be compared with the one left by the run
      // before it, and pass.
      fs::remove(work.Path() / "end.png");
      const ProgramRun run = PlayDemo(work, course);
      EXPECT_EQ(run.status, folder.status) << name << ": " << run.err;
      // Equal error output also means that playing from an archive adds no message of its own.
      EXPECT_EQ(run.err, folder.err) << name;
      EXPECT_EQ(run.trace, folder.trace) << name;
      EXPECT_EQ(ReadText(work.Path() / "end.png"), folder_png) << name;
    }
  }
}

TEST(CourseFileTest, ListsTheLessonsOfACourseFile) {
  TempDir work;
  work.Write("demo.slate", BuildZip(DemoEntries("demo/")));
  const ProgramRun run = RunProgram(work, {"--list", "demo.slate"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The newline before and the blank after tie the match to the first column of a row; "DEMO.DEF"
  // in the file column does not match.
  EXPECT_NE(run.out.find("\nDEMO "), std::string::npos) << run.out;
}

TEST(CourseFileTest, ACourseFileIsReadOnlySoAMissingFontIsUsedEmpty) {
  TempDir work;
  std::vector<ZipEntry> entries = DemoEntries("");
  // The font is taken out of the archive, so the program would have to create it, which it cannot
  // do inside a zip.
  std::erase_if(entries, [](const ZipEntry& e) { return e.name == "5x5.fon"; });
  const std::vector<std::uint8_t> zip = BuildZip(entries);
  work.Write("demo.zip", zip);
  const ProgramRun run = RunProgram(work, {"--headless", "--dir", "demo.zip", "--trace", "trace.txt"});
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find("5x5.fon not found and not created (demo.zip is a course file, which is read only)"),
            std::string::npos)
      << run.err;
  // Compared byte for byte: the run must not have written the missing font, or anything else, into
  // the archive.
  EXPECT_EQ(ReadText(work.Path() / "demo.zip"), std::string(zip.begin(), zip.end()));
}

TEST(CourseFileTest, SaysWhatTheCourseFolderOfACourseFileLeftOut) {
  TempDir work;
  // The course sits in demo/, and only what is left out of that folder is reported. The .DS_Store
  // is inside it and counts; the __MACOSX entry is outside it and does not, hence "1 name" below.
  std::vector<ZipEntry> entries = DemoEntries("demo/");
  entries.push_back(TextEntry("demo/.DS_Store", "junk"));
  entries.push_back(TextEntry("__MACOSX/demo/._QKEXP.DEF", "fork"));
  work.Write("demo.zip", BuildZip(entries));
  const ProgramRun run = RunProgram(work, {"--headless", "demo.zip"});
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find("slate: demo.zip: left out 1 name (hidden, or no file): demo/.DS_Store\n"), std::string::npos)
      << run.err;
}

TEST(CourseFileTest, RefusesEveryBadCourseFileWithOneLineAndWritesNothing) {
  ZipEntry encrypted = TextEntry("QKEXP.DEF", "x");
  // Bit 0 of a zip entry's flags marks it as encrypted. The data itself is plain, so the flag
  // alone must be enough for the refusal.
  encrypted.flags = 1;
  const std::vector<std::uint8_t> demo = BuildZip(DemoEntries(""));
  // Each archive is paired with words its message must contain. The first loses its last 100
  // bytes, and with them the end record a zip reader starts from. The big entry is 4 << 20, that
  // is 4,194,304, zero bytes. The last is a sound zip whose only fault is that it holds no course.
  const std::pair<std::vector<std::uint8_t>, const char*> cases[] = {
      {std::vector<std::uint8_t>(demo.begin(), demo.end() - 100), "cut short"},
      {std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'}, "is not a zip archive"},
      {BuildZip({TextEntry("QKEXP.DEF", "x"), TextEntry("../../outside.txt", "x")}), "climbs out"},
      {BuildZip({TextEntry("QKEXP.DEF", "x"), TextEntry("/etc/outside.txt", "x")}), "absolute"},
      {BuildZip({encrypted}), "encrypted"},
      {BuildZip({TextEntry("QKEXP.DEF", "x"), TextEntry("BIG.SCR", std::string(4 << 20, '\0'))}), "zip bomb"},
      {BuildZip({TextEntry("A/QKEXP.DEF", "x"), TextEntry("B/QKEXP.DEF", "x")}), "several courses"},
      {BuildZip({TextEntry("notes/A.TXT", "x")}), "bad.zip is not a course file (it holds no QKEXP.DEF)"},
  };
  for (const auto& [bytes, says] : cases) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--shot", "end.png", "bad.zip", "L"},
          std::vector<std::string>{"--headless", "--dir", "bad.zip"}}) {
      // A new folder for each run, so the listing below shows what this run alone left there.
      TempDir work;
      work.Write("bad.zip", bytes);
      const ProgramRun run = RunProgram(work, args);
      EXPECT_EQ(run.status, 2) << says;
      // One newline in the whole error output means one line: the reason, with nothing before or
      // after it.
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
      // Besides the archive only the two captured outputs may be there. An end.png would mean the
      // run got as far as saving its picture.
      EXPECT_EQ(NamesIn(work.Path()), (std::vector<std::string>{"bad.zip", "err.txt", "out.txt"})) << says;
    }
  }
}

TEST(CourseFileTest, NoOutputOfTheRunReplacesTheCourseFileItPlays) {
  TempDir work;
  const std::vector<std::uint8_t> zip = BuildZip(DemoEntries(""));
  work.Write("demo.zip", zip);
  // The same name is given as the picture to write and as the course to play. The run must stop
  // before it opens the output, because opening it for writing could already empty the archive.
  const ProgramRun run = RunProgram(work, {"--headless", "--shot", "demo.zip", "demo.zip"});
  EXPECT_EQ(run.status, 64);
  EXPECT_NE(run.err.find("an output never replaces an input"), std::string::npos) << run.err;
  EXPECT_EQ(ReadText(work.Path() / "demo.zip"), std::string(zip.begin(), zip.end()));
}

TEST(CourseFileTest, SaysWhyACourseFileIsRefusedInTheRunsLanguage) {
  TempDir work;
  work.Write("bad.zip", "not a zip");
  // The language is chosen on the command line, so it has to take effect before the course file is
  // opened and refused.
  const ProgramRun run = RunProgram(work, {"--headless", "--lang", "he", "bad.zip"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("bad.zip: אינו ארכיון zip, או שהוא קטוע"), std::string::npos) << run.err;
}

TEST(CourseFileTest, AWindowOpenedOnABrokenCourseFileOffersWhatAFolderWithoutACourseOffers) {
  TempDir work;
  // These four bytes are the signature that starts a zip entry, so the file looks like an archive
  // at first and fails only when it is read further.
  work.Write("broken.slate", "PK\x03\x04 and nothing more");
  std::string error;
  auto script = platform::ParseScript("key ESC\n", &error);
  ASSERT_TRUE(script) << error;
  platform::Trace trace;
  trace.KeepInMemory();
  platform::HeadlessPlatform plat(std::move(*script), trace, {});
  // -1 is not a status the program ends with here, so a run that never sets one cannot pass for a
  // normal end.
  int status = -1;
  // The run may end by returning a status or by throwing ProgramExit, which carries one. Both ways
  // are brought together in `status`.
  try {
    status = PlayCourses(plat, trace, CourseRequest{work.Path() / "broken.slate", {}, false, true});
  } catch (const platform::ProgramExit& e) {
    status = e.status;
  }
  // The chooser, left with Esc: the run ends as a window's does, and no lesson ran.
  EXPECT_EQ(status, 0);
  for (const std::string& line : trace.Lines()) EXPECT_NE(line.rfind("lesson ", 0), 0u) << line;
}

}  // namespace
}  // namespace slate::shell
