// The trace writer.
#include "platform/trace.h"

namespace slate::platform {

Trace::~Trace() {
  if (owns_file_ && file_ != nullptr) std::fclose(file_);
}

bool Trace::OpenFile(const std::string& path) {
  if (owns_file_ && file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  owns_file_ = false;
  if (path == "-") {
    file_ = stderr;
    return true;
  }
  file_ = std::fopen(path.c_str(), "wb");
  owns_file_ = file_ != nullptr;
  return file_ != nullptr;
}

void Trace::KeepInMemory() { in_memory_ = true; }

// Each line is flushed as it is written, so that a run that dies still leaves its trace.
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
  if (file_ != nullptr) {
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
  }
}

}  // namespace slate::platform
