// Fuzz target: any bytes as the remembered-state file the player reads back at start. What it
// takes is within each setting's range and the list's length, every course it remembers is an
// absolute path, and what it takes writes back as a file that reads as the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/config.h"
#include "shell/remembered.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate::shell;
  const Remembered r = ParseRemembered(std::string_view(reinterpret_cast<const char*>(data), size));
  if (r.window.scale && (*r.window.scale < kMinScale || *r.window.scale > kMaxScale)) std::abort();
  if (r.recent.size() > kMaxRecentCourses) std::abort();
  for (const auto& course : r.recent)
    if (!course.is_absolute()) std::abort();
  const Remembered again = ParseRemembered(FormatRemembered(r));
  if (FormatRemembered(again) != FormatRemembered(r)) std::abort();
  return 0;
}
