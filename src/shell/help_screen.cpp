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
constexpr int kHeadingGap = 3;

// Headings do not come through here: they are pushed unwrapped, so a translated heading has to fit
// on one line.
void AddParagraph(std::vector<HelpLine>& lines, const std::string& words) {
  for (std::string& line : WrapWords(words, kScreenLineChars)) lines.push_back({HelpLine::Kind::kText, std::move(line)});
}

}  // namespace

// `screenshots` chooses the words as well as filling in the folder: a value gives the window's
// help, nothing gives the page's.
std::vector<HelpLine> HelpLines(const std::optional<std::string>& screenshots) {
  std::vector<HelpLine> lines;
  lines.push_back({HelpLine::Kind::kHeading, Tr("Keys")});
  AddParagraph(lines, Tr("A click, or Enter: picks what the pointer is on"));
  AddParagraph(lines, Tr("Arrow keys: move the pointer"));
  AddParagraph(lines, Tr("Tab, Shift+Tab: the next or the previous choice"));
  AddParagraph(lines, Tr("F1: this help   Esc: back, or leave the list"));
  // Only a window saves its shots in a folder; the page, which has neither Ctrl+Q nor the
  // course browser, opens courses with a button of its own.
  const bool window = screenshots.has_value();
  if (window) {
    AddParagraph(lines, Tr("In a window: Ctrl+M sound off and on, Alt+Enter full screen, F2 read aloud, Ctrl+Q quit"));
    AddParagraph(lines, Tr("F12: saves a picture of the screen in %s", *screenshots));
  } else {
    AddParagraph(lines, Tr("Ctrl+M sound off and on, Alt+Enter full screen, F2 read aloud"));
    AddParagraph(lines, Tr("F12: saves a picture of the screen among your downloads"));
  }
  lines.push_back({HelpLine::Kind::kHeading, Tr("Opening a course")});
  AddParagraph(lines, window ? Tr("In the list of lessons, O or the Open a course button shows the demo course, the "
                                  "courses opened last and your folders, or lets you type a folder's path. A course "
                                  "folder dropped on the window opens as well.")
                             : Tr("The page's Open button opens a course folder or a course file (.slate, .zip) from "
                                  "your computer; one dropped on the page opens as well."));
  return lines;
}

namespace {

// The y of each line, headings a little apart from the text above them.
std::vector<int> LineTops(const std::vector<HelpLine>& lines) {
  std::vector<int> tops;
  int y = kFirstLineY;
  for (const HelpLine& line : lines) {
    // The first heading gets no gap, so the text starts at kFirstLineY. A heading, one line of
    // text and another heading stand at 20, 29 and 41 (29 + 9 + 3).
    if (line.kind == HelpLine::Kind::kHeading && !tops.empty()) y += kHeadingGap;
    tops.push_back(y);
    y += kLineSpacing;
  }
  // One entry more than there are lines: where a further text line would stand. HelpBottom counts
  // back from it, and it keeps back() valid for an empty list. For tops of 20, 29 and 41 it is 50,
  // which gives 50 - 9 + 6 = 47, the row just below the last text.
  tops.push_back(y);
  return tops;
}

}  // namespace

// Text drawn at y covers the rows up to y + 5.
int HelpBottom(const std::vector<HelpLine>& lines) { return LineTops(lines).back() - kLineSpacing + 6; }

void DrawHelpScreen(Runtime& rt, const std::optional<std::string>& screenshots) {
  DrawScreenFrame(rt, Tr("Help"));
  const std::vector<HelpLine> lines =
      HelpLines(screenshots ? std::optional<std::string>(PathWords(*screenshots)) : std::nullopt);
  const std::vector<int> tops = LineTops(lines);
  // Goes by `lines` and not by `tops`, whose last entry belongs to no line.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool heading = lines[i].kind == HelpLine::Kind::kHeading;
    DrawWords(rt, lines[i].words, tops[i], Placed(kScreenLine), Side::kStart, heading ? kCyan : kWhite);
  }
  DrawWords(rt, Tr("Any key or a click goes back."), kHintY, Placed(kScreenLine), Side::kStart, kCyan);
  rt.plat.Present();
}

void RunHelpScreen(Runtime& rt) {
  DrawHelpScreen(rt, rt.plat.SavesShotsAsDownloads() ? std::nullopt
                                                     : std::optional<std::string>(platform::ScreenshotFolder().string()));
  ScreenReader reader(rt);
  for (;;) {
    const ScreenInput in = reader.Read();
    // Input that brings neither a press nor a key keeps the help up, and the loop reads on.
    if (in.pressed || !in.keys.empty()) return;
  }
}

void ShowHelpOverCourse(Runtime& course) {
  // Declared before `own` and so destroyed after it: the help's Runtime is already gone when this
  // object's destructor runs.
  const ScreenOver over(course, ScreenOver::Restore::kKeepScreen);
  // The help draws and reads through a Runtime of its own, built on the course's platform, folder
  // and trace, so RunHelpScreen is not handed the lesson's.
  Runtime own(course.plat, course.dir, course.trace);
  StartOwnScreen(own);
  RunHelpScreen(own);
}

}  // namespace slate::shell
