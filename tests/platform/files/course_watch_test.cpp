// The watch over a course's files: what an author's saving reports, and what it leaves out.
#include <gtest/gtest.h>
#include <poll.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/course_watch.h"
#include "support/rig.h"

namespace slate::platform {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Whether the watch's descriptor, when it has one, wakes a wait: readable now.
bool Wakes(const CourseWatch& watch) {
  if (watch.WakeDescriptor() < 0) return true;
  pollfd fd{watch.WakeDescriptor(), POLLIN, 0};
  return poll(&fd, 1, 0) == 1;
}

TEST(CourseWatchTest, TellsOfEachFileSavedMadeRenamedOrRemovedOnce) {
  testing::TempDir course;
  course.Write("QKEXP.DEF", "#END\n");
  course.Write("OLD.DEF", "#END\n");
  CourseWatch watch(course.Path());
  EXPECT_EQ(watch.TakeChanges(), Names{});
  course.Write("QKEXP.DEF", "#END\r\n");
  course.Write("QKEXP.DEF", "#END\r\n\r\n");
  course.Write("NEW.DEF", "#END\n");
  fs::rename(course.Path() / "OLD.DEF", course.Path() / "L1.DEF");
  EXPECT_TRUE(Wakes(watch));
  EXPECT_EQ(watch.TakeChanges(), (Names{"L1.DEF", "NEW.DEF", "OLD.DEF", "QKEXP.DEF"}));
  EXPECT_EQ(watch.TakeChanges(), Names{});
  fs::remove(course.Path() / "NEW.DEF");
  EXPECT_EQ(watch.TakeChanges(), Names{"NEW.DEF"});
}

TEST(CourseWatchTest, ASaveThroughATemporaryFileNamesOnlyTheLesson) {
  testing::TempDir course;
  course.Write("QKEXP.DEF", "#END\n");
  course.Write("L1.DEF", "#END\n");
  CourseWatch watch(course.Path());
  if (watch.WakeDescriptor() < 0) GTEST_SKIP() << "no inotify here";
  // As sed -i and many editors save: a new file, written, then renamed over the lesson; and a
  // probe file made and removed again.
  course.Write("sedX1b2c3", "#END\r\n");
  Names first = watch.TakeChanges();
  fs::rename(course.Path() / "sedX1b2c3", course.Path() / "L1.DEF");
  course.Write("4913", "");
  fs::remove(course.Path() / "4913");
  const Names rest = watch.TakeChanges();
  first.insert(first.end(), rest.begin(), rest.end());
  EXPECT_EQ(watch.Settled(first), Names{"L1.DEF"});
  // A file of the course taken away is a change; so is the next save's temporary file, once the
  // save before has settled.
  course.Write("sedY", "#END\n");
  fs::remove(course.Path() / "QKEXP.DEF");
  EXPECT_EQ(watch.Settled(watch.TakeChanges()), (Names{"QKEXP.DEF", "sedY"}));
}

TEST(CourseWatchTest, LeavesOutHiddenFilesBackupsAndSwapFiles) {
  testing::TempDir course;
  CourseWatch watch(course.Path());
  for (const char* name : {".QKEXP.DEF.swp", "L1.DEF~", "L1.DEF.swp", "#L1.DEF#", ".hidden", "x.tmp"}) course.Write(name, "x");
  EXPECT_EQ(watch.TakeChanges(), Names{});
}

TEST(CourseWatchTest, WatchesOnlyItsOwnFileForACourseFile) {
  testing::TempDir folder;
  folder.Write("course.slate", "PK");
  CourseWatch watch(folder.Path() / "course.slate");
  folder.Write("other.slate", "PK");
  EXPECT_EQ(watch.TakeChanges(), Names{});
  folder.Write("course.slate", "PK2");
  EXPECT_EQ(watch.TakeChanges(), Names{"course.slate"});
}

}  // namespace
}  // namespace slate::platform
