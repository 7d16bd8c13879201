// The DOS Hebrew code page as a table of its upper half (the lower half is ASCII), and the
// UTF-8 reader and writer that go with it.
#include "text/codepage.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "lang/words.h"

namespace slate::text {

using lang::Tr;

namespace {

// Both tables below start at this byte, so byte b is entry b - 0x80: 0x9A is entry 26 of kUpper,
// tav (U+05EA).
constexpr std::size_t kUpperHalf = 0x80;

// Bytes 0x80 to 0xFF: the Hebrew letters, then the same signs, box drawing and Greek letters
// as the PC's own code page 437.
constexpr std::array<char32_t, 128> kUpper = {
    0x05D0, 0x05D1, 0x05D2, 0x05D3, 0x05D4, 0x05D5, 0x05D6, 0x05D7,
    0x05D8, 0x05D9, 0x05DA, 0x05DB, 0x05DC, 0x05DD, 0x05DE, 0x05DF,
    0x05E0, 0x05E1, 0x05E2, 0x05E3, 0x05E4, 0x05E5, 0x05E6, 0x05E7,
    0x05E8, 0x05E9, 0x05EA, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Bytes 0x80 to 0xFF of Windows-1255, 0 where a byte stands for no character.
constexpr std::array<char32_t, 128> kWindows1255Upper = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0000, 0x2039, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0000, 0x203A, 0x0000, 0x0000, 0x0000, 0x0000, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x20AA, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00D7, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00F7, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x05B0,
    0x05B1, 0x05B2, 0x05B3, 0x05B4, 0x05B5, 0x05B6, 0x05B7, 0x05B8, 0x05B9, 0x0000, 0x05BB, 0x05BC, 0x05BD,
    0x05BE, 0x05BF, 0x05C0, 0x05C1, 0x05C2, 0x05C3, 0x05F0, 0x05F1, 0x05F2, 0x05F3, 0x05F4, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x05D0, 0x05D1, 0x05D2, 0x05D3, 0x05D4, 0x05D5, 0x05D6, 0x05D7,
    0x05D8, 0x05D9, 0x05DA, 0x05DB, 0x05DC, 0x05DD, 0x05DE, 0x05DF, 0x05E0, 0x05E1, 0x05E2, 0x05E3, 0x05E4,
    0x05E5, 0x05E6, 0x05E7, 0x05E8, 0x05E9, 0x05EA, 0x0000, 0x0000, 0x200E, 0x200F, 0x0000,
};
bool IsCodePageLetter(unsigned char b) { return b >= kAlefByte && b <= kTavByte; }

constexpr char32_t kLastCodePoint = 0x10FFFF;
// The surrogate range is kept for UTF-16 pairs and holds no characters, so DecodeUtf8At refuses it
// even though its bit pattern fits three bytes.
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

bool IsWindows1255Letter(unsigned char b) { return b >= kWindows1255Alef && b <= kWindows1255Tav; }

// The lead byte gives the length and the top bits, and each further byte adds six bits. Callers
// must pass i < bytes.size(). Failure shows in the length, not the character, because a NUL byte
// is valid and gives {0, 1}.
std::pair<char32_t, std::size_t> DecodeUtf8At(std::string_view bytes, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(bytes[i]);
  if (b0 < 0x80) return {b0, 1};
  std::size_t length = 0;
  char32_t c = 0;
  // The least value that needs this many bytes; anything below it is an overlong form, such as C0
  // AF, which would give 0x2F.
  char32_t smallest = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, c = b0 & 0x1F, smallest = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, c = b0 & 0x0F, smallest = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, c = b0 & 0x07, smallest = 0x10000;
  } else {
    // A continuation byte (80h to BFh) or F8h and above cannot start a character.
    return {0, 0};
  }
  // Must come before the loop, which reads up to bytes[i + length - 1]; with i inside the text the
  // subtraction cannot wrap.
  if (bytes.size() - i < length) return {0, 0};
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(bytes[i + k]);
    if (!IsContinuation(b)) return {0, 0};
    // Alef, D7 90: 0x17 from the lead byte, shifted to 0x5C0, then 0x10 added gives 0x5D0.
    c = (c << 6) | (b & 0x3F);
  }
  // With overlong forms refused, a character has just one byte form. DecodeLine counts on this
  // when it encodes the good characters again to learn how many bytes they took.
  if (c < smallest || c > kLastCodePoint || (c >= kFirstSurrogate && c <= kLastSurrogate)) return {0, 0};
  return {c, length};
}

char32_t ByteToCodePoint(std::uint8_t byte) {
  return byte < kUpperHalf ? char32_t{byte} : kUpper[byte - kUpperHalf];
}

// The inverse of ByteToCodePoint, by a linear search of the upper half; its entries all differ, so
// at most one byte fits.
std::optional<std::uint8_t> CodePointToByte(char32_t c) {
  // Control characters pass too, 1Ah among them, which is why LineFault looks for that one
  // separately.
  if (c < kUpperHalf) return static_cast<std::uint8_t>(c);
  for (std::size_t i = 0; i < kUpper.size(); ++i) {
    if (kUpper[i] == c) return static_cast<std::uint8_t>(kUpperHalf + i);
  }
  return std::nullopt;
}

Utf8Result DecodeUtf8(std::string_view bytes) {
  Utf8Result out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto [c, length] = DecodeUtf8At(bytes, i);
    if (length == 0) {
      // Counted in characters, not bytes; the characters before the bad byte stay in `text`.
      out.bad_at = out.text.size();
      return out;
    }
    out.text.push_back(c);
    i += length;
  }
  return out;
}

// The branches split at the same values as `smallest` in DecodeUtf8At. U+20AC takes three bytes:
// E2 82 AC. The value is not checked here, so a surrogate would be written as three bytes that
// DecodeUtf8 refuses.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string EncodeUtf8(const CodePoints& text) {
  std::string out;
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

// One byte gives one character, so here `bad_at` is also a byte offset, and DecodeLine skips
// text.size() bytes to reach the bad one.
DecodedText DecodeWindows1255(std::string_view bytes) {
  DecodedText out;
  out.text.reserve(bytes.size());
  for (char b : bytes) {
    const auto byte = static_cast<unsigned char>(b);
    const char32_t c = byte < kUpperHalf ? char32_t{byte} : kWindows1255Upper[byte - kUpperHalf];
    // A 0 from the table marks a byte without a character, but byte 0 itself is a real NUL and
    // must pass.
    if (c == 0 && byte != 0) {
      out.bad_at = out.text.size();
      return out;
    }
    out.text.push_back(c);
  }
  return out;
}

bool LooksLikeWindows1255(std::string_view bytes) {
  std::size_t letters = 0, code_page_letters = 0;
  bool run = false;
  // 0 is no letter, so the first byte alone cannot count as a run.
  unsigned char before = 0;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (IsWindows1255Letter(b)) {
      ++letters;
      run = run || IsWindows1255Letter(before);
    }
    if (IsCodePageLetter(b)) ++code_page_letters;
    before = b;
  }
  // Equal counts are not enough: E0 E1 93 passes with two letters against one, E0 E1 80 81 fails
  // with two against two.
  return run && code_page_letters < letters;
}

bool LooksLikeCodePage(std::string_view bytes) {
  bool letters = false;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (IsWindows1255Letter(b)) return false;
    letters = letters || IsCodePageLetter(b);
  }
  // The byte ranges alone cannot rule out UTF-8: alef is D7 90 there, and 90h is also a code-page
  // letter. Decoding stops at the first bad byte, so only Hebrew before it counts.
  const DecodedText utf8 = DecodeUtf8(bytes);
  const bool utf8_hebrew = std::any_of(utf8.text.begin(), utf8.text.end(), [](char32_t c) { return c >= kAlef && c <= kTav; });
  return letters && !utf8_hebrew;
}

// Each character becomes one byte, so positions in `bytes` and `text` agree. ReadSource relies on
// that: LineFault has already put "?" for characters without a place, and the line keeps its
// length.
CodePageResult ToCodePage(const CodePoints& text) {
  CodePageResult out;
  out.bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = CodePointToByte(text[i]);
    if (!byte) {
      out.bad_at = i;
      return out;
    }
    out.bytes.push_back(static_cast<char>(*byte));
  }
  return out;
}

// Byte positions stay character positions, so DecodeLessonText can use ranges laid out on the
// bytes to index these characters.
CodePoints FromCodePage(std::string_view bytes) {
  CodePoints out;
  out.reserve(bytes.size());
  for (char b : bytes) out.push_back(ByteToCodePoint(static_cast<std::uint8_t>(b)));
  return out;
}

std::string DescribeCodePoint(char32_t c) {
  // Room for "U+", the eight digits a 32-bit value can need, and the closing NUL.
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  // Space, DEL and the control ranges 00h to 1Fh and 80h to 9Fh are named by code alone, as they
  // would show nothing or disturb the message.
  const bool printable = c > 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
  return printable ? std::string(code) + " " + EncodeUtf8(CodePoints(1, c)) : std::string(code);
}

std::string NoPlaceInCodePage(char32_t c) {
  // The Hebrew block's marks: cantillation U+0591..U+05AF, points U+05B0..U+05C7 (letters start
  // at U+05D0). The lessons' code page has letters only, so a pointed text must lose its points.
  constexpr char32_t kFirstHebrewMark = 0x0591;
  // The range is tested whole, so U+05B0 gets the longer advice while U+20AC gets the short
  // message.
  constexpr char32_t kLastHebrewMark = 0x05C7;
  const bool mark = c >= kFirstHebrewMark && c <= kLastHebrewMark;
  return mark ? Tr("%s has no place in the Hebrew code page (it has letters only: remove the vowel points and marks)",
                 DescribeCodePoint(c))
              : Tr("%s has no place in the Hebrew code page", DescribeCodePoint(c));
}

}  // namespace slate::text
