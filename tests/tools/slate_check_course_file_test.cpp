// The lesson checker over a course file (a zip of a course folder, COURSE.slate or COURSE.zip):
// the same findings as over the folder, and a damaged file refused in one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check_run.h"
#include "support/rig.h"
#include "support/zip_builder.h"

namespace slate::testing {
namespace {

// A course of one lesson whose shared file names a picture the course lacks.
void WriteCourse(const TempDir& outer) {
  outer.Write("course/QKEXP.DEF", "#FRA=1,0,0,319,199\n#WIN=0,CLOSE,1\n(#PIC=0,0,BACK.SCR\n#END\n");
  outer.Write("course/L1.DEF", "#PAT=INTRO,NOTE\n#WIN=0,NOTE,1\n#END\n");
  for (const char* name : {"QKOPEN.SCR", "QKCREDIT.SCR", "QKMAIN.SCR", "QKSHAPE.LIB"}) outer.Write(std::string("course/") + name, "");
  outer.Write("course/5x5.fon", BlockFont());
}

// The findings with the course's name at their start put as `name` puts it.
std::vector<std::string> Renamed(std::vector<std::string> findings, const std::string& from, const std::string& to) {
  for (std::string& f : findings) {
    if (f.rfind(from, 0) == 0) f = to + f.substr(from.size());
  }
  return findings;
}

TEST(SlateCheckCourseFileTest, ChecksACourseFileAsItChecksTheFolder) {
  TempDir outer;
  WriteCourse(outer);
  const CheckRun folder = Check(outer, "course L1");
  ASSERT_EQ(folder.status, 1) << folder.summary;
  ASSERT_FALSE(folder.findings.empty());
  for (const char* file : {"course.slate", "COURSE.ZIP"}) {
    SCOPED_TRACE(file);
    // With a top folder and without one: the reader finds the course either way.
    for (const std::string prefix : {"course/", ""}) {
      outer.Write(file, BuildZip(FolderEntries((outer.Path() / "course").string(), prefix)));
      const CheckRun packed = Check(outer, std::string(file) + " L1");
      EXPECT_EQ(packed.status, folder.status) << packed.summary;
      EXPECT_EQ(packed.findings, Renamed(folder.findings, "course/", std::string(file) + "/")) << Joined(packed.findings);
      EXPECT_EQ(packed.summary, folder.summary);
    }
  }
}

TEST(SlateCheckCourseFileTest, RefusesADamagedCourseFileInOneLine) {
  TempDir outer;
  WriteCourse(outer);
  std::vector<std::uint8_t> zip = BuildZip(FolderEntries((outer.Path() / "course").string()));
  zip.resize(zip.size() / 2);
  outer.Write("cut.slate", zip);
  const CheckRun run = Check(outer, "cut.slate L1");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.findings.empty()) << Joined(run.findings);
  EXPECT_EQ(LinesOf(run.summary).size(), 1u) << run.summary;
  EXPECT_NE(run.summary.find("cut.slate"), std::string::npos) << run.summary;
}

}  // namespace
}  // namespace slate::testing
