// The frame of the player's own screens (the lesson chooser, the course browser, the typed path,
// the help): their colours and title bar, the buttons at their foot, the input they read, and
// the way one is put over a course that runs and taken off it again.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime_fwd.h"
#include "platform/files/display_memory.h"
#include "platform/files/keys.h"
#include "shell/screen_words.h"

namespace slate::shell {

// The four colours of the screen.
enum ScreenColour : std::uint8_t { kBlack = 0, kCyan = 1, kMagenta = 2, kWhite = 3 };

// Layout, in screen pixels, as an English screen has it (a Hebrew one mirrors it: Placed).
// Text drawn at y covers the rows y - 1 to y + 5.
inline constexpr int kScreenMargin = 8;
inline constexpr int kScreenRight = 319 - kScreenMargin;
inline constexpr ScreenSpan kScreenLine{kScreenMargin, kScreenRight};
// The characters a line between the margins holds.
inline constexpr std::size_t kScreenLineChars = (kScreenRight - kScreenMargin + 1) / kGlyphWidth;
inline constexpr int kTitleBottom = 12;
inline constexpr int kHeadingY = 20;
inline constexpr int kHintY = 175;
inline constexpr int kButtonTop = 184;
inline constexpr int kButtonBottom = 196;

// The keys the own screens read, as ReadScreenKey gives them: a plain key is its code, an
// extended one kExtendedCode plus its scan code.
inline constexpr int kExtendedCode = 0x100;
inline constexpr int kNoKey = -1;
inline constexpr int kF1Key = kExtendedCode + platform::kF1Scan;
using platform::kBackspaceKey;
using platform::kSpaceKey;

// A button at the foot of a screen: what its box says (the key, then the words) and the keys
// that press it as a click on it does.
struct ScreenButton {
  std::string key;    // as the keyboard names it: "F1", "O", "Esc"
  std::string words;  // what it does, in the run's language
  std::array<int, 2> codes{kNoKey, kNoKey};
};

// Makes `rt` ready to draw an own screen: the surface at its start values (the background black)
// and the chooser's font, which reads the same in every course.
void StartOwnScreen(Runtime& rt);

// Clears the screen and draws the title bar: the program's name at the start, `place` (the
// course or the folder shown) at the end.
void DrawScreenFrame(Runtime& rt, const std::string& place);

// Draws the buttons side by side from the start of the line, each a box around its key and
// words.
void DrawButtons(Runtime& rt, const std::vector<ScreenButton>& buttons);

// The button whose box holds the screen point, or -1.
int ButtonAt(const std::vector<ScreenButton>& buttons, platform::ScreenPoint at);

// The button that `key` presses, or -1.
int ButtonForKey(const std::vector<ScreenButton>& buttons, int key);

// Reads one key from the keyboard buffer in the form the own screens compare: its code, or
// kExtendedCode plus the scan code of an extended key.
int ReadScreenKey(Runtime& rt);

// What one pointer read of an own screen found: the pointer moved to a point, the left button
// went down at one, and the keys waiting then, oldest first.
struct ScreenInput {
  std::optional<platform::ScreenPoint> moved;
  std::optional<platform::ScreenPoint> pressed;
  std::vector<int> keys;
};

// The learner's input to an own screen, one pointer read at a time. Without a mouse only keys
// count; a pointer at rest moves nothing, so that one resting on a row does not fight the keys.
class ScreenReader {
 public:
  // Resets the mouse driver and shows its pointer when there is a mouse.
  explicit ScreenReader(Runtime& rt);
  // Whether a mouse answered.
  bool Mouse() const { return mouse_; }
  // Lets the platform apply its input (a headless run ends here when the script is used up) and
  // gives what came.
  ScreenInput Read();

 private:
  Runtime& rt_;
  bool mouse_;
  std::optional<platform::ScreenPoint> last_;
  int last_buttons_ = 0;
};

// One of the player's own screens put over a course that runs, for as long as it lives: it
// keeps what the course needs again (the background colour, the pointer's look, and with
// `kKeepScreen` the whole screen) and gives it back when it goes, the screen cleared for the
// next lesson or as it was. A run that ends while the own screen is up (the script used up, a
// stop) leaves it on the screen, as the learner saw it last.
class ScreenOver {
 public:
  enum class Restore { kClearScreen, kKeepScreen };
  ScreenOver(Runtime& course, Restore restore);
  ~ScreenOver();
  ScreenOver(const ScreenOver&) = delete;
  ScreenOver& operator=(const ScreenOver&) = delete;

 private:
  Runtime& course_;
  Restore restore_;
  int background_;
  int exceptions_;
  std::array<std::uint8_t, platform::kDisplayBytes> screen_{};
};

}  // namespace slate::shell
