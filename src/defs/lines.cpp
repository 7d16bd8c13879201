// The line syntax of definitions files: reading lines, keywords, fields, numbers, stored lines.
#include "defs/lines.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "core/runtime.h"
#include "defs/commands.h"

namespace slate::defs {

namespace {

constexpr std::uint8_t kCR = 13;
constexpr std::uint8_t kLF = 10;
constexpr std::size_t kLeadTextMax = 80;

bool IsSeparator(char c) { return c == ',' || c == '='; }

// Character at 1-based position p; callers keep p within 1..line.size().
char At(std::string_view line, int p) { return line[static_cast<std::size_t>(p - 1)]; }

int Length(std::string_view line) { return static_cast<int>(line.size()); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string Cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, std::min(n, s.size()))); }

// Finds the keyword after the first marker and the first "=", then applies the in-window rule.
Classified ClassifyLine(std::string_view line, bool in_window, char marker) {
  Classified out;
  std::size_t p = line.find(marker);
  int index = 0;
  if (p != std::string_view::npos) {
    std::size_t eq = line.find('=');
    out.equals = eq == std::string_view::npos ? 0 : static_cast<int>(eq) + 1;
    index = FindKeyword(line.substr(p + 1, 3));
  }
  if (in_window || RowOf(index).outside_windows) out.index = index;
  return out;
}

// Skips separators, then gathers the field up to the next separator, dropping blanks.
std::string NextField(std::string_view line, int& position) {
  std::string result;
  const int n = Length(line);
  if (position < 0) position = 0;
  if (position > n) position = n;
  ++position;
  while (position <= n && IsSeparator(At(line, position))) ++position;
  if (position > n) return result;
  do {
    char c = At(line, position);
    if (c != ' ') result.push_back(c);
    ++position;
  } while (position <= n && !IsSeparator(At(line, position)));
  return result;
}

// The whole field must be used: sign, then decimal digits or "$" and hex digits, in 32 bits.
bool ParseNumber(std::string_view field, std::int32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    negative = field[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < field.size() && field[i] == '$') {
    base = 16;
    ++i;
  }
  if (i >= field.size()) return false;
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                      : std::numeric_limits<std::int32_t>::max();
  std::int64_t magnitude = 0;
  for (; i < field.size(); ++i) {
    int d = base == 16 ? HexDigit(field[i]) : (field[i] >= '0' && field[i] <= '9' ? field[i] - '0' : -1);
    if (d < 0) return false;
    magnitude = magnitude * base + d;
    if (magnitude > limit) return false;
  }
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

namespace {

std::int16_t Low16(std::int32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu));
}

}  // namespace

std::int16_t NextNumber(std::string_view line, int& position, std::int16_t fallback) {
  std::string f = NextField(line, position);
  std::int32_t value = 0;
  if (f.empty() || !ParseNumber(f, value)) return fallback;
  return Low16(value);
}

std::int16_t NumberOr0(std::string_view field) {
  std::int32_t value = 0;
  return ParseNumber(field, value) ? Low16(value) : std::int16_t{0};
}

std::string RemoveBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

std::string RepeatChar(char c, int n) {
  n = std::clamp(n, 0, static_cast<int>(kMaxLine));
  return std::string(static_cast<std::size_t>(n), c);
}

std::string ExpandLead(std::string_view line) {
  ExpandedLine room;
  return std::string(ExpandLeadInto(line, room));
}

// The lead character becomes (code - 40) blanks; at most 80 characters of the text follow.
std::string_view ExpandLeadInto(std::string_view line, ExpandedLine& room) {
  if (line.empty()) return {};
  const int code = static_cast<std::uint8_t>(line[0]);
  const std::size_t blanks = static_cast<std::size_t>(std::clamp(code - kLeadBase, 0, static_cast<int>(kMaxLine)));
  const std::string_view text = line.substr(1, std::min(kLeadTextMax, kMaxLine - blanks));
  std::fill_n(room.begin(), blanks, ' ');
  std::copy(text.begin(), text.end(), room.begin() + static_cast<std::ptrdiff_t>(blanks));
  return std::string_view(room.data(), blanks + text.size());
}

Classified ClassifyStoredLine(std::string_view raw) {
  ExpandedLine room;
  return ClassifyLine(ExpandLeadInto(raw, room), true, '#');
}

std::span<const std::uint8_t> WindowLineBytes(const Runtime& rt, const WindowDef& w) {
  const LineStore& store = rt.defs.stores[static_cast<std::size_t>(w.Lines.block)];
  const std::size_t size = store.bytes.size();
  const std::size_t begin = std::min<std::size_t>(w.Lines.offset, size);
  const std::size_t end = std::min<std::size_t>(begin + w.LineBytes, size);
  return std::span<const std::uint8_t>(store.bytes).subspan(begin, end - begin);
}

// A cursor outside its block reads as an empty line, so that every read moves the counter on
// and a reader's loop always ends.
std::string_view ViewRawStoredLine(const Runtime& rt, StoreCursor& cursor, std::uint16_t& counter,
                                   std::uint32_t* offset) {
  const std::size_t block = static_cast<std::size_t>(cursor.block);
  std::string_view line;
  std::size_t n = 0;
  std::uint32_t text_start = cursor.offset + 1;
  if (block < rt.defs.stores.size()) {
    const std::vector<std::uint8_t>& bytes = rt.defs.stores[block].bytes;
    if (cursor.offset < bytes.size()) {
      n = bytes[cursor.offset];
      const std::size_t available = std::min(n, bytes.size() - text_start);
      line = std::string_view(reinterpret_cast<const char*>(bytes.data()) + text_start, available);
    }
  }
  if (offset != nullptr) *offset = text_start;
  counter = static_cast<std::uint16_t>(counter + n + 1);
  cursor.offset = static_cast<std::uint32_t>(cursor.offset + n + 1);
  return line;
}

std::string ReadRawStoredLine(const Runtime& rt, StoreCursor& cursor, std::uint16_t& counter,
                              std::uint32_t* offset) {
  return std::string(ViewRawStoredLine(rt, cursor, counter, offset));
}

void ReclassifyStoredLine(Runtime& rt, StoreCursor at) {
  const std::size_t block = static_cast<std::size_t>(at.block);
  if (block >= rt.defs.stores.size()) return;
  std::vector<StoredLineFacts>& facts = rt.defs.stores[block].facts;
  const auto found = std::lower_bound(facts.begin(), facts.end(), at.offset,
                                      [](const StoredLineFacts& f, std::uint32_t offset) { return f.offset < offset; });
  if (found == facts.end() || found->offset != at.offset) return;
  std::uint16_t counter = 0;
  const Classified c = ClassifyStoredLine(ViewRawStoredLine(rt, at, counter));
  found->command = static_cast<std::uint8_t>(c.index);
  found->equals = static_cast<std::uint8_t>(c.equals);
}

std::string ReadStoredLine(const Runtime& rt, StoreCursor& cursor, std::uint16_t& counter) {
  return ExpandLead(ReadRawStoredLine(rt, cursor, counter));
}

std::string JoinWithNext(std::string_view line, std::string_view next) {
  std::string joined(line.substr(0, line.empty() ? 0 : line.size() - 1));
  if (!next.empty()) joined.append(next.substr(1));
  return Cut(joined, kMaxLine);
}

namespace {

// Eight copies of a byte, one in each byte of a word.
constexpr std::uint64_t EveryByte(std::uint8_t b) { return b * 0x0101010101010101ull; }

// The high bit of each byte of the word that is below `limit` (at most 128), and perhaps of
// bytes above the lowest such one, which the callers never look at.
constexpr std::uint64_t BytesBelow(std::uint64_t word, std::uint8_t limit) {
  return (word - EveryByte(limit)) & ~word & EveryByte(0x80);
}

// The line ends are the bytes below 1Bh that are CR, LF or 1Ah; text has few other such bytes.
constexpr std::uint8_t kAboveLineEnds = kEndOfFileMark + 1;
static_assert(kCR < kAboveLineEnds && kLF < kAboveLineEnds);

}  // namespace

// Eight bytes a step while there are eight: a word that has no byte below 1Bh holds no line end;
// one that has is looked at for the exact bytes, the lowest of which is the first.
std::size_t LineLength(std::span<const std::uint8_t> bytes) {
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= bytes.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    if (BytesBelow(word, kAboveLineEnds) == 0) continue;
    const std::uint64_t ends = BytesBelow(word ^ EveryByte(kCR), 1) | BytesBelow(word ^ EveryByte(kLF), 1) |
                               BytesBelow(word ^ EveryByte(kEndOfFileMark), 1);
    if (ends != 0) return i + static_cast<std::size_t>(std::countr_zero(ends)) / 8;
  }
  while (i < bytes.size() && bytes[i] != kCR && bytes[i] != kLF && bytes[i] != kEndOfFileMark) ++i;
  return i;
}

bool LineReader::AtEnd() const { return ended_ || pos_ >= bytes_.size() || bytes_[pos_] == kEndOfFileMark; }

// Ends a line at CR (with one LF after it), at a lone LF, at 1Ah or at the end of the data; the
// line is found first and taken at once, its first 255 characters.
std::string_view LineReader::NextLine() {
  if (AtEnd()) {
    ended_ = true;
    return {};
  }
  ++line_number_;
  const std::size_t n = bytes_.size();
  const std::size_t start = pos_;
  const std::size_t end = start + LineLength(bytes_.subspan(start));
  const std::string_view line(reinterpret_cast<const char*>(bytes_.data()) + start, std::min(end - start, kMaxLine));
  pos_ = end;
  if (end == n) return line;
  if (bytes_[end] == kEndOfFileMark) {
    ended_ = true;
    return line;
  }
  ++pos_;
  if (bytes_[end] == kCR && pos_ < n && bytes_[pos_] == kLF) ++pos_;
  return line;
}

// One join only: a "/" at the end of the second line stays part of the text.
std::string_view LineReader::NextJoinedLine() {
  const std::string_view line = NextLine();
  if (line.empty() || line.back() != kJoinMark) return line;
  joined_ = JoinWithNext(line, AtEnd() ? std::string_view() : NextLine());
  return joined_;
}

}  // namespace slate::defs
