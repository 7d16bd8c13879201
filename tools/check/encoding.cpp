// UTF-8 and Windows-1255 Hebrew told from the code page's, with the tools' own UTF-8 reader.
#include "check/encoding.h"

#include <algorithm>

#include "check/quote.h"
#include "defs/lines.h"
#include "text/codepage.h"

namespace slate::check {

namespace {

constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuation = 0x80;
constexpr unsigned char kFirstLeadByte = 0xC2;
constexpr unsigned char kLastLeadByte = 0xF4;
constexpr unsigned char kFirstThreeByteLead = 0xE0;
constexpr unsigned char kFirstFourByteLead = 0xF0;
constexpr std::size_t kLongestSequence = 4;
constexpr unsigned char kUtf8HebrewLead = 0xD7;

bool IsWindowsLetter(char c) { return text::IsWindows1255Letter(static_cast<unsigned char>(c)); }

bool IsContinuation(unsigned char b) { return (b & kContinuationMask) == kContinuation; }

// The length a lead byte announces.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= kFirstFourByteLead) return 4;
  if (lead >= kFirstThreeByteLead) return 3;
  return 2;
}

// Whether `tail` is the start of a sequence that the line's end cut short: a lead byte and
// fewer continuation bytes than it announces, in a line as long as the reader keeps.
bool CutShort(std::string_view line, std::string_view tail) {
  if (line.size() < defs::kMaxLine || tail.empty() || tail.size() >= kLongestSequence) return false;
  const auto lead = static_cast<unsigned char>(tail[0]);
  if (lead < kFirstLeadByte || lead > kLastLeadByte || SequenceLength(lead) <= tail.size()) return false;
  return std::all_of(tail.begin() + 1, tail.end(), [](char c) { return IsContinuation(static_cast<unsigned char>(c)); });
}

}  // namespace

bool HoldsUtf8Hebrew(std::string_view line) {
  const text::Utf8Result utf8 = text::DecodeUtf8(line);
  if (utf8.bad_at) {
    // The reader stops at the first bad byte: what it read is the line up to there.
    const std::size_t good_bytes = text::EncodeUtf8(utf8.text).size();
    if (!CutShort(line, line.substr(good_bytes))) return false;
  }
  return std::any_of(utf8.text.begin(), utf8.text.end(), [](char32_t c) { return c >= text::kAlef && c <= text::kTav; });
}

int Utf8HebrewColumn(std::string_view line) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const auto next = static_cast<unsigned char>(line[i + 1]);
    if (static_cast<unsigned char>(line[i]) != kUtf8HebrewLead || next < 0x90 || next > 0xAA) continue;
    return static_cast<int>(text::DecodeUtf8(line.substr(0, i)).text.size()) + 1;
  }
  return 1;
}

bool FreeOfCodePageLetters(std::span<const std::uint8_t> bytes) {
  return !HoldsHebrew(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<std::size_t> Windows1255Run(std::string_view line) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (IsWindowsLetter(line[i]) && IsWindowsLetter(line[i + 1])) return i;
  }
  return std::nullopt;
}

}  // namespace slate::check
