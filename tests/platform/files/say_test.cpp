// The player's one line on standard error: whatever a name from a lesson holds, the line is
// one line, whole, and sends the terminal no commands.
#include "platform/files/say.h"

#include <gtest/gtest.h>

#include <string>

namespace slate::platform {
namespace {

TEST(SayTest, APrintableLineShowsNulAndControlCharactersAndKeepsHebrew) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"COMMON.DEF: cannot read the include file", "COMMON.DEF: cannot read the include file"},
      {std::string("COM\0X.DEF", 9), "COM\\0X.DEF"},
      {"\x1b[2Jgone", "\\x1B[2Jgone"},
      {"two\nlines\r", "two\\x0Alines\\x0D"},
      {"tab\there\x7f", "tab\\x09here\\x7F"},
      {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D.DEF and \x80\x81", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D.DEF and \x80\x81"},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintableLine(c.text), c.shown);
}

}  // namespace
}  // namespace slate::platform
