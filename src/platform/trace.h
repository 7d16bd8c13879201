// The trace: one line an event, for course authors and end-to-end tests.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace slate::platform {

// Writes trace lines to a file, standard error, or memory (tests); disabled by default.
class Trace {
 public:
  // A trace that writes nowhere until OpenFile or KeepInMemory.
  Trace() = default;
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // "-" means standard error. Returns false when the file cannot be created.
  bool OpenFile(const std::string& path);
  // Keeps lines in memory (see Lines()); used by tests.
  void KeepInMemory();

  // Writes `word` followed by the fields, each after one blank; an empty field is written "-".
  void Line(std::string_view word, std::initializer_list<std::string_view> fields = {});

  // The lines kept in memory.
  const std::vector<std::string>& Lines() const { return lines_; }
  // Whether lines go anywhere.
  bool Enabled() const { return file_ != nullptr || in_memory_; }

 private:
  std::FILE* file_ = nullptr;
  bool owns_file_ = false;
  bool in_memory_ = false;
  std::vector<std::string> lines_;
};

}  // namespace slate::platform
