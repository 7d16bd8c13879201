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
// The byte that ends a definitions file wherever it stands.
inline constexpr std::uint8_t kEndOfFileMark = 0x1A;
// The character that, ending a line, joins the next line to it.
inline constexpr char kJoinMark = '/';
// A line ending in the join mark joined with the next one as the reader joins them: without the
// mark, then `next` without its first character, cut to 255.
std::string JoinWithNext(std::string_view line, std::string_view next);
// A stored line as executed: its first character becomes (code - 40) blanks, then at most 80
// characters of the rest, all cut to 255.
std::string ExpandLead(std::string_view line);

// Reads lines of a definitions file held in memory: CR, CR LF and LF end a line, 1Ah or the
// end of the data ends the file, at most 255 characters are kept of a line.
class LineReader {
 public:
  // Reads `bytes` from the first line on.
  explicit LineReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  // Whether the file has ended: no data left, or an end-of-file byte reached.
  bool AtEnd() const;
  // The next line without its end; empty at the end of the file.
  std::string ReadLine();
  // A line, joined with the next one when it ends in "/".
  std::string ReadJoinedLine();
  // The number of the last line read (1 for the first), 0 before any.
  int LineNumber() const { return line_number_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ended_ = false;
  int line_number_ = 0;
};

// The stored bytes of a window's lines.
std::span<const std::uint8_t> WindowLineBytes(const Runtime& rt, const WindowDef& w);
// Takes the next stored line (lead expanded) and advances cursor and counter.
std::string ReadStoredLine(const Runtime& rt, StoreCursor& cursor, std::uint16_t& counter);
// The same without the lead expansion; `offset` receives where the line's text starts.
std::string ReadRawStoredLine(const Runtime& rt, StoreCursor& cursor, std::uint16_t& counter,
                              std::uint32_t* offset = nullptr);

}  // namespace slate::defs
