// Fuzz target: any bytes as a resume point, the text a learning platform gives back to the
// player (--resume FILE). A point that is read writes back as text that reads as the same point.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "record/resume_point.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate::record;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ResumePointRead read = ReadResumePoint(text);
  if (!read.point) {
    if (read.problem.empty()) std::abort();
    (void)PassTheOpening(text.substr(0, 16));
    return 0;
  }
  const std::string line = FormatResumePoint(*read.point);
  const ResumePointRead again = ReadResumePoint(line);
  if (!again.point || FormatResumePoint(*again.point) != line) std::abort();
  return 0;
}
