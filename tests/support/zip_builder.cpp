// Zip archives for tests, written as the format lays them out: local headers and data, the
// central directory, its end record.
#include "support/zip_builder.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace slate::testing {

namespace {

// Builds an archive in memory, each number stored low byte first. BuildZip goes through the
// entries once and fills two buffers: one takes local headers and data, the other the central
// headers, which are appended after the last entry and closed by the end record. Stated values in
// a ZipEntry alter header fields, not the packed data.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

// Raw deflate, as zip entries hold it.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& in) {
  z_stream z{};
  // Negative window bits ask zlib for a bare deflate stream, without its own header and checksum.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  // With room for the worst case, the single deflate call below can finish the stream; total_out
  // then trims the spare bytes.
  std::vector<std::uint8_t> out(deflateBound(&z, in.size()));
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace

std::vector<std::uint8_t> BuildZip(const std::vector<ZipEntry>& entries) {
  std::vector<std::uint8_t> out, central;
  for (const ZipEntry& e : entries) {
    const std::vector<std::uint8_t> data = e.deflate ? Deflate(e.bytes) : e.bytes;
    // The CRC covers the unpacked bytes, whether or not the entry is deflated.
    const auto crc = static_cast<std::uint32_t>(crc32(0, e.bytes.data(), static_cast<uInt>(e.bytes.size())));
    const std::uint16_t method = e.method.value_or(e.deflate ? 8 : 0);
    const std::uint32_t stated_crc = e.stated_crc.value_or(crc);
    const std::uint32_t size = e.stated_size.value_or(static_cast<std::uint32_t>(e.bytes.size()));
    // Taken before the local header is appended, because the central header must point at that
    // header's first byte.
    const auto offset = static_cast<std::uint32_t>(out.size());
    auto header = [&](std::vector<std::uint8_t>& to, bool is_central) {
      Put32(to, is_central ? 0x02014b50 : 0x04034b50);
      // A high byte of 3 marks a Unix maker, which tells readers to look for a file mode in the
      // external attributes.
      if (is_central) Put16(to, e.unix_mode ? (3u << 8) | 20 : 20);  // made by
      Put16(to, 20);
      Put16(to, e.flags);
      Put16(to, method);
      Put16(to, 0);
      Put16(to, 0x21);  // 1980-01-01
      Put32(to, stated_crc);
      // The packed size is always the true one, so later entries can still be found when
      // stated_size lies.
      Put32(to, static_cast<std::uint32_t>(data.size()));
      Put32(to, size);
      Put16(to, static_cast<std::uint32_t>(e.name.size()));
      Put16(to, 0);
      if (is_central) {
        Put16(to, 0);
        Put16(to, 0);
        Put16(to, 0);
        // The mode sits in the upper half: 0120777 is 0xA1FF and becomes 0xA1FF0000.
        Put32(to, e.unix_mode ? *e.unix_mode << 16 : 0);
        Put32(to, offset);
      }
      to.insert(to.end(), e.name.begin(), e.name.end());
    };
    header(out, false);
    out.insert(out.end(), data.begin(), data.end());
    header(central, true);
  }
  const auto central_at = static_cast<std::uint32_t>(out.size());
  out.insert(out.end(), central.begin(), central.end());
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  // The entry counts have 16 bits, so an archive must stay below 65,536 entries.
  Put16(out, static_cast<std::uint32_t>(entries.size()));
  Put16(out, static_cast<std::uint32_t>(entries.size()));
  Put32(out, static_cast<std::uint32_t>(central.size()));
  Put32(out, central_at);
  Put16(out, 0);
  return out;
}

ZipEntry BytesEntry(std::string name, std::vector<std::uint8_t> bytes) {
  ZipEntry entry;
  entry.name = std::move(name);
  entry.bytes = std::move(bytes);
  return entry;
}

ZipEntry TextEntry(std::string name, std::string_view text) {
  return BytesEntry(std::move(name), std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<ZipEntry> FolderEntries(const std::string& folder, const std::string& prefix) {
  std::vector<ZipEntry> entries;
  for (const auto& f : std::filesystem::recursive_directory_iterator(folder)) {
    if (!f.is_regular_file()) continue;
    std::ifstream in(f.path(), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The prefix is joined as given, so a folder prefix needs its own slash: "a/" and "b.txt" give
    // "a/b.txt".
    entries.push_back(BytesEntry(prefix + f.path().lexically_relative(folder).generic_string(), std::move(bytes)));
  }
  // Directory iteration has no fixed order; sorting makes the archive the same on each machine.
  std::sort(entries.begin(), entries.end(), [](const ZipEntry& a, const ZipEntry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace slate::testing
