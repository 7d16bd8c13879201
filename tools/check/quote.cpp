// Quoted text for findings, with the tools' code page and bidi helpers.
#include "check/quote.h"

#include <algorithm>
#include <cstdio>

#include "lang/words.h"
#include "text/bidi.h"
#include "text/codepage.h"

namespace slate::check {

using lang::Tr;
using lang::TrN;

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

// A control character as C writes it in a string.
std::string Escaped(unsigned char b) {
  if (b == '\t') return "\\t";
  if (b == '\r') return "\\r";
  if (b == '\n') return "\\n";
  char code[8];
  std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(b));
  return code;
}

// UTF-8 text that holds more than ASCII is left as it is: the file was written by an editor.
bool IsUtf8Beyond7Bits(std::string_view s) {
  const bool high = std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return high && !text::DecodeUtf8(s).bad_at;
}

// The characters of the text as they stand, control characters aside.
text::CodePoints Characters(std::string_view s) {
  return IsUtf8Beyond7Bits(s) ? text::DecodeUtf8(s).text : text::FromCodePage(s);
}

// The characters in double quotes, escaped, with the count of blanks at the end.
std::string Quoted(const text::CodePoints& chars) {
  std::size_t end = chars.size();
  while (end > 0 && chars[end - 1] == U' ') --end;
  std::string out = "\"";
  for (char32_t c : chars) {
    if (c < 0x80 && IsControl(static_cast<char>(c))) {
      out += Escaped(static_cast<unsigned char>(c));
    } else {
      text::AppendUtf8(out, c);
    }
  }
  out += "\"";
  const std::size_t blanks = chars.size() - end;
  if (blanks > 0 && end > 0) {
    out += TrN(" (with %d blank at its end)", " (with %d blanks at its end)", blanks);
  }
  return out;
}

}  // namespace

std::string Quote(std::string_view s) { return Quoted(Characters(s)); }

std::string QuoteDrawn(std::string_view s) {
  const text::CodePoints drawn = Characters(s);
  if (IsUtf8Beyond7Bits(s)) return Quoted(drawn);
  const auto reading = text::ToReadingOrder(drawn, text::Direction::kAuto);
  return Quoted(reading ? *reading : text::GuessReadingOrder(drawn, text::Direction::kAuto));
}

bool IsControl(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < kFirstPrintable || b == kDelete;
}

std::string WithoutControls(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (!IsControl(c)) out += c;
  }
  return out;
}

bool HoldsHebrew(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= text::kAlefByte && b <= text::kTavByte;
  });
}

}  // namespace slate::check
