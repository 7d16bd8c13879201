// Fuzz target: any bytes as the settings file. Every line is taken or warned about in one line,
// and what it sets lies within each setting's range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate::shell;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ConfigFile file = ParseConfig(text, "slate.conf");
  if (file.settings.scale && (*file.settings.scale < kMinScale || *file.settings.scale > kMaxScale)) std::abort();
  for (const std::string& warning : file.warnings) {
    if (warning.find('\n') != std::string::npos) std::abort();
  }
  (void)ParseScale(text);
  return 0;
}
