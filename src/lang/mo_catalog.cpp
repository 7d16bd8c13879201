// The .mo reader: a header of seven 32-bit words, then two tables of (length, offset) pairs,
// one for the messages and one for their translations, each string followed by a NUL.
#include "lang/mo_catalog.h"

#include <algorithm>
#include <optional>

namespace slate::lang {

namespace {

constexpr std::uint32_t kMagic = 0x950412DE;
constexpr std::uint32_t kSwappedMagic = 0xDE120495;
constexpr std::size_t kHeaderBytes = 28;
constexpr std::size_t kEntryBytes = 8;
constexpr std::uint32_t kLastMajorRevision = 1;
// The header entry's line that gives the plural rule.
constexpr std::string_view kPluralFormsField = "Plural-Forms:";

class Bytes {
 public:
  Bytes(std::span<const std::uint8_t> bytes, bool big_endian) : bytes_(bytes), big_endian_(big_endian) {}

  // The 32-bit word at `at`, which the caller has checked lies inside.
  std::uint32_t Word(std::size_t at) const {
    std::uint32_t w = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const std::uint32_t b = bytes_[at + (big_endian_ ? i : 3 - i)];
      w = (w << 8) | b;
    }
    return w;
  }
  // The string of table entry `index` of the table at `table`, or nothing when it lies outside.
  std::optional<std::string_view> String(std::size_t table, std::size_t index) const {
    const std::size_t entry = table + index * kEntryBytes;
    const std::size_t length = Word(entry);
    const std::size_t offset = Word(entry + 4);
    if (offset > bytes_.size() || length > bytes_.size() - offset) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(bytes_.data()) + offset, length);
  }
  std::size_t Size() const { return bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  bool big_endian_;
};

// The value of the header's Plural-Forms line, when it has one.
std::optional<std::string_view> PluralForms(std::string_view header) {
  for (std::size_t start = 0; start < header.size();) {
    std::size_t end = header.find('\n', start);
    if (end == std::string_view::npos) end = header.size();
    const std::string_view line = header.substr(start, end - start);
    if (line.substr(0, kPluralFormsField.size()) == kPluralFormsField) return line.substr(kPluralFormsField.size());
    start = end + 1;
  }
  return std::nullopt;
}

// The first of the NUL-separated strings.
std::string_view FirstPart(std::string_view s) { return s.substr(0, s.find('\0')); }

}  // namespace

std::variant<MoCatalog, std::string> ReadMoCatalog(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderBytes) return std::string("too short to be a message catalog");
  const Bytes little(bytes, false);
  const std::uint32_t magic = little.Word(0);
  if (magic != kMagic && magic != kSwappedMagic) return std::string("not a message catalog (wrong magic number)");
  const Bytes b(bytes, magic == kSwappedMagic);
  if ((b.Word(4) >> 16) > kLastMajorRevision) return std::string("a message catalog of an unknown revision");
  const std::size_t count = b.Word(8);
  const std::size_t originals = b.Word(12);
  const std::size_t translations = b.Word(16);
  for (const std::size_t table : {originals, translations}) {
    if (table > b.Size() || count > (b.Size() - table) / kEntryBytes)
      return std::string("a table of the message catalog lies outside it");
  }
  MoCatalog catalog;
  for (std::size_t i = 0; i < count; ++i) {
    const auto original = b.String(originals, i);
    const auto translation = b.String(translations, i);
    if (!original || !translation) return std::string("a message of the catalog lies outside it");
    if (original->empty()) {
      if (const auto forms = PluralForms(*translation)) {
        if (auto rule = PluralRule::Parse(*forms)) catalog.plural_ = std::move(*rule);
      }
      continue;
    }
    catalog.translations_.emplace(std::string(FirstPart(*original)), std::string(*translation));
  }
  return catalog;
}

std::optional<std::string_view> MoCatalog::Find(std::string_view msgid) const {
  const auto it = translations_.find(std::string(msgid));
  if (it == translations_.end()) return std::nullopt;
  return FirstPart(it->second);
}

std::optional<std::string_view> MoCatalog::FindPlural(std::string_view msgid, unsigned long n) const {
  const auto it = translations_.find(std::string(msgid));
  if (it == translations_.end()) return std::nullopt;
  const std::string_view all = it->second;
  std::size_t start = 0;
  for (unsigned long form = plural_.FormFor(n); form > 0; --form) {
    const std::size_t nul = all.find('\0', start);
    start = nul == std::string_view::npos ? all.size() : nul + 1;
    // Fewer forms than the rule counts: gettext gives the first.
    if (start >= all.size()) return FirstPart(all);
  }
  return FirstPart(all.substr(start));
}

}  // namespace slate::lang

namespace slate::lang {

std::vector<std::string_view> MoCatalog::Msgids() const {
  std::vector<std::string_view> out;
  out.reserve(translations_.size());
  for (const auto& [msgid, translation] : translations_) out.push_back(msgid);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace slate::lang
