// Reading a whole input file that came from a stranger: only a regular file is read, and a
// file larger than the reader will take is refused before it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace slate::platform {

// The bytes of an input file, or one line naming the file and why it cannot be read.
struct InputResult {
  std::vector<std::uint8_t> bytes;
  std::string reason;            // empty when the file was read
  std::uintmax_t too_large = 0;  // the size of a file larger than the reader takes, else 0

  bool ok() const { return reason.empty(); }
};

// Reads the whole of `path` when it is a regular file of at most `max_bytes` bytes.
InputResult ReadInputFile(const std::filesystem::path& path, std::size_t max_bytes);

}  // namespace slate::platform
