// The help screen, in the frame of the player's own screens.
#include "shell/help_screen.h"

#include "core/runtime.h"
#include "lang/words.h"
#include "platform/files/user_dirs.h"
#include "shell/own_screen.h"
#include "shell/screen_words.h"

namespace slate::shell {

using lang::Tr;

namespace {

constexpr int kFirstLineY = 20;
constexpr int kLineSpacing = 9;
// A heading stands a little apart from the text above it.
constexpr int kHeadingGap = 3;
// The characters of a line between the margins.
constexpr std::size_t kLineChars = (kScreenRight - kScreenMargin + 1) / kGlyphWidth;

void AddParagraph(std::vector<HelpLine>& lines, const std::string& words) {
  for (std::string& line : WrapWords(words, kLineChars)) lines.push_back({HelpLine::Kind::kText, std::move(line)});
}

}  // namespace

std::vector<HelpLine> HelpLines(const std::string& screenshots) {
  std::vector<HelpLine> lines;
  lines.push_back({HelpLine::Kind::kHeading, Tr("Keys")});
  AddParagraph(lines, Tr("A click, or Enter: picks what the pointer is on"));
  AddParagraph(lines, Tr("Arrow keys: move the pointer"));
  AddParagraph(lines, Tr("F1: this help   Esc: back, or leave the list"));
  AddParagraph(lines, Tr("In a window: Ctrl+M sound off and on, Alt+Enter full screen, Ctrl+Q quit"));
  lines.push_back({HelpLine::Kind::kHeading, Tr("Opening a course")});
  AddParagraph(lines, Tr("In the list of lessons, O or the Open a course button shows the demo course, the courses "
                         "opened last and your folders, or lets you type a folder's path. A course folder dropped "
                         "on the window opens as well."));
  lines.push_back({HelpLine::Kind::kHeading, Tr("Saving the screen")});
  AddParagraph(lines, Tr("F12 saves a picture of the screen in %s", screenshots));
  return lines;
}

void RunHelpScreen(Runtime& rt) {
  DrawScreenFrame(rt, Tr("Help"));
  int y = kFirstLineY;
  bool first = true;
  for (const HelpLine& line : HelpLines(PathWords(platform::ScreenshotFolder().string()))) {
    if (line.kind == HelpLine::Kind::kHeading && !first) y += kHeadingGap;
    const bool heading = line.kind == HelpLine::Kind::kHeading;
    DrawWords(rt, line.words, y, Placed(kScreenLine), Side::kStart, heading ? kCyan : kWhite);
    y += kLineSpacing;
    first = false;
  }
  DrawWords(rt, Tr("Any key or a click goes back."), kHintY, Placed(kScreenLine), Side::kStart, kCyan);
  rt.plat.Present();
  ScreenReader reader(rt);
  for (;;) {
    const ScreenInput in = reader.Read();
    if (in.pressed || !in.keys.empty()) return;
  }
}

void ShowHelpOverCourse(Runtime& course) {
  const ScreenOver over(course, ScreenOver::Restore::kKeepScreen);
  Runtime own(course.plat, course.dir, course.trace);
  StartOwnScreen(own);
  RunHelpScreen(own);
}

}  // namespace slate::shell
