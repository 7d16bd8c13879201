// Fuzz target: any bytes as the desktop's user-dirs.dirs file. A pictures folder it names is
// absolute and is not the home folder itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/files/user_dirs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto pictures = slate::platform::ParsePicturesDir(text, "/home/learner");
  if (pictures && (!pictures->is_absolute() || *pictures == "/home/learner")) std::abort();
  return 0;
}
