// The reading of a course file as bytes: each number four bytes, least significant first, each
// text or file its length and then its bytes.
#include "platform/web/archive_handover.h"

#include <string>

namespace slate::platform::web {

namespace {

// The first byte: what follows.
enum class Kind : std::uint8_t { kRefused = 0, kArchive = 1 };

// Keeps the low 32 bits of `n`, so a size must fit in them: 258 is written as 2, 1, 0, 0.
void PutNumber(std::vector<std::uint8_t>& out, std::size_t n) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(n >> shift));
}

// Takes text and byte vectors alike; Reader::Block reads back what this writes.
template <typename Bytes>
void PutBytes(std::vector<std::uint8_t>& out, const Bytes& bytes) {
  PutNumber(out, bytes.size());
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// Reads the bytes from the front; once anything is missing every later read fails too.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::optional<std::uint32_t> Number() {
    if (bytes_.size() < 4) return Fail<std::uint32_t>();
    std::uint32_t n = 0;
    // Starts from the last byte, the most significant: 2, 1, 0, 0 makes 1, then 1 * 256 + 2 = 258.
    for (int i = 3; i >= 0; --i) n = n << 8 | bytes_[static_cast<std::size_t>(i)];
    bytes_ = bytes_.subspan(4);
    return n;
  }
  std::optional<std::uint8_t> Byte() {
    if (bytes_.empty()) return Fail<std::uint8_t>();
    const std::uint8_t b = bytes_.front();
    bytes_ = bytes_.subspan(1);
    return b;
  }
  // A count of things each at least `least` bytes long: never more than the bytes left hold,
  // so that a lying count cannot make the reader reserve memory for nothing.
  std::optional<std::uint32_t> Count(std::size_t least) {
    const auto n = Number();
    // Dividing the bytes left avoids a product that could overflow: with 20 bytes left and `least`
    // 8, a count of 3 fails, as 20 / 8 is 2. `least` must not be 0.
    if (!n || *n > bytes_.size() / least) return Fail<std::uint32_t>();
    return n;
  }
  // The block is a view into the caller's bytes, not a copy, and lasts only as long as they do.
  std::optional<std::span<const std::uint8_t>> Block() {
    const auto n = Number();
    if (!n || *n > bytes_.size()) return Fail<std::span<const std::uint8_t>>();
    const auto block = bytes_.first(*n);
    bytes_ = bytes_.subspan(*n);
    return block;
  }
  std::optional<std::string> Text() {
    const auto block = Block();
    if (!block) return std::nullopt;
    return std::string(block->begin(), block->end());
  }
  bool AtEnd() const { return bytes_.empty(); }

 private:
  // Dropping the rest makes the later reads fail, but it also makes AtEnd true, so a caller must
  // check the values it read as well as AtEnd.
  template <typename T>
  std::optional<T> Fail() {
    bytes_ = {};
    return std::nullopt;
  }

  std::span<const std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> EncodeArchiveRead(const ArchiveRead& read) {
  std::vector<std::uint8_t> out;
  if (!read.archive) {
    out.push_back(static_cast<std::uint8_t>(Kind::kRefused));
    PutBytes(out, read.problem);
    return out;
  }
  const Archive& a = *read.archive;
  // The exact size: kind, folder, flag and two counts, then one length for a name left out and two
  // for a file. Folder "ab" and one file "x" of 3 bytes take 16 + 12 = 28. A change of layout
  // belongs here too.
  std::size_t size = 1 + 4 + a.folder.size() + 1 + 4 + 4;
  for (const std::string& s : a.skipped) size += 4 + s.size();
  for (const ArchiveFile& f : a.files) size += 8 + f.name.size() + f.bytes.size();
  out.reserve(size);
  out.push_back(static_cast<std::uint8_t>(Kind::kArchive));
  PutBytes(out, a.folder);
  out.push_back(a.has_course ? 1 : 0);
  PutNumber(out, a.skipped.size());
  for (const std::string& s : a.skipped) PutBytes(out, s);
  PutNumber(out, a.files.size());
  for (const ArchiveFile& f : a.files) {
    PutBytes(out, f.name);
    PutBytes(out, f.bytes);
  }
  return out;
}

std::optional<ArchiveRead> DecodeArchiveRead(std::span<const std::uint8_t> bytes) {
  Reader in(bytes);
  const auto kind = in.Byte();
  // On empty input `kind` holds nothing and equals neither kind, so the check after this block
  // returns nothing.
  if (kind == static_cast<std::uint8_t>(Kind::kRefused)) {
    auto problem = in.Text();
    if (!problem || problem->empty() || !in.AtEnd()) return std::nullopt;
    return ArchiveRead{std::nullopt, std::move(*problem)};
  }
  if (kind != static_cast<std::uint8_t>(Kind::kArchive)) return std::nullopt;
  Archive a;
  auto folder = in.Text();
  const auto has_course = in.Byte();
  // One check after both reads is enough, since a failed folder makes the flag's read fail too.
  if (!folder || !has_course || *has_course > 1) return std::nullopt;
  a.folder = std::move(*folder);
  a.has_course = *has_course == 1;
  // The shortest entry is an empty name, which is its four length bytes alone.
  const auto skipped = in.Count(4);
  if (!skipped) return std::nullopt;
  a.skipped.reserve(*skipped);
  for (std::uint32_t i = 0; i < *skipped; ++i) {
    auto name = in.Text();
    if (!name) return std::nullopt;
    a.skipped.push_back(std::move(*name));
  }
  // A file takes at least two lengths, its name's and its contents'.
  const auto files = in.Count(8);
  if (!files) return std::nullopt;
  a.files.reserve(*files);
  for (std::uint32_t i = 0; i < *files; ++i) {
    auto name = in.Text();
    const auto file = in.Block();
    if (!name || !file) return std::nullopt;
    // The contents are copied here, so the result outlives the bytes it was read from.
    a.files.push_back(ArchiveFile{std::move(*name), std::vector<std::uint8_t>(file->begin(), file->end())});
  }
  if (!in.AtEnd()) return std::nullopt;
  return ArchiveRead{std::move(a), {}};
}

}  // namespace slate::platform::web
