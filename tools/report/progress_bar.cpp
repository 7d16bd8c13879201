// The terminal's progress bar.
#include "report/progress_bar.h"

#include <unistd.h>

#include <string>

namespace slate::tools::report {

namespace {

constexpr std::size_t kBarWidth = 30;

}  // namespace

ProgressBar::ProgressBar(std::FILE* to, std::size_t total)
    : to_(to), total_(total), shown_(total > 1 && ::isatty(::fileno(to)) == 1) {
  Draw();
}

ProgressBar::~ProgressBar() { Clear(); }

void ProgressBar::Step() {
  ++done_;
  Draw();
}

void ProgressBar::Say(std::string_view line) {
  Clear();
  std::fprintf(to_, "%.*s\n", static_cast<int>(line.size()), line.data());
  Draw();
}

void ProgressBar::Draw() {
  if (!shown_) return;
  const std::size_t filled = total_ == 0 ? kBarWidth : done_ * kBarWidth / total_;
  std::string bar(filled, '#');
  bar.append(kBarWidth - filled, '.');
  std::fprintf(to_, "\r[%s] %zu/%zu", bar.c_str(), done_, total_);
  std::fflush(to_);
}

void ProgressBar::Clear() {
  if (!shown_) return;
  // Back to the line's start, and the line wiped (ECMA-48 "erase in line").
  std::fputs("\r\x1b[K", to_);
  std::fflush(to_);
}

}  // namespace slate::tools::report
