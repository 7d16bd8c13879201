// The syntax of one definitions line and the readers every caller uses on it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/defs_state.h"
#include "core/runtime_fwd.h"
#include "defs/commands.h"

namespace slate::defs {

inline constexpr std::size_t kMaxLine = 255;
// The marker that begins a command line, the same in every file of a run.
inline constexpr char kCommandMarker = '#';
// A stored line's first character stands for (its code - 40) blanks.
inline constexpr int kLeadBase = 40;

// The first n characters of s (all of s when shorter).
std::string Cut(std::string_view s, std::size_t n);

struct Classified {
  int index = 0;   // command number 0..26 (a Command)
  int equals = 0;  // position of the first "=", 0 when none
};

// The command number of the line (outside a window only ASS, WIN, FRA and PAT count) and the
// position of its first "=".
Classified ClassifyLine(std::string_view line, bool in_window, char marker = kCommandMarker);
// The command the keyword after a line's first marker names, inside a window or outside one.
int CommandOf(std::string_view keyword, bool in_window);
// Where a line's first "=" stands (1 for the first character), 0 when it has none.
int EqualsPosition(std::string_view line);
// The next field after `position` without its blanks; position ends on the separator after it
// or one past the end of the line.
std::string NextField(std::string_view line, int& position);
// The next field as a number (low 16 bits), or `fallback` when it is empty or not a number.
std::int16_t NextNumber(std::string_view line, int& position, std::int16_t fallback);
// A whole field read as a number and kept to its low 16 bits, as fields keep numbers; 0 when it
// is not a number.
std::int16_t NumberOr0(std::string_view field);
// A field's number kept to its low 8 bits, as the byte-sized fields of a line keep it.
inline std::uint8_t Low8(std::int16_t v) { return static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) & 0xFFu); }
// Reads a whole field as a number (optional sign, decimal or "$" hex, 32-bit range).
bool ParseNumber(std::string_view field, std::int32_t& value);
// The text without its blanks (code 32); other characters stay.
std::string RemoveBlanks(std::string_view text);
// n copies of c, n taken within 0 to 255.
std::string RepeatChar(char c, int n);
// The byte that ends a definitions file wherever it stands, and the bytes that end a line.
inline constexpr std::uint8_t kEndOfFileMark = 0x1A;
inline constexpr std::uint8_t kLineEndCR = 13;
inline constexpr std::uint8_t kLineEndLF = 10;
// The character that, ending a line, joins the next line to it.
inline constexpr char kJoinMark = '/';
// A line ending in the join mark joined with the next one as the reader joins them: without the
// mark, then `next` without its first character, cut to 255.
std::string JoinWithNext(std::string_view line, std::string_view next);
// A stored line as executed: its first character becomes (code - 40) blanks, then at most 80
// characters of the rest, all cut to 255.
std::string ExpandLead(std::string_view line);
// Room for a line as executed.
using ExpandedLine = std::array<char, kMaxLine>;
// The same written into `room`, without an allocation; the view is of `room`.
std::string_view ExpandLeadInto(std::string_view line, ExpandedLine& room);
// The command (in a window) and first "=" of a stored line as it runs, its lead expanded.
Classified ClassifyStoredLine(std::string_view raw);

// The number of bytes before the first line end (CR, LF or 1Ah), or all of them.
std::size_t LineLength(std::span<const std::uint8_t> bytes);

// Reads lines of a definitions file held in memory: CR, CR LF and LF end a line, 1Ah or the
// end of the data ends the file, at most 255 characters are kept of a line.
class LineReader {
 public:
  // Reads `bytes` from the first line on.
  explicit LineReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  // Whether the file has ended: no data left, or an end-of-file byte reached.
  bool AtEnd() const { return ended_ || pos_ >= bytes_.size() || bytes_[pos_] == kEndOfFileMark; }
  // The next line without its end; empty at the end of the file.
  std::string ReadLine() { return std::string(NextLine()); }
  // A line, joined with the next one when it ends in "/".
  std::string ReadJoinedLine() { return std::string(NextJoinedLine()); }
  // The same as views, of the file's bytes or of the reader, valid until the next line is read.
  std::string_view NextLine();
  std::string_view NextJoinedLine();
  // The number of the last line read (1 for the first), 0 before any.
  int LineNumber() const { return line_number_; }
  // Where the next line starts in the bytes.
  std::size_t Position() const { return pos_; }

 private:
  // Moves past the line end at `end` (or the end of the data), where the line read ends: a CR
  // takes one LF after it with it, and 1Ah ends the file where it stands.
  void PassLineEnd(const std::uint8_t* end) {
    const std::uint8_t* const last = bytes_.data() + bytes_.size();
    if (end < last) {
      if (*end == kEndOfFileMark) {
        ended_ = true;
      } else if (*end++ == kLineEndCR && end < last && *end == kLineEndLF) {
        ++end;
      }
    }
    pos_ = static_cast<std::size_t>(end - bytes_.data());
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ended_ = false;
  int line_number_ = 0;
  std::string joined_;  // the last line that was joined with the next
};

// Reads the lines of a definitions file that hold a marker, finding the first marker of each
// without reading the lines that hold none (a line without the marker is a line without a
// command, wherever it stands), and a marked line whole only when asked: what LineReader's joined
// lines give, for a reader that wants only some commands' lines and no line numbers.
class MarkerReader {
 public:
  // A marked line's first marker: where it stands in the line and the keyword after it, the
  // (up to) three characters of the line that ClassifyLine reads.
  struct Mark {
    std::size_t column = 0;
    std::string_view keyword;
  };
  // Reads `bytes`, whose lines' commands begin with `marker`.
  MarkerReader(std::span<const std::uint8_t> bytes, char marker);
  // The next line that holds the marker; false at the end of the file.
  bool Next(Mark& mark);
  // The whole line Next found last, joined as NextJoinedLine joins it; a view valid until Next.
  std::string_view Line();
  // Where that line starts in the bytes: a line start no join leads into, from which a
  // LineReader reads the same line.
  std::size_t LineStart() const { return line_; }

 private:
  // Reads lines whole from `from`, a line start no join leads into (the first of them passed
  // when `pass_first`), up to the next line that holds the marker.
  bool ReadWhole(std::size_t from, bool pass_first, Mark& mark);
  // Where the first join mark at or after `from` stands (the size when none does); looked for
  // again only once `from` has passed the one found.
  std::size_t NextJoinMark(std::size_t from) { return join_known_ && join_ >= from ? join_ : FindJoinMark(from); }
  std::size_t FindJoinMark(std::size_t from);

  std::span<const std::uint8_t> bytes_;  // up to the first end-of-file byte: nothing after it is read
  std::uint8_t marker_;
  bool whole_only_;          // a marker that is a line's end or its join mark: every line read whole
  std::size_t search_ = 0;   // where the search for the next marker starts
  bool mid_line_ = false;    // whether that lies inside the last marked line
  std::size_t line_ = 0;     // the last marked line's start, a line start no join leads into
  std::size_t join_ = 0;     // the first join mark at or after the last place asked for
  bool join_known_ = false;
  LineReader whole_{{}};
  std::string_view text_;    // the last marked line, once read whole
  bool have_text_ = false;
  bool done_ = false;
};

// The stored bytes of a window's lines.
std::span<const std::uint8_t> WindowLineBytes(const Runtime& rt, const WindowDef& w);
// Takes the next stored line (lead expanded) and advances cursor and counter.
std::string ReadStoredLine(const Runtime& rt, StoreCursor& cursor, std::uint16_t& counter);
// The same without the lead expansion; `offset` receives where the line's text starts.
std::string ReadRawStoredLine(const Runtime& rt, StoreCursor& cursor, std::uint16_t& counter,
                              std::uint32_t* offset = nullptr);
// The same as a view of the store, valid until the store changes.
std::string_view ViewRawStoredLine(const Runtime& rt, StoreCursor& cursor, std::uint16_t& counter,
                                   std::uint32_t* offset = nullptr);
// Classifies again the stored line whose length byte is at `at`, after its text was changed.
void ReclassifyStoredLine(Runtime& rt, StoreCursor at);

}  // namespace slate::defs
