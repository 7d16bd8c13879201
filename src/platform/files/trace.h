// The trace: one line an event, for course authors and end-to-end tests.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/output_file.h"

namespace slate::platform {

// Writes trace lines to a file, standard error, or memory (tests); disabled by default. A file
// is written whole, as every output is (output_file.h): it appears under its name when the
// trace is closed. Lines are gathered in a buffer; one that goes to a terminal or a pipe is
// passed on line by line, so that whoever watches sees each event as it happens.
class Trace {
 public:
  // A trace that writes nowhere until OpenFile or KeepInMemory.
  Trace();
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Sends the trace to `path`, "-" meaning standard error; a trace open before is closed first.
  // The outcome: a target that is refused or cannot be created leaves the trace disabled.
  WriteResult OpenFile(const std::string& path);
  // Keeps lines in memory (see Lines()); used by tests.
  void KeepInMemory();

  // Writes `word` followed by the fields, each after one blank; an empty field is written "-".
  // The first line that finds the trace unwritable (a full disk) throws ProgramExit with status
  // 64 and the reason; the lines after it go nowhere.
  void Line(std::string_view word, std::initializer_list<std::string_view> fields = {});
  // Passes on the lines gathered so far (before a message that must come after them).
  void Flush();
  // Ends the trace: the lines gathered written, the file put in place. A failure that a line
  // has already thrown is not given again.
  WriteResult Close();
  // Ends the trace without putting its file in place (it would replace an input of the run);
  // a stream keeps what it was given.
  void Abandon();

  // The lines kept in memory.
  const std::vector<std::string>& Lines() const { return lines_; }
  // Whether lines go anywhere.
  bool Enabled() const { return out_ != nullptr || in_memory_; }

 private:
  // Writes out the buffer; false (the reason kept) when it cannot be written.
  bool WriteBuffer();

  std::unique_ptr<OutputFile> out_;
  std::string buffer_;
  bool line_by_line_ = false;  // the trace goes to a terminal or a pipe
  bool failure_thrown_ = false;
  bool in_memory_ = false;
  std::vector<std::string> lines_;
};

}  // namespace slate::platform
