// minizip's writer over a growing buffer in memory.
#include "common/zip_writer.h"

#include <minizip/zip.h>

#include <algorithm>

namespace slate::pack {

namespace {

// The archive as it is written: minizip writes forward and seeks back to fill in sizes.
struct Buffer {
  // Its size is the archive's length so far, which WriteBuffer alone changes, and only upwards.
  std::vector<std::uint8_t> bytes;
  std::uint64_t at = 0;
};

// The stream handed to the other callbacks is the opaque pointer itself, which WriteZip sets to
// its Buffer; the file name plays no part.
voidpf ZCALLBACK OpenBuffer(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK ReadBuffer(voidpf, voidpf stream, void* buf, uLong size) {
  auto* b = static_cast<Buffer*>(stream);
  // A read stops at the end: with 10 bytes held and at = 8, a request for 5 gives 2, and from the
  // end on it gives 0.
  const auto n =
      static_cast<uLong>(std::min<std::uint64_t>(size, b->at < b->bytes.size() ? b->bytes.size() - b->at : 0));
  std::copy_n(b->bytes.data() + b->at, n, static_cast<std::uint8_t*>(buf));
  b->at += n;
  return n;
}

uLong ZCALLBACK WriteBuffer(voidpf, voidpf stream, const void* buf, uLong size) {
  auto* b = static_cast<Buffer*>(stream);
  // Grows only when the write passes the end: with 100 bytes held, 4 bytes at 14 overwrite in
  // place, while 4 at 98 make it 102.
  if (b->bytes.size() < b->at + size) b->bytes.resize(b->at + size);
  std::copy_n(static_cast<const std::uint8_t*>(buf), size, b->bytes.data() + b->at);
  b->at += size;
  return size;
}

ZPOS64_T ZCALLBACK TellBuffer(voidpf, voidpf stream) { return static_cast<Buffer*>(stream)->at; }

long ZCALLBACK SeekBuffer(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* b = static_cast<Buffer*>(stream);
  const std::uint64_t base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? b->at
                             : origin == ZLIB_FILEFUNC_SEEK_END ? b->bytes.size()
                                                                : 0;
  b->at = base + offset;
  return 0;
}

int ZCALLBACK CloseBuffer(voidpf, voidpf) { return 0; }
int ZCALLBACK BufferError(voidpf, voidpf) { return 0; }

constexpr int kLevel = 9;
constexpr int kFirstZipYear = 1980;
constexpr int kTmYearBase = 1900;

// The file's time as the zip header holds it; before 1980 (which a zip cannot say) it is 1980.
zip_fileinfo InfoOf(const std::tm& t) {
  zip_fileinfo info{};
  const int year = std::max(t.tm_year + kTmYearBase, kFirstZipYear);
  info.tmz_date = {static_cast<uInt>(t.tm_sec),  static_cast<uInt>(t.tm_min),
                   static_cast<uInt>(t.tm_hour), static_cast<uInt>(std::max(t.tm_mday, 1)),
                   static_cast<uInt>(t.tm_mon),  static_cast<uInt>(year)};
  // The whole date is replaced, not just the year: June 1975 becomes midnight of 1 January 1980,
  // while June 1980 keeps its month and day.
  if (year == kFirstZipYear && t.tm_year + kTmYearBase < kFirstZipYear) info.tmz_date = {0, 0, 0, 1, 0, kFirstZipYear};
  return info;
}

}  // namespace

std::vector<std::uint8_t> WriteZip(const std::vector<PackedFile>& files) {
  Buffer buffer;
  zlib_filefunc64_def functions{OpenBuffer, ReadBuffer,  WriteBuffer, TellBuffer,
                                SeekBuffer, CloseBuffer, BufferError, &buffer};
  zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
  if (!zip) return {};
  bool ok = true;
  for (const PackedFile& f : files) {
    const zip_fileinfo info = InfoOf(f.time);
    ok = zipOpenNewFileInZip64(zip, f.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, kLevel, 0) ==
             ZIP_OK &&
         zipWriteInFileInZip(zip, f.bytes.data(), static_cast<unsigned>(f.bytes.size())) == ZIP_OK &&
         zipCloseFileInZip(zip) == ZIP_OK;
    if (!ok) break;
  }
  // zipClose comes first in the test so that it also runs after a failed file: it frees the
  // handle, and it writes the central directory that ends the archive.
  if (zipClose(zip, nullptr) != ZIP_OK || !ok) return {};
  // A member of a local is not moved by itself on return, so without std::move the whole archive
  // would be copied.
  return std::move(buffer.bytes);
}

}  // namespace slate::pack
