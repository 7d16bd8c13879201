// The watch over a course's files for an author (--watch): which files were saved, written,
// made, renamed or removed since it last looked, told by inotify where the system has it (its
// descriptor wakes a wait), else found by comparing the files' times and sizes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace slate::platform {

// Thrown while the player waits for the learner, when a file of the watched course changed: the
// shell loads the course again and reruns the lesson. `names` are the changed files' names.
struct CourseChanged {
  std::vector<std::string> names;
};

// How often the watch without inotify looks at the files.
inline constexpr int kWatchPollMs = 500;

class CourseWatch {
 public:
  // Watches the files of the course folder `root`, or the course file `root` itself (in the
  // folder that holds it).
  explicit CourseWatch(const std::filesystem::path& root);
  ~CourseWatch();
  CourseWatch(const CourseWatch&) = delete;
  CourseWatch& operator=(const CourseWatch&) = delete;

  // The descriptor that becomes readable when a change comes; -1 when the watch compares the
  // files instead (then it is to be looked at every kWatchPollMs).
  int WakeDescriptor() const { return inotify_fd_; }
  // The files changed since the last call, each once, in byte order; empty when none did. Files
  // no author saves (hidden ones, an editor's backups and swap files) are left out.
  std::vector<std::string> TakeChanges();
  // `names`, the changes of one whole save, less the files that the save made and took away
  // again (an editor's or sed's temporary file renamed over the lesson): those are no change of
  // the course. Begins the next save afresh.
  std::vector<std::string> Settled(std::vector<std::string> names);

 private:
  // What the comparison looks at: each file's change time and size.
  using Stamps = std::map<std::string, std::pair<std::int64_t, std::uintmax_t>>;
  Stamps Look() const;

  std::filesystem::path folder_;
  std::string only_;  // a course file's name: the one file watched in its folder; else empty
  std::set<std::string> made_;      // files made during the save under way
  std::set<std::string> fleeting_;  // files made and then taken away during it
  int inotify_fd_ = -1;
  Stamps stamps_;  // the files as last seen, when there is no inotify
};

}  // namespace slate::platform
