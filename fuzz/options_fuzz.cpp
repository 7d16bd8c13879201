// Fuzz target: any bytes as the player's command line, its arguments cut at each NUL byte as
// the kernel gives them. A command line is taken or refused in one line, and what it takes of
// the window settings lies within each one's range.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shell/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate::shell;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> argv{"slate"};
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find('\0', at), text.size());
    argv.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  (void)RequestedLanguage(argv);
  std::string error;
  const auto options = ParseOptions(argv, &error);
  if (!options) {
    // The line quotes the argument it refuses as given; it breaks no line of its own.
    if (error.empty() || (text.find('\n') == std::string_view::npos && error.find('\n') != std::string::npos)) std::abort();
    return 0;
  }
  if (options->window.scale && (*options->window.scale < kMinScale || *options->window.scale > kMaxScale)) std::abort();
  return 0;
}
