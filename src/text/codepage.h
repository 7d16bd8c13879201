// The lessons' 8-bit code page (the DOS Hebrew code page, 862: alef is 128, tav 154, the
// lower half ASCII) and UTF-8, the text of modern editors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace slate::text {

using CodePoints = std::u32string;

inline constexpr std::uint8_t kAlefByte = 0x80;
inline constexpr std::uint8_t kTavByte = 0x9A;
inline constexpr char32_t kAlef = U'\u05D0';
inline constexpr char32_t kTav = U'\u05EA';

// The character that the code page's byte stands for.
char32_t ByteToCodePoint(std::uint8_t byte);
// The byte of the code page for a character, or nothing when it has no place there.
std::optional<std::uint8_t> CodePointToByte(char32_t c);

// The characters of a text in some encoding, and where it stops being text of that encoding,
// for the message that names it.
struct DecodedText {
  CodePoints text;
  std::optional<std::size_t> bad_at;  // 0-based character position of the first bad byte
};
using Utf8Result = DecodedText;

// The characters of UTF-8 text; stops at the first byte that is not well-formed UTF-8
// (overlong forms and surrogates included).
Utf8Result DecodeUtf8(std::string_view bytes);
// The character that starts at bytes[i] and its length in bytes; length 0 when no well-formed
// UTF-8 character starts there.
std::pair<char32_t, std::size_t> DecodeUtf8At(std::string_view bytes, std::size_t i);
// The UTF-8 form of characters.
std::string EncodeUtf8(const CodePoints& text);
// Appends the UTF-8 form of one character.
void AppendUtf8(std::string& out, char32_t c);

// The characters of Windows-1255 text (what Windows editors write Hebrew in: alef is byte E0h,
// tav FAh, the vowel points C0h to D2h); stops at the first byte that stands for no character.
DecodedText DecodeWindows1255(std::string_view bytes);

// The first and last letters of Windows-1255 Hebrew, alef and tav.
inline constexpr unsigned char kWindows1255Alef = 0xE0;
inline constexpr unsigned char kWindows1255Tav = 0xFA;
// Whether byte `b` is a Hebrew letter in Windows-1255.
bool IsWindows1255Letter(unsigned char b);

// Whether bytes look like Windows-1255 Hebrew rather than UTF-8 or the lessons' code page: runs
// of its letters (bytes E0h to FAh, which UTF-8 never puts side by side) and fewer bytes of the
// code page's letters (80h to 9Ah, some of them Windows-1255's quotes and dashes) than of them.
bool LooksLikeWindows1255(std::string_view bytes);
// Whether bytes look like Hebrew in the lessons' code page already: its letters (80h to 9Ah),
// none of Windows-1255's, and no well-formed UTF-8 Hebrew.
bool LooksLikeCodePage(std::string_view bytes);

// The bytes of characters that all have a place in the code page; `bad_at` (0-based) names
// the first that has none.
struct CodePageResult {
  std::string bytes;
  std::optional<std::size_t> bad_at;
};
// The code-page bytes of characters, or the first that has no place there.
CodePageResult ToCodePage(const CodePoints& text);
// The characters of code-page bytes (every byte has one).
CodePoints FromCodePage(std::string_view bytes);

// "U+05D0" and, when printable, the character itself, for messages.
std::string DescribeCodePoint(char32_t c);

// Why character `c` cannot be written in a lesson: "U+20AC € has no place in the Hebrew code
// page", with what to do for the Hebrew marks (vowel points, cantillation) the code page has not.
std::string NoPlaceInCodePage(char32_t c);

}  // namespace slate::text
