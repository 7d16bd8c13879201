// The title a learner knows a lesson by: its opening window's title bar, else its first title
// bar, else its name.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "shell/course_list.h"

namespace slate::shell {
namespace {

// Cases that expect "L1" are expecting this default: it is the name handed in, which comes back
// when the text yields no title.
std::string TitleOf(std::string_view text, std::string_view name = "L1") {
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  return LessonTitle(bytes, name);
}

// In the first case OTHER's bar stands earlier in the text, yet MENU's wins because #PAT opens
// with INTRO,MENU. With DATA,D1 no window is called D1, so the first bar found, in D1F, counts. A
// bar of three spaces is passed over for the next window's.
TEST(LessonTitleTest, TakesTheTitleBarOfTheWindowThePathOpensWith) {
  const struct {
    const char* what;
    const char* text;
    const char* title;
  } cases[] = {
      {"the opening window's title",
       "#PAT=INTRO,MENU\n#WIN=0,OTHER,2\n#BAR=1,3,1,OTHER TITLE\n#END\n"
       "#WIN=0,MENU,2\n#BAR=1,3,1,THE MENU\n#END\n",
       "THE MENU"},
      {"the title as the player cuts it, before a comma",
       "#PAT=INTRO,MENU\n#WIN=0,MENU,2\n#BAR=1,3,1,FIRST,SECOND\n#END\n", "FIRST"},
      {"a path whose first entry names no window",
       "#PAT=DATA,D1\n#WIN=0,D1MAINDATA,2\n#END\n#WIN=0,D1F,2\n#BAR=1,3,1,DATA\n#END\n", "DATA"},
      {"an empty title is no title",
       "#PAT=INTRO,MENU\n#WIN=0,MENU,2\n#BAR=1,3,1,   \n#END\n#WIN=0,B,2\n#BAR=1,3,1,B\n#END\n", "B"},
      {"a BAR line outside a window is no title", "#PAT=INTRO,MENU\n#BAR=1,3,1,LOOSE\n", "L1"},
      {"no title bar at all", "#PAT=INTRO,MENU\n#WIN=0,MENU,2\n#TEX=1,1\nHELLO\n#END\n", "L1"},
      {"nothing", "", "L1"},
  };
  // TitleOf returns a std::string, so this compares characters, not pointers.
  for (const auto& c : cases) EXPECT_EQ(TitleOf(c.text), c.title) << c.what;
}

}  // namespace
}  // namespace slate::shell
