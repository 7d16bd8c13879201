// The trace writer.
#include "platform/files/trace.h"

#include <sys/stat.h>
#include <unistd.h>

#include "lang/words.h"
#include "platform/files/exit.h"

namespace slate::platform {

using lang::Tr;

namespace {

// Lines are passed on in pieces of about this size when nobody watches them as they come.
constexpr std::size_t kBufferBytes = std::size_t{64} << 10;

// Whether the descriptor is a terminal or a pipe, whose reader waits for each line.
bool IsWatched(int fd) {
  if (fd < 0) return false;
  if (::isatty(fd) == 1) return true;
  struct stat st {};
  return ::fstat(fd, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

}  // namespace

Trace::Trace() = default;

// A trace dropped without Close (the program is ending abnormally) leaves no half file.
Trace::~Trace() = default;

WriteResult Trace::OpenFile(const std::string& path) {
  if (out_) Close();
  auto out = std::make_unique<OutputFile>(path, DashTarget::kStandardError);
  if (!out->Status().ok()) return out->Status();
  line_by_line_ = out->IsStream() && IsWatched(out->Descriptor());
  failure_thrown_ = false;
  out_ = std::move(out);
  return {};
}

void Trace::KeepInMemory() { in_memory_ = true; }

void Trace::Line(std::string_view word, std::initializer_list<std::string_view> fields) {
  if (!Enabled()) return;
  std::string text(word);
  for (std::string_view f : fields) {
    text += ' ';
    if (f.empty()) {
      text += '-';
      continue;
    }
    // A line break inside a name would split one event over two lines.
    for (char c : f) text += (c == '\n' || c == '\r') ? ' ' : c;
  }
  if (in_memory_) lines_.push_back(text);
  if (!out_ || failure_thrown_) return;
  buffer_ += text;
  buffer_ += '\n';
  if (!line_by_line_ && buffer_.size() < kBufferBytes) return;
  if (WriteBuffer()) return;
  failure_thrown_ = true;
  throw ProgramExit{ExitStatus::kOutputFailed, Tr("cannot write the trace %s", out_->Status().reason)};
}

void Trace::Flush() {
  if (out_ && !failure_thrown_) WriteBuffer();
}

bool Trace::WriteBuffer() {
  const bool written = out_->Write(buffer_);
  buffer_.clear();
  return written;
}

WriteResult Trace::Close() {
  if (!out_) return {};
  const bool reported = failure_thrown_;
  if (!reported && !buffer_.empty()) WriteBuffer();
  buffer_.clear();
  WriteResult result = out_->Commit();
  out_.reset();
  failure_thrown_ = false;
  if (reported) return {};
  if (!result.ok()) result.reason = Tr("cannot write the trace %s", result.reason);
  return result;
}

void Trace::Abandon() {
  out_.reset();
  buffer_.clear();
  failure_thrown_ = false;
}

}  // namespace slate::platform
