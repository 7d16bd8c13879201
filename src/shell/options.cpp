// The slate command line.
#include "shell/options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

namespace slate::shell {

namespace {

// The options that take no value, each with the setting it turns on.
struct Flag {
  std::string_view name;
  bool Options::*setting;
};
constexpr Flag kFlags[] = {
    {"--headless", &Options::headless}, {"--no-mouse", &Options::no_mouse}, {"--fullscreen", &Options::fullscreen},
    {"--aspect", &Options::aspect},     {"--mute", &Options::mute},         {"--help", &Options::help},
    {"--version", &Options::version},
};

// The options that take the next argument as their value.
struct Valued {
  std::string_view name;
  std::string Options::*setting;
};
constexpr Valued kValued[] = {
    {"--dir", &Options::dir}, {"--script", &Options::script}, {"--trace", &Options::trace},
    {"--shot", &Options::shot}, {"--record", &Options::record},
};

constexpr int kMaxScale = 16;

// The window scale a --scale value names, or the line that refuses it.
std::optional<int> ReadScale(const std::string& value, std::string* error) {
  int n = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc() || end != value.data() + value.size() || n < 1 || n > kMaxScale) {
    *error = "--scale wants a whole number from 1 to 16, not '" + value + "'";
    return std::nullopt;
  }
  return n;
}

// Takes option argv[i] (and its value) into `o`; false, with `error` set, for a bad one.
bool TakeOption(const std::vector<std::string>& argv, std::size_t& i, Options& o, std::string* error) {
  const std::string& a = argv[i];
  for (const Flag& f : kFlags) {
    if (a != f.name) continue;
    o.*f.setting = true;
    return true;
  }
  const bool valued = a == "--scale" || std::any_of(std::begin(kValued), std::end(kValued),
                                                    [&](const Valued& v) { return a == v.name; });
  if (!valued) {
    *error = "unknown option " + a + " (see slate --help)";
    return false;
  }
  if (i + 1 >= argv.size()) {
    *error = "option " + a + " needs a value";
    return false;
  }
  const std::string& value = argv[++i];
  if (a == "--scale") {
    const std::optional<int> scale = ReadScale(value, error);
    if (!scale) return false;
    o.scale = *scale;
    return true;
  }
  for (const Valued& v : kValued) {
    if (a == v.name) o.*v.setting = value;
  }
  return true;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& argv, std::string* error) {
  Options o;
  std::size_t i = 0;
  for (; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    if (a.rfind("--", 0) != 0) break;
    if (a == "--") {
      ++i;
      break;
    }
    if (!TakeOption(argv, i, o, error)) return std::nullopt;
  }
  o.args.assign(argv.begin() + static_cast<std::ptrdiff_t>(i), argv.end());
  return o;
}

std::string HelpText() {
  return R"(Usage: slate [OPTION ...] [N|n] [LESSON ...]

Plays Hebrew courseware made for DOS PCs: the shared definitions QKEXP.DEF, then each
LESSON (LESSON.DEF, or LESSON itself when it holds a dot) in turn, from the course directory.
A first argument N or n turns on authoring mode: every window shows its name and missing
windows are reported on the screen.

Options (they stand before the first argument that does not begin with --):
  --dir DIR        the course directory (default: the current directory)
  --headless       no window and no sound; time is virtual
  --script FILE    input events read from FILE (headless: the only input; in a window:
                   played first, then live input follows)
  --trace FILE     write the trace of the run to FILE ("-" for standard error)
  --shot FILE      when the program ends, save the screen to FILE as PNG
  --no-mouse       behave as if there were no mouse: arrow keys move a cross, Enter clicks
  --record FILE    in a window: write the live input as a script that replays the session
  --scale N        window size: N times 320x200 (default 3)
  --fullscreen     start in fullscreen (Alt+Enter toggles)
  --aspect         stretch the picture to 4:3 as a CRT showed it
  --mute           no tones (Ctrl+M toggles in a window)
  --help           print this text
  --version        print the version

Script lines: click X Y | rclick X Y | move X Y | key ENTER|ESC|UP|DOWN|LEFT|RIGHT|C |
              wait MS | shot FILE     (# starts a comment)

Exit status: 0 normal end, 2 QKEXP.DEF cannot be opened, 3 headless script used up,
5 a definitions file exceeds a fixed capacity, 64 bad command line or script,
104 a named include or lesson file cannot be read, 203 out of memory, 1 no window.
)";
}

std::string VersionText() { return std::string("slate ") + SLATE_VERSION + "\n"; }

}  // namespace slate::shell
