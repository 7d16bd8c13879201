// Reading a course file: minizip over a stream in memory, every name and size checked before
// anything is unpacked, and then only the course folder's files unpacked, each one whole. (The
// names' rules are archive_names.cpp's, so that a program may leave the reader out: the page's
// player hands course files to a reader of their own, built from this file.)
#include "platform/files/archive.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

#include "lang/words.h"

namespace slate::platform {

namespace {

using lang::Tr;

// The archive's bytes as minizip reads them: a position in a span.
struct MemoryStream {
  std::span<const std::uint8_t> bytes;
  std::uint64_t at = 0;
};

voidpf ZCALLBACK OpenStream(voidpf opaque, const void* /*name*/, int mode) {
  return (mode & ZLIB_FILEFUNC_MODE_WRITE) != 0 ? nullptr : opaque;
}

uLong ZCALLBACK ReadStream(voidpf /*opaque*/, voidpf stream, void* buf, uLong size) {
  auto* s = static_cast<MemoryStream*>(stream);
  const std::uint64_t left = s->at < s->bytes.size() ? s->bytes.size() - s->at : 0;
  const auto n = static_cast<uLong>(std::min<std::uint64_t>(size, left));
  std::copy_n(s->bytes.data() + s->at, n, static_cast<std::uint8_t*>(buf));
  s->at += n;
  return n;
}

uLong ZCALLBACK WriteStream(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK TellStream(voidpf /*opaque*/, voidpf stream) { return static_cast<MemoryStream*>(stream)->at; }

// Seeks within the bytes only; a position past the end is refused, so every later read of a
// lying offset fails rather than reading nothing forever.
long ZCALLBACK SeekStream(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
  auto* s = static_cast<MemoryStream*>(stream);
  std::uint64_t base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = s->at;
  if (origin == ZLIB_FILEFUNC_SEEK_END) base = s->bytes.size();
  if (offset > s->bytes.size() || base > s->bytes.size() - offset) return -1;
  s->at = base + offset;
  return 0;
}

int ZCALLBACK CloseStream(voidpf, voidpf) { return 0; }
int ZCALLBACK StreamError(voidpf, voidpf) { return 0; }

// Closes the archive whichever way the reading ends.
struct ZipCloser {
  void operator()(void* zip) const { unzClose(zip); }
};
using Zip = std::unique_ptr<void, ZipCloser>;

constexpr int kStored = 0;
constexpr int kDeflated = Z_DEFLATED;
constexpr uLong kEncryptedFlag = 1;
constexpr uLong kUnixHost = 3;
constexpr uLong kModeMask = 0170000;
constexpr uLong kLinkMode = 0120000;
// A path of more parts, or a part longer than this, is no course's (and no file system's).
constexpr std::size_t kMaxNameParts = 16;
constexpr std::size_t kMaxPartBytes = 255;

// A name as one line may show it: control bytes become '?'.
std::string Shown(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

std::vector<std::string> Parts(const std::string& name) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = name.find('/', start);
    parts.push_back(name.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// What one name of the archive is to the course.
enum class NameKind { kFile, kFolder, kHidden, kUnusable, kAbsolute, kClimbing };

NameKind KindOf(const std::string& name) {
  if (name.empty()) return NameKind::kUnusable;
  if (name.front() == '/' || (name.size() >= 2 && name[1] == ':')) return NameKind::kAbsolute;
  const bool folder = name.back() == '/';
  std::vector<std::string> parts = Parts(folder ? name.substr(0, name.size() - 1) : name);
  if (std::find(parts.begin(), parts.end(), "..") != parts.end()) return NameKind::kClimbing;
  if (parts.size() > kMaxNameParts) return NameKind::kUnusable;
  for (const std::string& part : parts) {
    if (part.empty() || part == "." || part.size() > kMaxPartBytes) return NameKind::kUnusable;
    if (std::any_of(part.begin(), part.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
      return NameKind::kUnusable;
  }
  if (folder) return NameKind::kFolder;
  for (const std::string& part : parts)
    if (IsHiddenName(part)) return NameKind::kHidden;
  return NameKind::kFile;
}

// Where a file of the archive's list lies in it, and its unpacked size.
struct Entry {
  unz64_file_pos position{};
  std::uint64_t size = 0;
};

// The archive's list read and checked: the usable files by name (in byte order), or the refusal.
struct Listing {
  std::map<std::string, Entry> files;
  std::vector<std::string> skipped;
  std::string problem;
};

// The current entry's name, read at its full length.
std::optional<std::string> EntryName(void* zip, unz_file_info64& info) {
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return std::nullopt;
  std::string name(info.size_filename, '\0');
  if (unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
    return std::nullopt;
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

// Why the archive as a whole is refused for its sizes, or empty.
std::string SizeProblem(std::uint64_t unpacked, std::uint64_t packed) {
  if (unpacked > kMaxUnpackedBytes) return Tr("unpacks to more than %d MB", kMaxUnpackedBytes >> 20);
  if (unpacked > kRatioFloorBytes && unpacked / kMaxPackRatio > packed)
    return Tr("unpacks to more than %d times its size, as a zip bomb does", kMaxPackRatio);
  return {};
}

// Reads the list of the archive and checks every entry before anything is unpacked.
Listing ReadListing(void* zip) {
  Listing out;
  std::uint64_t unpacked = 0;
  std::uint64_t packed = 0;
  std::size_t file_count = 0;
  std::vector<std::string> names;  // every file's, to find one named twice
  for (int step = unzGoToFirstFile(zip); step != UNZ_END_OF_LIST_OF_FILE; step = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    const auto name = step == UNZ_OK ? EntryName(zip, info) : std::nullopt;
    if (!name) return {{}, {}, Tr("is damaged or cut short: its list of files cannot be read")};
    const NameKind kind = KindOf(*name);
    if (kind == NameKind::kAbsolute) return {{}, {}, Tr("holds an absolute name: %s", Shown(*name))};
    if (kind == NameKind::kClimbing) return {{}, {}, Tr("holds a name that climbs out with ..: %s", Shown(*name))};
    if (kind == NameKind::kFolder) continue;
    if (++file_count > kMaxArchiveFiles)
      return {{}, {}, Tr("holds more than %d files", kMaxArchiveFiles)};
    if ((info.flag & kEncryptedFlag) != 0)
      return {{}, {}, Tr("holds an encrypted file (%s); a course file is never encrypted", Shown(*name))};
    if (info.compression_method != kStored && info.compression_method != kDeflated)
      return {{},
              {},
              Tr("holds %s packed by method %d, which cannot be unpacked (only stored and deflated files can)", Shown(*name),
                 info.compression_method)};
    names.push_back(*name);
    // Each size is capped, so that a list of lying sizes cannot wrap the sums round.
    unpacked += std::min<std::uint64_t>(info.uncompressed_size, kMaxUnpackedBytes + 1);
    packed += std::min<std::uint64_t>(info.compressed_size, kMaxUnpackedBytes + 1);
    // Counted as the list goes, so that a list of huge files is refused at the first too many.
    if (unpacked > kMaxUnpackedBytes) return {{}, {}, SizeProblem(unpacked, packed)};
    const bool link = (info.version >> 8) == kUnixHost && ((info.external_fa >> 16) & kModeMask) == kLinkMode;
    if (kind != NameKind::kFile || link) {
      out.skipped.push_back(Shown(*name));
      continue;
    }
    Entry entry{{}, info.uncompressed_size};
    if (unzGetFilePos64(zip, &entry.position) != UNZ_OK)
      return {{}, {}, Tr("is damaged or cut short: its list of files cannot be read")};
    out.files.emplace(*name, entry);
  }
  if (std::string why = SizeProblem(unpacked, packed); !why.empty()) return {{}, {}, why};
  std::sort(names.begin(), names.end());
  const auto twice = std::adjacent_find(names.begin(), names.end());
  if (twice != names.end()) return {{}, {}, Tr("holds two files named %s", Shown(*twice))};
  return out;
}

std::string FolderOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// The archive's course folder ("" or a path ending in '/'); several at the same depth, each a
// course of its own, are an archive of courses rather than a course file.
struct CourseFolder {
  std::string folder;
  bool has_course = false;
  std::string problem;
};

CourseFolder FindCourseFolder(const std::map<std::string, Entry>& files) {
  // The folders of the shallowest shared files, in byte order, each once.
  std::vector<std::string> shallowest;
  std::size_t depth = 0;
  for (const auto& [name, entry] : files) {
    if (!IsSharedDefinitionsName(name)) continue;
    const std::string folder = FolderOf(name);
    const auto d = static_cast<std::size_t>(std::count(folder.begin(), folder.end(), '/'));
    if (!shallowest.empty() && d > depth) continue;
    if (shallowest.empty() || d < depth) shallowest.clear();
    depth = d;
    if (std::find(shallowest.begin(), shallowest.end(), folder) == shallowest.end()) shallowest.push_back(folder);
  }
  if (shallowest.size() == 1) return {shallowest.front(), true, {}};
  if (!shallowest.empty()) {
    std::string names;
    for (const std::string& f : shallowest) names += (names.empty() ? "" : ", ") + Shown(f);
    return {{}, false, Tr("holds several courses (%s); a course file holds one", names)};
  }
  // No course: the one top folder that holds everything, when there is one, names it.
  std::string top;
  for (const auto& [name, entry] : files) {
    const std::size_t slash = name.find('/');
    if (slash == std::string::npos) return {};
    if (top.empty()) top = name.substr(0, slash + 1);
    if (!name.starts_with(top)) return {};
  }
  return {top, false, {}};
}

// Unpacks one entry whole; false when it is damaged (cut short, or its CRC differs).
bool Unpack(void* zip, Entry& entry, std::vector<std::uint8_t>& out) {
  if (unzGoToFilePos64(zip, &entry.position) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) return false;
  out.assign(static_cast<std::size_t>(entry.size), 0);
  std::size_t at = 0;
  bool ok = true;
  while (at < out.size()) {
    const unsigned piece = static_cast<unsigned>(std::min<std::size_t>(out.size() - at, 1u << 20));
    const int n = unzReadCurrentFile(zip, out.data() + at, piece);
    if (n <= 0) {
      ok = false;
      break;
    }
    at += static_cast<std::size_t>(n);
  }
  // A file that says it is longer than it is, or longer than it says, is damaged too.
  std::uint8_t extra = 0;
  if (ok && unzReadCurrentFile(zip, &extra, 1) != 0) ok = false;
  return unzCloseCurrentFile(zip) == UNZ_OK && ok;
}

// An archive of nothing: its end record alone, which minizip does not find at the very start.
bool IsEmptyArchive(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kEndRecordBytes = 22;
  constexpr std::uint8_t kEndRecord[] = {'P', 'K', 5, 6};
  return bytes.size() == kEndRecordBytes && std::equal(std::begin(kEndRecord), std::end(kEndRecord), bytes.begin()) &&
         std::all_of(bytes.begin() + 4, bytes.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace

ArchiveRead ReadArchive(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kMaxUnpackedBytes)
    return {std::nullopt, Tr("is larger than %d MB", kMaxUnpackedBytes >> 20)};
  if (IsEmptyArchive(bytes)) return {Archive{}, {}};
  MemoryStream stream{bytes};
  zlib_filefunc64_def functions{OpenStream, ReadStream,  WriteStream, TellStream,
                                SeekStream, CloseStream, StreamError, &stream};
  const Zip zip(unzOpen2_64("", &functions));
  if (!zip) return {std::nullopt, Tr("is not a zip archive, or is cut short")};
  Listing listing = ReadListing(zip.get());
  if (!listing.problem.empty()) return {std::nullopt, listing.problem};
  const CourseFolder course = FindCourseFolder(listing.files);
  if (!course.problem.empty()) return {std::nullopt, course.problem};

  Archive archive;
  archive.folder = course.folder;
  archive.has_course = course.has_course;
  archive.skipped = std::move(listing.skipped);
  for (auto& [name, entry] : listing.files) {
    if (!name.starts_with(course.folder)) continue;
    ArchiveFile file{name.substr(course.folder.size()), {}};
    if (!Unpack(zip.get(), entry, file.bytes))
      return {std::nullopt, Tr("is damaged: %s cannot be unpacked whole", Shown(name))};
    archive.files.push_back(std::move(file));
  }
  return {std::move(archive), {}};
}

}  // namespace slate::platform
