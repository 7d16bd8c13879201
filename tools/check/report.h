// The checker's findings: what each says and where, and which of them the report keeps.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace slate::check {

enum class Severity { kError, kWarning };

struct Finding {
  std::string file;
  int line = 0;  // 0: the file as a whole
  Severity severity = Severity::kWarning;
  std::string message;
  int column = 0;  // the place in the line the finding is about, from 1; 0 for the whole line

  // What findings are ordered and told apart by.
  auto Key() const { return std::tie(file, line, column, severity, message); }
  bool operator<(const Finding& o) const { return Key() < o.Key(); }
};

// Collects findings. A warning about a file that several lessons load is kept only when it
// holds for every one of them (a shared window may rightly need a lesson's window); errors
// and findings about the file's text itself are always kept.
class Report {
 public:
  // A finding that holds whichever lesson is checked.
  void Always(Finding f) { Add(std::move(f), kAlways); }
  // A finding that holds while lesson number `lesson` is checked.
  void InLesson(int lesson, Finding f) { Add(std::move(f), lesson); }
  // Notes that the file is loaded while lesson `lesson` is checked.
  void FileLoaded(const std::string& file, int lesson) { loaded_[file].insert(lesson); }
  // Registers the file so that findings come out in the order the player reads files.
  void NoteFile(const std::string& file);
  // Counts the file as read.
  void FileRead(const std::string& file) { read_.insert(file); }
  // How many files were read.
  std::size_t FileCount() const { return read_.size(); }
  // The findings kept, file by file in reading order, then by line.
  std::vector<Finding> Final() const;

 private:
  static constexpr int kAlways = -1;

  void Add(Finding f, int lesson);
  bool Covers(const std::set<int>& lessons, const std::string& file) const;
  int Order(const std::string& file) const;

  std::map<Finding, std::set<int>> seen_;
  std::map<std::string, std::set<int>> loaded_;
  std::map<std::string, int> order_;
  std::set<std::string> read_;
};

// The finding as one line: "FILE:LINE: error: ..." or, with a column, "FILE:LINE:COLUMN: ...".
std::string FormatFinding(const Finding& f);

}  // namespace slate::check
