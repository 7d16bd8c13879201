// The slate command line.
#include "shell/options.h"

#include <charconv>

namespace slate::shell {

namespace {

bool TakeValue(const std::vector<std::string>& argv, std::size_t& i, std::string& out, std::string* error) {
  if (i + 1 >= argv.size()) {
    *error = "option " + argv[i] + " needs a value";
    return false;
  }
  out = argv[++i];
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
    bool ok = true;
    if (a == "--dir") {
      ok = TakeValue(argv, i, o.dir, error);
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--script") {
      ok = TakeValue(argv, i, o.script, error);
    } else if (a == "--trace") {
      ok = TakeValue(argv, i, o.trace, error);
    } else if (a == "--shot") {
      ok = TakeValue(argv, i, o.shot, error);
    } else if (a == "--no-mouse") {
      o.no_mouse = true;
    } else if (a == "--record") {
      ok = TakeValue(argv, i, o.record, error);
    } else if (a == "--scale") {
      std::string value;
      ok = TakeValue(argv, i, value, error);
      if (ok) {
        int n = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (ec != std::errc() || end != value.data() + value.size() || n < 1 || n > 16) {
          *error = "--scale wants a whole number from 1 to 16, not '" + value + "'";
          ok = false;
        }
        o.scale = n;
      }
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--aspect") {
      o.aspect = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--help") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else {
      *error = "unknown option " + a + " (see slate --help)";
      ok = false;
    }
    if (!ok) return std::nullopt;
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
