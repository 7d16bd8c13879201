// Fuzz target: arbitrary bytes as a course file; whatever it reads must keep to its limits
// and name only files inside the course.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/files/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate::platform;
  const ArchiveRead read = ReadArchive(std::span<const std::uint8_t>(data, size));
  if (!read.archive) return 0;
  std::uint64_t unpacked = 0;
  for (const ArchiveFile& f : read.archive->files) {
    unpacked += f.bytes.size();
    if (f.name.empty() || f.name.front() == '/' || f.name.find("..") == 0) __builtin_trap();
  }
  if (read.archive->files.size() > kMaxArchiveFiles || unpacked > kMaxUnpackedBytes) __builtin_trap();
  return 0;
}
