// The typed lines, in the frame of the player's own screens: a box the line is typed into, its
// end in sight; a path read from the left in every language.
#include "shell/path_entry.h"

#include <filesystem>
#include <system_error>

#include "core/runtime.h"
#include "gfx/surface.h"
#include "lang/words.h"
#include "platform/files/keys.h"
#include "shell/help_screen.h"
#include "shell/own_screen.h"
#include "shell/screen_words.h"

namespace slate::shell {

using lang::Tr;

namespace {

// The box spans rows 36 to 48. Text drawn at 41 covers rows 40 to 46, so it touches neither edge.
constexpr int kFieldTop = 36;
constexpr int kFieldBottom = 48;
constexpr int kFieldTextY = 41;
constexpr int kNoteY = 60;
constexpr int kFieldPadding = 4;
// The line between the margins is 304 pixels wide. Less 4 on each side, 296 are left for whole
// characters, the cursor among them.
constexpr std::size_t kFieldChars = (kScreenRight - kScreenMargin + 1 - 2 * kFieldPadding) / kGlyphWidth;
constexpr char kCursor = '_';

// Each value is a button's position in the list Buttons returns, because ButtonAt and ButtonForKey
// answer with that index. The two orders must change together.
enum ButtonUse { kHelpButton, kOpenButton, kBackButton };

std::vector<ScreenButton> Buttons(const LineEntry& entry) {
  return {{"F1", Tr("Help"), {kF1Key, kNoKey}},
          {"Enter", entry.enter, {platform::kEnterKey, kNoKey}},
          {"Esc", Tr("Back"), {platform::kEscKey, kNoKey}}};
}

void Draw(Runtime& rt, const LineEntry& entry, const std::string& text) {
  DrawScreenFrame(rt, entry.place);
  DrawWords(rt, entry.heading, kHeadingY, Placed(kScreenLine), Side::kStart, kCyan);
  gfx::SetColor(rt, kWhite);
  gfx::Rectangle(rt, kScreenMargin, kFieldTop, kScreenRight, kFieldBottom);
  // The end of a long line is what is being typed: it stays in sight.
  std::string shown = text + kCursor;
  if (shown.size() > kFieldChars) shown = shown.substr(shown.size() - kFieldChars);
  const ScreenSpan field{kScreenMargin + kFieldPadding, kScreenRight - kFieldPadding};
  // A line read from the left keeps the unmirrored field in every language, while the heading and
  // note around it still go through Placed.
  const bool from_left = entry.direction == LineDirection::kLeftToRight;
  DrawWords(rt, shown, kFieldTextY, from_left ? field : Placed(field), Side::kStart, kWhite, entry.direction);
  DrawWords(rt, entry.note, kNoteY, Placed(kScreenLine), Side::kStart, kCyan);
  DrawButtons(rt, Buttons(entry));
  rt.plat.Present();
}

}  // namespace

std::string TypedText(std::string text, int key, std::size_t most) {
  if (key == kBackspaceKey) {
    if (!text.empty()) text.pop_back();
    return text;
  }
  // The range test comes before the cast, which would cut an extended key to its low byte: 0x141
  // would pass as 0x41, the letter A.
  const bool typed = key == kSpaceKey || (key >= 0 && key < 0x100 && platform::IsCharacterKey(static_cast<unsigned char>(key)));
  if (typed && text.size() < most) text += static_cast<char>(key);
  return text;
}

std::filesystem::path TypedFolder(const std::string& typed, const std::string& home) {
  std::string path = typed;
  // Only a "~" alone or before a slash is replaced. With home "/home/u", "~/c" becomes
  // "/home/u/c", while "~v/c" stays as typed and counts as a relative path.
  if (!home.empty() && (path == "~" || path.rfind("~/", 0) == 0)) path = home + path.substr(1);
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  // Dots are resolved in the text alone, so the folder need not exist and links are not followed.
  return ec ? std::filesystem::path(path) : absolute.lexically_normal();
}

std::optional<std::string> TypePath(Runtime& rt, std::string start) {
  return TypeLine(rt,
                  LineEntry{Tr("Open a course"), Tr("Type the path of a course folder"),
                            Tr("A leading ~ is your home folder."), Tr("Open")},
                  std::move(start));
}

std::optional<std::string> TypeLine(Runtime& rt, const LineEntry& entry, std::string start) {
  StartOwnScreen(rt);
  const std::vector<ScreenButton> buttons = Buttons(entry);
  std::string text = std::move(start);
  Draw(rt, entry, text);
  ScreenReader reader(rt);
  for (;;) {
    const ScreenInput in = reader.Read();
    // A click on a button outranks the keys of the same read: the loop below then stops at once
    // and `typed` stays equal to `text`.
    int button = in.pressed ? ButtonAt(buttons, *in.pressed) : -1;
    std::string typed = text;
    // Keys apply in order until one presses a button, and the rest of that read is dropped. With
    // "a", "b", Enter, "c" waiting on an empty line, the result is "ab"; that is why `typed` is
    // returned and not `text`.
    for (const int key : in.keys) {
      if (button >= 0) break;
      button = ButtonForKey(buttons, key);
      if (button < 0) typed = TypedText(typed, key, entry.most);
    }
    if (button == kOpenButton) return typed;
    if (button == kBackButton) return std::nullopt;
    if (button == kHelpButton) RunHelpScreen(rt);
    // The help has drawn over this screen, so it is drawn again even when the text is unchanged.
    // Characters typed before F1 in the same read are kept.
    if (button == kHelpButton || typed != text) {
      text = typed;
      Draw(rt, entry, text);
    }
  }
}

}  // namespace slate::shell
