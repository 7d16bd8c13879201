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

constexpr std::uint8_t kCR = kLineEndCR;
constexpr std::uint8_t kLF = kLineEndLF;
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

// The keyword after the first marker and the first "=".
Classified ClassifyLine(std::string_view line, bool in_window, char marker) {
  const std::size_t p = line.find(marker);
  if (p == std::string_view::npos) return Classified{};
  return Classified{CommandOf(line.substr(p + 1, 3), in_window), EqualsPosition(line)};
}

// The "=" most often stands a few characters in, so it is looked for a character at a time.
int EqualsPosition(std::string_view line) {
  std::size_t eq = 0;
  while (eq < line.size() && line[eq] != '=') ++eq;
  return eq == line.size() ? 0 : static_cast<int>(eq) + 1;
}

// Outside a window only ASS, WIN, FRA and PAT count.
int CommandOf(std::string_view keyword, bool in_window) {
  const int index = FindKeyword(keyword);
  return in_window || RowOf(index).outside_windows ? index : 0;
}

// Skips separators, then takes the field up to the next separator, dropping blanks.
std::string NextField(std::string_view line, int& position) {
  const int n = Length(line);
  if (position < 0) position = 0;
  if (position > n) position = n;
  ++position;
  while (position <= n && IsSeparator(At(line, position))) ++position;
  if (position > n) return {};
  const int begin = position;
  do {
    ++position;
  } while (position <= n && !IsSeparator(At(line, position)));
  const std::string_view field = line.substr(static_cast<std::size_t>(begin - 1), static_cast<std::size_t>(position - begin));
  return field.find(' ') == std::string_view::npos ? std::string(field) : RemoveBlanks(field);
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
  return ClassifyLine(ExpandLeadInto(raw, room), true);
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

inline bool IsLineEnd(std::uint8_t b) { return b == kCR || b == kLF || b == kEndOfFileMark; }

// The place in a word of its first line end, 8 when it holds none; `low` marks its bytes below
// 1Bh. The first such byte is most often the end; otherwise the word is looked at for the exact
// bytes, the lowest of which is the first.
inline int FirstEndIn(std::uint64_t word, std::uint64_t low) {
  if (low == 0) return 8;
  const int first = std::countr_zero(low) / 8;
  if (IsLineEnd(static_cast<std::uint8_t>(word >> (8 * first)))) return first;
  const std::uint64_t ends = BytesBelow(word ^ EveryByte(kCR), 1) | BytesBelow(word ^ EveryByte(kLF), 1) |
                             BytesBelow(word ^ EveryByte(kEndOfFileMark), 1);
  return ends != 0 ? std::countr_zero(ends) / 8 : 8;
}

// Eight bytes of the data from `p` on, the first in the lowest byte.
inline std::uint64_t WordAt(const std::uint8_t* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

constexpr std::ptrdiff_t kWordBytes = sizeof(std::uint64_t);

// The first line end from `p` on, or `end`: eight bytes a step while there are eight.
inline const std::uint8_t* FindLineEnd(const std::uint8_t* p, const std::uint8_t* end) {
  for (; end - p >= kWordBytes; p += kWordBytes) {
    const std::uint64_t word = WordAt(p);
    if (const int end_at = FirstEndIn(word, BytesBelow(word, kAboveLineEnds)); end_at < 8) return p + end_at;
  }
  while (p < end && !IsLineEnd(*p)) ++p;
  return p;
}

}  // namespace

std::size_t LineLength(std::span<const std::uint8_t> bytes) {
  return static_cast<std::size_t>(FindLineEnd(bytes.data(), bytes.data() + bytes.size()) - bytes.data());
}


// Ends a line at CR (with one LF after it), at a lone LF, at 1Ah or at the end of the data; the
// line is found first and taken at once, its first 255 characters.
std::string_view LineReader::NextLine() {
  if (AtEnd()) {
    ended_ = true;
    return {};
  }
  ++line_number_;
  const std::uint8_t* const start = bytes_.data() + pos_;
  const std::uint8_t* const end = FindLineEnd(start, bytes_.data() + bytes_.size());
  PassLineEnd(end);
  return std::string_view(reinterpret_cast<const char*>(start), std::min(static_cast<std::size_t>(end - start), kMaxLine));
}

// One join only: a "/" at the end of the second line stays part of the text.
std::string_view LineReader::NextJoinedLine() {
  const std::string_view line = NextLine();
  if (line.empty() || line.back() != kJoinMark) return line;
  joined_ = JoinWithNext(line, AtEnd() ? std::string_view() : NextLine());
  return joined_;
}

namespace {

// Where the first byte `b` of `bytes` from `from` on stands, or their size.
std::size_t FirstByte(std::span<const std::uint8_t> bytes, std::size_t from, std::uint8_t b) {
  if (from >= bytes.size()) return bytes.size();  // memchr takes no empty span's null pointer
  const void* found = std::memchr(bytes.data() + from, b, bytes.size() - from);
  return found != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes.data()) : bytes.size();
}

}  // namespace

MarkerReader::MarkerReader(std::span<const std::uint8_t> bytes, char marker)
    : bytes_(bytes.first(FirstByte(bytes, 0, kEndOfFileMark))),
      marker_(static_cast<std::uint8_t>(marker)),
      whole_only_(IsLineEnd(marker_) || marker_ == static_cast<std::uint8_t>(kJoinMark)) {}

std::size_t MarkerReader::FindJoinMark(std::size_t from) {
  join_ = FirstByte(bytes_, from, static_cast<std::uint8_t>(kJoinMark));
  join_known_ = true;
  return join_;
}

// A marker is a line's first when the way back from it to the last line end meets no marker of
// the line searched in. Lines are passed unread while no join mark lies between the last marked
// line and the keyword of the next (which could join a line into it or change its keyword);
// otherwise they are read whole from the last line start that no join leads into. A marker past
// a line's 255 characters is not in the line.
bool MarkerReader::Next(Mark& mark) {
  have_text_ = false;
  const std::uint8_t* const data = bytes_.data();
  const std::uint8_t* const last = data + bytes_.size();
  while (!done_) {
    const std::size_t fresh = mid_line_ ? line_ : search_;
    if (whole_only_) return ReadWhole(fresh, mid_line_, mark);
    const std::uint8_t* const from = data + search_;
    if (from >= last) break;
    const void* found = std::memchr(from, marker_, static_cast<std::size_t>(last - from));
    if (found == nullptr) break;
    const auto* const at = static_cast<const std::uint8_t*>(found);
    const std::uint8_t* start = at;
    while (start > from && start[-1] != kCR && start[-1] != kLF) --start;
    if (start == from && mid_line_) {  // a later marker of the last marked line
      search_ = static_cast<std::size_t>(at - data) + 1;
      continue;
    }
    if (NextJoinMark(fresh) < static_cast<std::size_t>(at - data) + 4) return ReadWhole(fresh, mid_line_, mark);
    line_ = static_cast<std::size_t>(start - data);
    search_ = static_cast<std::size_t>(at - data) + 1;
    mid_line_ = true;
    const auto column = static_cast<std::size_t>(at - start);
    if (column >= kMaxLine) continue;
    const std::uint8_t* const stop = std::min({at + 4, start + kMaxLine, last});
    const std::uint8_t* k = at + 1;
    while (k < stop && !IsLineEnd(*k)) ++k;
    mark = Mark{column, std::string_view(reinterpret_cast<const char*>(at + 1), static_cast<std::size_t>(k - (at + 1)))};
    return true;
  }
  done_ = true;
  return false;
}

bool MarkerReader::ReadWhole(std::size_t from, bool pass_first, Mark& mark) {
  whole_ = LineReader(bytes_.subspan(from));
  if (pass_first) whole_.NextJoinedLine();
  while (!whole_.AtEnd()) {
    const std::size_t start = from + whole_.Position();
    const std::string_view text = whole_.NextJoinedLine();
    const std::size_t column = text.find(static_cast<char>(marker_));
    if (column == std::string_view::npos) continue;
    mark = Mark{column, text.substr(column + 1, 3)};
    text_ = text;
    have_text_ = true;
    line_ = start;
    search_ = from + whole_.Position();
    mid_line_ = false;
    return true;
  }
  done_ = true;
  return false;
}

std::string_view MarkerReader::Line() {
  if (have_text_) return text_;
  whole_ = LineReader(bytes_.subspan(line_));
  text_ = whole_.NextJoinedLine();
  have_text_ = true;
  search_ = line_ + whole_.Position();
  mid_line_ = false;
  return text_;
}

}  // namespace slate::defs
