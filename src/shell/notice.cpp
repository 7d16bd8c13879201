// The notice, drawn with the own screens' frame on a screen of its own and taken from there.
#include "shell/notice.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "gfx/surface.h"
#include "platform/files/course_dir.h"
#include "platform/files/display_memory.h"
#include "platform/files/say.h"
#include "platform/files/trace.h"
#include "platform/machine/headless.h"
#include "shell/own_screen.h"
#include "shell/screen_words.h"

namespace slate::shell {

namespace {

constexpr int kLineSpacing = 9;
// Above the first line a cyan rule and two rows of the bar; text drawn at y covers y-1 to y+5.
constexpr int kTextTop = 4;
constexpr int kBottomRows = 2;
constexpr std::string_view kMore = "...";

// The words as they are drawn: a path in them (a "/" that begins a word) reads from the left in
// a line of either direction, its first separator with it.
std::string WithPaths(std::string_view message) {
  std::string out;
  for (std::size_t i = 0; i < message.size(); ++i) {
    const bool begins_word = i == 0 || message[i - 1] == ' ' || message[i - 1] == '-' || message[i - 1] == '(';
    out += message[i] == '/' && begins_word ? PathWords(message.substr(i, 1)) : std::string(1, message[i]);
  }
  return out;
}

// The lines of the notice: the words wrapped, at most kNoticeLines of them.
std::vector<std::string> NoticeLines(std::string_view message) {
  std::vector<std::string> lines = WrapWords(WithPaths(message), kScreenLineChars);
  if (lines.empty()) lines.emplace_back();
  if (lines.size() > static_cast<std::size_t>(kNoticeLines)) {
    lines.resize(kNoticeLines);
    std::string& last = lines.back();
    while (!last.empty() && CharacterCount(last) + kMore.size() > kScreenLineChars) {
      // A whole character goes: its continuation bytes, then its first.
      while (!last.empty() && (static_cast<unsigned char>(last.back()) & 0xC0) == 0x80) last.pop_back();
      if (!last.empty()) last.pop_back();
    }
    last += kMore;
  }
  return lines;
}

}  // namespace

platform::NoticePicture DrawNotice(std::string_view message) {
  const std::vector<std::string> lines = NoticeLines(message);
  const int height = kTextTop + kLineSpacing * static_cast<int>(lines.size()) - kLineSpacing + 6 + kBottomRows;
  const int top = platform::kScreenHeight - height;
  // A screen of its own: the display memory the learner sees is never touched.
  platform::Trace trace;
  platform::HeadlessPlatform scratch(trace);
  const platform::CourseDir dir(".");
  Runtime rt(scratch, dir, trace);
  StartOwnScreen(rt);
  gfx::FillBox(rt, 0, static_cast<std::int16_t>(top), gfx::kMaxX, gfx::kMaxY, kMagenta);
  gfx::FillBox(rt, 0, static_cast<std::int16_t>(top), gfx::kMaxX, static_cast<std::int16_t>(top), kCyan);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    DrawWords(rt, lines[i], top + kTextTop + kLineSpacing * static_cast<int>(i), Placed(kScreenLine), Side::kStart,
              kWhite);
  }
  platform::NoticePicture notice;
  notice.height = height;
  for (int y = top; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) notice.values.push_back(gfx::GetPixel(rt, x, y));
  }
  return notice;
}

void Tell(platform::Platform& plat, std::string_view message) {
  platform::Say(message);
  plat.ShowNotice(message);
}

}  // namespace slate::shell
