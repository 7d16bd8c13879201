// The lessons' Hebrew code page, Windows-1255 and UTF-8, held against glibc's own converters.
#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
#include <string>

#include "text/codepage.h"

namespace slate::text {
namespace {

CodePoints U(std::string_view utf8) { return DecodeUtf8(utf8).text; }

// The character that glibc's own converter gives for one byte of an encoding, when it gives one.
std::optional<char32_t> IconvCodePoint(const char* encoding, std::uint8_t byte) {
  iconv_t cd = iconv_open("UTF-32LE", encoding);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[4] = {};
  char* in_at = in;
  char* out_at = reinterpret_cast<char*>(out);
  std::size_t in_left = 1, out_left = 4;
  std::size_t converted = iconv(cd, &in_at, &in_left, &out_at, &out_left);
  // Windows-1255's converter holds a letter back until it knows no point follows: flush it.
  if (converted != static_cast<std::size_t>(-1)) converted = iconv(cd, nullptr, nullptr, &out_at, &out_left);
  iconv_close(cd);
  if (converted == static_cast<std::size_t>(-1) || out_left != 0) return std::nullopt;
  return static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
}

TEST(CodePageTest, EveryByteStandsForTheCharacterIconvGivesIt) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(ByteToCodePoint(byte), IconvCodePoint("CP862", byte)) << "byte " << b;
    EXPECT_EQ(CodePointToByte(ByteToCodePoint(byte)), byte) << "byte " << b;
  }
}

TEST(CodePageTest, TheHebrewLettersRunFromAlefAt128ToTavAt154) {
  EXPECT_EQ(CodePointToByte(U'\u05D0'), 128);  // alef
  EXPECT_EQ(CodePointToByte(U'\u05DA'), 138);  // final kaf
  EXPECT_EQ(CodePointToByte(U'\u05EA'), 154);  // tav
}

TEST(CodePageTest, CharactersWithoutAPlaceHaveNoByte) {
  for (char32_t c : {U'\u20AC', U'\u0627', U'\u05B0', U'\u200F', U'\u00E9', U'\U0001F600'})
    EXPECT_FALSE(CodePointToByte(c).has_value()) << DescribeCodePoint(c);
  EXPECT_EQ(ToCodePage(U("ab€c")).bad_at, 2u);
}

TEST(Utf8Test, NamesTheCharacterWhereTheTextStopsBeingUtf8) {
  const struct {
    const char* bytes;
    std::size_t bad_at;
  } cases[] = {
      {"ab\xC0\xAF", 2},      // an overlong slash
      {"\xED\xA0\x80", 0},    // a surrogate
      {"\xD7\x90\xD7", 1},    // alef, then a letter cut short
      {"x\x90y", 1},          // a lone continuation byte
      {"\xF8\x88\x80\x80", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes).bad_at, c.bad_at) << c.bytes;
  const Utf8Result good = DecodeUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D!");
  EXPECT_FALSE(good.bad_at.has_value());
  EXPECT_EQ(good.text, (CodePoints{0x05E9, 0x05DC, 0x05D5, 0x05DD, '!'}));
  EXPECT_EQ(EncodeUtf8(good.text), "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D!");
}

TEST(Windows1255Test, EveryByteStandsForTheCharacterIconvGivesItOrForNone) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    const DecodedText d = DecodeWindows1255(std::string(1, static_cast<char>(byte)));
    const std::optional<char32_t> expected = IconvCodePoint("CP1255", byte);
    if (expected) {
      EXPECT_FALSE(d.bad_at.has_value()) << "byte " << b;
      ASSERT_EQ(d.text.size(), 1u) << "byte " << b;
      EXPECT_EQ(d.text[0], *expected) << "byte " << b;
    } else {
      EXPECT_EQ(d.bad_at, 0u) << "byte " << b;
    }
  }
  const DecodedText shalom = DecodeWindows1255("\xF9\xEC\xE5\xED!");
  EXPECT_EQ(EncodeUtf8(shalom.text), "שלום!");
  EXPECT_EQ(DecodeWindows1255("ab\xFF").bad_at, 2u);
}

TEST(Windows1255Test, HebrewIsToldFromUtf8AndFromTheCodePage) {
  const std::string windows = "\xF9\xEC\xE5\xED \xF2\xE5\xEC\xED";  // two words in Windows-1255
  const std::string dos = ToCodePage(U("שלום עולם")).bytes;
  EXPECT_TRUE(LooksLikeWindows1255(windows));
  EXPECT_TRUE(LooksLikeWindows1255(windows + " \x93quoted\x94"));  // its own quotes lie at 93h and 94h
  EXPECT_FALSE(LooksLikeWindows1255("שלום עולם"));                  // UTF-8 Hebrew: D7h, then 80h to AAh
  EXPECT_FALSE(LooksLikeWindows1255(dos));
  EXPECT_FALSE(LooksLikeWindows1255("caf\xE9"));                     // one letter of Latin-1 is no run
  EXPECT_TRUE(LooksLikeCodePage(dos));
  EXPECT_FALSE(LooksLikeCodePage(windows));
  EXPECT_FALSE(LooksLikeCodePage("plain ASCII"));
}

}  // namespace
}  // namespace slate::text
