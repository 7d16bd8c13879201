// The learner record's JSON: what the reader takes and refuses, and strings written back.
#include "record/json.h"

#include <gtest/gtest.h>

#include <string>

namespace slate::record {
namespace {

TEST(JsonTest, ReadsObjectsArraysAndEveryKindOfValue) {
  const JsonRead read = ParseJson(R"( {"a": [1, -2.5e2, true, false, null], "b": {"c": "d\u00e9\n"}} )");
  ASSERT_TRUE(read.value) << read.error;
  const JsonValue::Array* a = read.value->Member("a")->AsArray();
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->size(), 5u);
  EXPECT_EQ((*a)[0].Number(), 1.0);
  EXPECT_EQ((*a)[1].Number(), -250.0);
  EXPECT_EQ((*a)[2].Bool(), true);
  EXPECT_EQ((*a)[3].Bool(), false);
  EXPECT_TRUE((*a)[4].IsNull());
  EXPECT_EQ(*read.value->Path({"b", "c"})->String(), "d\xC3\xA9\n");
  // A path whose last member is absent gives a null pointer, so a caller must test it before
  // reading the value.
  EXPECT_EQ(read.value->Path({"b", "x"}), nullptr);
}

TEST(JsonTest, ReadsASurrogatePairAsOneCharacter) {
  const JsonRead read = ParseJson(R"("\ud83d\ude00")");
  ASSERT_TRUE(read.value) << read.error;
  // The two halves join into U+1F600, four bytes in UTF-8; encoding each half by itself would give
  // six bytes that are no valid UTF-8.
  EXPECT_EQ(*read.value->String(), "\xF0\x9F\x98\x80");
}

// Texts that are no JSON, each with whether it is a value cut short by the text's end.
struct Refused {
  std::string text;
  // True when more text could still have completed the value, false when nothing added could mend
  // it.
  bool ended_early;
};

class JsonRefusalTest : public ::testing::TestWithParam<Refused> {};

TEST_P(JsonRefusalTest, RefusesTheText) {
  const JsonRead read = ParseJson(GetParam().text);
  EXPECT_FALSE(read.value);
  EXPECT_FALSE(read.error.empty());
  EXPECT_EQ(read.ended_early, GetParam().ended_early) << read.error;
}

// The near pairs show the line between the two: a lone D7 may still get its second byte, but FF
// can begin no character; "tr" may become true, but [01] is already wrong. The brackets of the
// last text balance, so only their depth can refuse them.
INSTANTIATE_TEST_SUITE_P(
    NoJson, JsonRefusalTest,
    ::testing::Values(Refused{"", true}, Refused{"{", true}, Refused{R"({"a":1)", true}, Refused{R"({"a":tr)", true},
                      Refused{R"({"a":"b)", true}, Refused{"\"\xD7", true}, Refused{"[1,", true},
                      Refused{"{} x", false}, Refused{R"({"a":1,"a":2})", false}, Refused{"[01]", false},
                      Refused{"[1.]", false}, Refused{"\"\x01\"", false}, Refused{"\"\xFF\"", false},
                      Refused{R"("\ud800")", false}, Refused{R"("\x")", false}, Refused{"{'a':1}", false},
                      Refused{"[1e999]", false}, Refused{std::string(kMaxJsonDepth + 1, '[') +
                                                             std::string(kMaxJsonDepth + 1, ']'),
                                                         false}));

TEST(JsonTest, TakesNestingUpToItsBound) {
  // Exactly the bound is taken; the refusal list holds the same text one level deeper.
  EXPECT_TRUE(ParseJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']')).value);
}

TEST(JsonTest, WritesTextThatReadsBackAndMendsBytesThatAreNoUtf8) {
  std::string out;
  AppendJsonText(out, "a\"b\\c\n\x01 \xD7\x90");
  EXPECT_EQ(out, "\"a\\\"b\\\\c\\n\\u0001 \xD7\x90\"");
  EXPECT_EQ(*ParseJson(out).value->String(), "a\"b\\c\n\x01 \xD7\x90");
  out.clear();
  AppendJsonText(out, "x\xFFy");
  // The bad byte becomes U+FFFD, so the text reads back as valid but the byte itself is lost.
  EXPECT_EQ(*ParseJson(out).value->String(), "x\xEF\xBF\xBDy");
}

TEST(JsonTest, WritesTheLessonsNamesInTheirCodePageAndReadsTheBytesBack) {
  const std::string name = "A\x80\x9A";  // A, alef, tav
  std::string out;
  AppendJsonCodePage(out, name);
  EXPECT_EQ(out, "\"A\xD7\x90\xD7\xAA\"");
  // Bytes 80 and 9A go out as U+05D0 and U+05EA and return unchanged, unlike the mended byte
  // above. A character with no place in the code page gives no result.
  EXPECT_EQ(CodePageOfJsonText(*ParseJson(out).value->String()), name);
  EXPECT_FALSE(CodePageOfJsonText("\xF0\x9F\x98\x80"));
}

}  // namespace
}  // namespace slate::record
