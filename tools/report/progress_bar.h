// A progress bar on a terminal for a tool that reads many files: one line, drawn over itself,
// that goes away when the work is done; nothing at all where no terminal watches.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

namespace slate::tools::report {

class ProgressBar {
 public:
  // A bar over `total` steps on `to`, shown only when `to` is a terminal and there is more than
  // one step.
  ProgressBar(std::FILE* to, std::size_t total);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // One more step done.
  void Step();
  // Says one line on the bar's stream, with the bar out of its way.
  void Say(std::string_view line);

 private:
  void Draw();
  void Clear();

  std::FILE* to_;
  std::size_t total_;
  std::size_t done_ = 0;
  bool shown_;
};

}  // namespace slate::tools::report
