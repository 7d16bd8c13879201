// Writing a course file: the files of a course folder as a zip archive in memory (minizip's
// writer), for a safe writer to put on the disk whole.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace slate::pack {

// One file for the archive: its name in it ('/' between folders), its bytes and its time.
struct PackedFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::tm time{};  // local time, as zip archives keep it (years 1980 to 2107)
};

// The archive of the files, deflated, in their order; empty when minizip fails.
std::vector<std::uint8_t> WriteZip(const std::vector<PackedFile>& files);

}  // namespace slate::pack
