// Zip archives made byte by byte for tests: good ones, and every kind of bad one a stranger
// may send (a lying size, an encrypted flag, a method no reader has, a name that climbs out).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace slate::testing {

// One entry as it will be written; the fields left unset are those of an honest archive.
struct ZipEntry {
  std::string name;
  std::vector<std::uint8_t> bytes;
  bool deflate = true;
  std::uint16_t flags = 0;                   // 1: encrypted
  std::optional<std::uint16_t> method;       // written in place of the real one
  std::optional<std::uint32_t> stated_size;  // the unpacked size the headers claim
  std::optional<std::uint32_t> stated_crc;   // the CRC the headers claim
  std::optional<std::uint32_t> unix_mode;    // e.g. 0120777 for a symbolic link
};

// The archive of the entries, in their order.
std::vector<std::uint8_t> BuildZip(const std::vector<ZipEntry>& entries);

// An entry of bytes, and one of text.
ZipEntry BytesEntry(std::string name, std::vector<std::uint8_t> bytes);
ZipEntry TextEntry(std::string name, std::string_view text);

// The files of a folder (recursively), each an entry below `prefix`, in byte order.
std::vector<ZipEntry> FolderEntries(const std::string& folder, const std::string& prefix = "");

}  // namespace slate::testing
