// Writing an output file so that a reader never sees half of it: the bytes go to a temporary
// file beside the target, which is renamed over the target only once it is wholly written,
// flushed to the disk and closed. A stream (a FIFO, a character device such as a terminal) is
// written straight through and never removed or replaced; any other target that is not a
// regular file (a directory, a block device, a socket, a symbolic link) is refused and left as
// it is. An output that is a stream by nature (StreamFile) is appended to and written through
// as the run goes instead.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace slate::platform {

// Why a write did not happen, in the kinds a program answers differently: a refused target
// is the caller's mistake (a bad command line), an I/O failure is the machine's.
enum class WriteFailure { kNone, kRefusedTarget, kIoError };

// The outcome of writing one output file.
struct WriteResult {
  WriteFailure failure = WriteFailure::kNone;
  std::string reason;  // one line naming the target and what went wrong; empty on success

  bool ok() const { return failure == WriteFailure::kNone; }
};

// Whether "-" as a target means the standard output (for tools that offer it), the standard
// error (the player's trace) or a file of that name.
enum class DashTarget { kFileNamedDash, kStandardOutput, kStandardError };

// Tells whether `target` may be written: it is absent or a regular file that is not a
// symbolic link, and its directory exists, or it is a stream. Writes nothing.
WriteResult CheckOutputTarget(const std::filesystem::path& target, DashTarget dash = DashTarget::kFileNamedDash);

// Whether `target` is a stream that is written straight through: "-" where it means a standard
// stream, an existing FIFO or character device.
bool IsStreamTarget(const std::filesystem::path& target, DashTarget dash = DashTarget::kFileNamedDash);

// Writes `bytes` as the whole new content of `target` (temporary file, flush, close, rename).
// On failure the target is as it was and no temporary file is left.
WriteResult WriteOutputFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                            DashTarget dash = DashTarget::kFileNamedDash);

// The same for text.
WriteResult WriteOutputFile(const std::filesystem::path& target, std::string_view text,
                            DashTarget dash = DashTarget::kFileNamedDash);

// An output file written piece by piece, for writers that stream (a trace, a recording).
// Nothing is visible under the target's name until Commit succeeds; an output that is
// destroyed without a successful Commit removes its temporary file and leaves the target
// untouched. A stream target gets every write as it is made.
class OutputFile {
 public:
  // Checks the target and creates the temporary file beside it; see Status() for the outcome.
  explicit OutputFile(std::filesystem::path target, DashTarget dash = DashTarget::kFileNamedDash);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Whether the file could be opened (and every write so far succeeded).
  const WriteResult& Status() const { return status_; }
  // Whether the output is a stream ("-", a FIFO, a terminal) rather than a file of its own.
  bool IsStream() const { return stream_; }
  // The descriptor written to (for a stream: to ask what it is); -1 once finished or failed.
  int Descriptor() const { return fd_; }
  // Appends bytes; false (and a reason in Status()) when the output is already failed or the
  // write fails. Later writes after a failure do nothing.
  bool Write(std::span<const std::uint8_t> bytes);
  // The same for text.
  bool Write(std::string_view text);
  // Flushes to the disk and closes the temporary file without putting it in place, so that a
  // program writing several outputs can finish them all before any of them replaces its target.
  WriteResult Finish();
  // Finishes the file when that is not done yet and renames it over the target; the result of
  // the whole file. Calling it again returns the same result.
  WriteResult Commit();

 private:
  // Records the first failure; later ones do not replace it.
  void Fail(WriteFailure failure, const std::string& what);
  // Closes and removes the temporary file, when there is one.
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
  bool stream_ = false;    // written straight through: "-", a FIFO or a character device
  bool owns_fd_ = false;   // the descriptor was opened here (not a standard stream's)
  bool finished_ = false;
  bool committed_ = false;
  WriteResult status_;
};

// An output that is a stream by nature (the player's text stream): appended to and written
// through line by line as the run goes, so that its reader (a screen reader, a braille display,
// a test) sees each line when it happens. A file is appended to, never replaced; a pipe or a
// terminal is written straight through; "-" is the standard output.
class StreamFile {
 public:
  // Opens `target` for appending (created when absent), or takes the standard output for "-".
  // Refused and left as it is: a symbolic link, a directory, a socket, a block device; a pipe or
  // a character device (a terminal, /dev/null) is taken as it is. Status() gives the outcome.
  explicit StreamFile(std::filesystem::path target);
  ~StreamFile();
  StreamFile(const StreamFile&) = delete;
  StreamFile& operator=(const StreamFile&) = delete;

  // Whether the stream could be opened and every write so far went through.
  const WriteResult& Status() const { return status_; }
  // Writes the bytes whole: they are in the file or the pipe when it returns. False, with the
  // reason in Status(), when they cannot be; after a failure nothing more is written.
  bool Write(std::string_view bytes);

 private:
  std::filesystem::path target_;
  int fd_ = -1;
  bool standard_output_ = false;
  WriteResult status_;
};

}  // namespace slate::platform
