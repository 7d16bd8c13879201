// The frame of the player's own screens, drawn with the player's surface and the chooser's font
// in the screen's four colours, laid out from the right in a language written from the right.
#include "shell/own_screen.h"

#include <algorithm>
#include <exception>

#include "core/runtime.h"
#include "gfx/font.h"
#include "gfx/surface.h"
#include "platform/files/keys.h"
#include "shell/chooser_font.h"

namespace slate::shell {

namespace {

constexpr int kTitleTextY = 4;
// The place's name in the title bar takes at most this many characters.
constexpr int kPlaceChars = 30;
constexpr int kButtonTextDy = 5;
constexpr int kButtonPadding = 4;
constexpr int kButtonGap = 6;
constexpr int kLeftButton = 1;

// What a button's box says.
std::string ButtonText(const ScreenButton& b) { return b.key + " " + b.words; }

// The columns of each button's box, as the run's language places them.
std::vector<ScreenSpan> ButtonSpans(const std::vector<ScreenButton>& buttons) {
  std::vector<ScreenSpan> spans;
  int left = kScreenMargin;
  for (const ScreenButton& b : buttons) {
    const int chars = static_cast<int>(CharacterCount(ButtonText(b)));
    const int right = std::min(kScreenRight, left + chars * kGlyphWidth + 2 * kButtonPadding);
    spans.push_back(Placed({left, right}));
    left = right + kButtonGap;
  }
  return spans;
}

}  // namespace

void StartOwnScreen(Runtime& rt) {
  gfx::InitGraph(rt);
  gfx::UseSmallFont(rt, kChooserFont);
}

void DrawScreenFrame(Runtime& rt, const std::string& place) {
  gfx::ClearDevice(rt);
  gfx::FillBox(rt, 0, 0, gfx::kMaxX, kTitleBottom, kMagenta);
  // The program's name is a name: it is not translated.
  DrawWords(rt, "SLATE", kTitleTextY, Placed(kScreenLine), Side::kStart, kWhite);
  const ScreenSpan room{kScreenRight - kGlyphWidth * kPlaceChars + 1, kScreenRight};
  DrawWords(rt, place, kTitleTextY, Placed(room), Side::kEnd, kWhite);
}

void DrawButtons(Runtime& rt, const std::vector<ScreenButton>& buttons) {
  const std::vector<ScreenSpan> spans = ButtonSpans(buttons);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const ScreenSpan s = spans[i];
    gfx::SetColor(rt, kCyan);
    gfx::Rectangle(rt, s.left, kButtonTop, s.right, kButtonBottom);
    const ScreenSpan inside{s.left + kButtonPadding, s.right - kButtonPadding};
    DrawWords(rt, ButtonText(buttons[i]), kButtonTop + kButtonTextDy, inside, Side::kStart, kWhite);
  }
}

int ButtonAt(const std::vector<ScreenButton>& buttons, platform::ScreenPoint at) {
  if (at.y < kButtonTop || at.y > kButtonBottom) return -1;
  const std::vector<ScreenSpan> spans = ButtonSpans(buttons);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    if (at.x >= spans[i].left && at.x <= spans[i].right) return static_cast<int>(i);
  }
  return -1;
}

int ButtonForKey(const std::vector<ScreenButton>& buttons, int key) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (key != kNoKey && std::find(buttons[i].codes.begin(), buttons[i].codes.end(), key) != buttons[i].codes.end())
      return static_cast<int>(i);
  }
  return -1;
}

int ReadScreenKey(Runtime& rt) {
  const std::uint8_t code = rt.plat.ReadKey();
  if (code != platform::kExtendedKey) return code;
  return kExtendedCode + rt.plat.ReadKey();
}

ScreenReader::ScreenReader(Runtime& rt) : rt_(rt), mouse_(rt.plat.MouseReset()) {
  if (mouse_) rt.plat.MouseShowPointer();
}

ScreenInput ScreenReader::Read() {
  rt_.plat.BeginPointerRead();
  ScreenInput in;
  if (mouse_) {
    const platform::MouseState m = rt_.plat.MouseReadState();
    const platform::ScreenPoint at{m.x / 2, m.y};
    if (last_ && (at.x != last_->x || at.y != last_->y)) in.moved = at;
    if ((m.buttons & kLeftButton) && !(last_buttons_ & kLeftButton)) in.pressed = at;
    last_ = at;
    last_buttons_ = m.buttons;
  }
  while (rt_.plat.KeyWaiting()) in.keys.push_back(ReadScreenKey(rt_));
  return in;
}

ScreenOver::ScreenOver(Runtime& course, Restore restore)
    : course_(course),
      restore_(restore),
      background_(course.plat.BackgroundColour()),
      exceptions_(std::uncaught_exceptions()) {
  const auto vram = course.plat.DisplayMemory();
  std::copy(vram.begin(), vram.end(), screen_.begin());
}

ScreenOver::~ScreenOver() {
  if (std::uncaught_exceptions() > exceptions_) return;
  const auto vram = course_.plat.DisplayMemory();
  gfx::GfxState& g = course_.gfx;
  if (restore_ == Restore::kKeepScreen) {
    std::copy(screen_.begin(), screen_.end(), vram.begin());
  } else {
    std::fill(vram.begin(), vram.end(), std::uint8_t{0});
    // The cross cursor went with the screen: the next pointer read draws it again.
    g.soft_cursor_drawn = false;
  }
  course_.plat.SetBackgroundColour(background_);
  // The own screen showed the driver's pointer; the course shows it as it did.
  if (!g.no_mouse && g.pointer_hidden) course_.plat.MouseHidePointer();
  if (!g.no_mouse && !g.pointer_hidden) course_.plat.MouseShowPointer();
  course_.plat.Present();
}

}  // namespace slate::shell
