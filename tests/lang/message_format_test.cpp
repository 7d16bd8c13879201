// Filling in the directives of the player's messages.
#include "lang/message_format.h"

#include <gtest/gtest.h>

#include "lang/words.h"

namespace slate::lang {
namespace {

TEST(MessageFormatTest, FillsDirectivesInOrderOrByNumber) {
  struct Case {
    const char* pattern;
    const char* out;
  };
  const Case cases[] = {
      {"cannot read %s: %s", "cannot read a.def: gone"},
      {"%2$s before %1$s", "gone before a.def"},
      {"%d%% done", "a.def% done"},
      {"50% off %s", "50% off a.def"},   // a lone % is kept, and takes no argument
      {"%s %s %s", "a.def gone %s"},     // beyond the arguments: left as it stands
      {"%9$s", "%9$s"},
      {"%x %s", "%x a.def"},
      {"ends in %", "ends in %"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatMessage(c.pattern, {"a.def", "gone"}), c.out) << c.pattern;
}

TEST(MessageFormatTest, ArgumentsOfEveryKindAreWrittenAsText) {
  EXPECT_EQ(Tr("%s/%d/%s/%c/%d", std::string("s"), 42, "lit", 'c', -7L), "s/42/lit/c/-7");
  EXPECT_EQ(TrN("%d lesson", "%d lessons", 1), "1 lesson");
  EXPECT_EQ(TrN("%d lesson of %s", "%d lessons of %s", 12, "alef"), "12 lessons of alef");
}

}  // namespace
}  // namespace slate::lang
