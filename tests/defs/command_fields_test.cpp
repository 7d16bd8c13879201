// The command field parsers: what of a BAR line is its title, and where the title lies.
#include "defs/command_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defs/lines.h"

namespace slate::defs {
namespace {

TEST(BarFieldsTest, TheTitleIsTheRestAfterTheThirdFieldCutAtACommaOrAtForty) {
  struct Case {
    std::string line;
    std::string title;
    std::size_t title_begin;
    TitleCut cut;
  };
  // Offsets count from zero: "#BAR=" takes 0 to 4 and "1,2,3," takes 5 to 10, so the title begins
  // at 11. Blanks around the numbers move it on, and the title keeps its own leading blank. With
  // fewer than three fields the title is empty and begins at the end of the line, 8 for
  // "#BAR=1,2".
  const std::vector<Case> cases = {
      {"#BAR=1,2,3,Title", "Title", 11, TitleCut::kWhole},
      {"#BAR=1,2,3,Title,more", "Title", 11, TitleCut::kAtComma},
      {"#BAR=1, 2 ,3, Spaced title", " Spaced title", 13, TitleCut::kWhole},
      {"#BAR=1,2,3," + std::string(45, 'x'), std::string(40, 'x'), 11, TitleCut::kAtLength},
      {"#BAR=1,2,3,", "", 11, TitleCut::kWhole},
      {"#BAR=1,2", "", 8, TitleCut::kWhole},
  };
  for (const Case& c : cases) {
    const int equals = ClassifyLine(c.line, true, '#').equals;
    const BarFields bar = ReadBarFields(c.line, equals);
    EXPECT_EQ(bar.title, c.title) << c.line;
    EXPECT_EQ(bar.title_begin, c.title_begin) << c.line;
    EXPECT_EQ(bar.cut, c.cut) << c.line;
    // The offset may equal the line's length, where substr still gives an empty string; a larger
    // one would throw.
    EXPECT_EQ(c.line.substr(bar.title_begin, bar.title.size()), bar.title) << c.line;
  }
}

}  // namespace
}  // namespace slate::defs
