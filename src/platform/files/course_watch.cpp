// The course watch: inotify on the course's folder, or a comparison of its files' stamps.
#include "platform/files/course_watch.h"

#include <unistd.h>

// The browser build has no files to watch: it compares stamps, which its player never asks for.
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define SLATE_HAS_INOTIFY 1
#include <sys/inotify.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <set>
#include <system_error>

namespace slate::platform {

namespace fs = std::filesystem;

namespace {

#ifdef SLATE_HAS_INOTIFY
// What an author's saving does to a folder: a file written and closed, made, renamed into or
// out of it, or removed (an editor that saves by a rename does the third).
constexpr std::uint32_t kWatchedEvents =
    IN_CLOSE_WRITE | IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_ATTRIB;
#endif

// True for names that are no course file an author saves: hidden files, backups, swap files.
bool Ignored(const std::string& name) {
  if (name.empty() || name.front() == '.' || name.back() == '~' || name.front() == '#') return true;
  for (const char* end : {".swp", ".swx", ".tmp"}) {
    const std::string_view e(end);
    if (name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) return true;
  }
  return false;
}

}  // namespace

CourseWatch::CourseWatch(const fs::path& root) {
  std::error_code ec;
  if (fs::is_directory(root, ec)) {
    folder_ = root;
  } else {
    folder_ = root.has_parent_path() ? root.parent_path() : fs::path(".");
    only_ = root.filename().string();
  }
#ifdef SLATE_HAS_INOTIFY
  inotify_fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotify_fd_ >= 0 && inotify_add_watch(inotify_fd_, folder_.c_str(), kWatchedEvents) < 0) {
    close(inotify_fd_);
    inotify_fd_ = -1;
  }
#endif
  if (inotify_fd_ < 0) stamps_ = Look();
}

CourseWatch::~CourseWatch() {
  if (inotify_fd_ >= 0) close(inotify_fd_);
}

CourseWatch::Stamps CourseWatch::Look() const {
  Stamps stamps;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (Ignored(name) || (!only_.empty() && name != only_)) continue;
    std::error_code entry_ec;
    const auto time = fs::last_write_time(it->path(), entry_ec);
    const std::uintmax_t size = fs::is_regular_file(it->path(), entry_ec) ? fs::file_size(it->path(), entry_ec) : 0;
    stamps[name] = {static_cast<std::int64_t>(time.time_since_epoch().count()), size};
  }
  return stamps;
}

std::vector<std::string> CourseWatch::TakeChanges() {
  std::set<std::string> changed;
#ifdef SLATE_HAS_INOTIFY
  if (inotify_fd_ >= 0) {
    alignas(inotify_event) std::array<char, 8192> buffer{};
    for (;;) {
      const ssize_t got = read(inotify_fd_, buffer.data(), buffer.size());
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
        const std::string name = event->len > 0 ? std::string(event->name) : std::string();
        if (!Ignored(name) && (only_.empty() || name == only_)) {
          changed.insert(name);
          if (event->mask & IN_CREATE) made_.insert(name);
          if ((event->mask & (IN_MOVED_FROM | IN_DELETE)) && made_.erase(name) > 0) fleeting_.insert(name);
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return {changed.begin(), changed.end()};
  }
#endif
  {
    Stamps now = Look();
    for (const auto& [name, stamp] : now) {
      const auto was = stamps_.find(name);
      if (was == stamps_.end() || was->second != stamp) changed.insert(name);
    }
    for (const auto& [name, stamp] : stamps_) {
      if (!now.contains(name)) changed.insert(name);
    }
    stamps_ = std::move(now);
  }
  return {changed.begin(), changed.end()};
}

std::vector<std::string> CourseWatch::Settled(std::vector<std::string> names) {
  std::erase_if(names, [&](const std::string& name) { return fleeting_.contains(name); });
  made_.clear();
  fleeting_.clear();
  return names;
}

}  // namespace slate::platform
