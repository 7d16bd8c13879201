// The trace writer.
#include "platform/trace.h"

namespace slate::platform {

Trace::~Trace() {
  if (owns_file_ && file_ != nullptr) std::fclose(file_);
}

bool Trace::OpenFile(const std::string& path) {
  if (path == "-") {
    file_ = stderr;
    owns_file_ = false;
    return true;
  }
  file_ = std::fopen(path.c_str(), "wb");
  owns_file_ = file_ != nullptr;
  return file_ != nullptr;
}

void Trace::KeepInMemory() { in_memory_ = true; }

void Trace::Line(std::string_view word, std::initializer_list<std::string_view> fields) {
  if (!Enabled()) return;
  std::string text(word);
  for (std::string_view f : fields) {
    text += ' ';
    if (f.empty()) {
      text += '-';
    } else {
      text += f;
    }
  }
  if (in_memory_) lines_.push_back(text);
  if (file_ != nullptr) {
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
  }
}

}  // namespace slate::platform
