// The slate command line.
#include "shell/options.h"

#include <array>

namespace slate::shell {

namespace {

// Window switches, each with the form that turns it off again (over the config file).
struct WindowSwitch {
  std::string_view name;
  std::optional<bool> WindowSettings::*setting;
  bool value;
};
constexpr std::array<WindowSwitch, 8> kWindowSwitches = {{
    {"--fullscreen", &WindowSettings::fullscreen, true},
    {"--no-fullscreen", &WindowSettings::fullscreen, false},
    {"--aspect", &WindowSettings::aspect, true},
    {"--no-aspect", &WindowSettings::aspect, false},
    {"--fit", &WindowSettings::fit, true},
    {"--no-fit", &WindowSettings::fit, false},
    {"--mute", &WindowSettings::mute, true},
    {"--no-mute", &WindowSettings::mute, false},
}};

// Sets the window switch named `a`; false when `a` is none.
bool TakeWindowSwitch(std::string_view a, WindowSettings& window) {
  for (const WindowSwitch& s : kWindowSwitches) {
    if (a != s.name) continue;
    window.*s.setting = s.value;
    return true;
  }
  return false;
}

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
        o.window.scale = ParseScale(value);
        if (!o.window.scale) {
          *error = "--scale wants a whole number from 1 to 16, not '" + value + "'";
          ok = false;
        }
      }
    } else if (TakeWindowSwitch(a, o.window)) {
      // --fullscreen, --fit and the other switches, set from their table.
    } else if (a == "--config") {
      ok = TakeValue(argv, i, o.config, error);
    } else if (a == "--no-config") {
      o.no_config = true;
    } else if (a == "--list") {
      o.list = true;
    } else if (a == "--choose") {
      o.choose = true;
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
       slate [OPTION ...] [N|n] COURSE-FOLDER [LESSON ...]
       slate --list [COURSE-FOLDER]

Plays Hebrew courseware made for DOS PCs: the shared definitions QKEXP.DEF, then each
LESSON (LESSON.DEF, or LESSON itself when it holds a dot) in turn, from the course directory.
A first argument N or n turns on authoring mode: every window shows its name and missing
windows are reported on the screen. A folder holding QKEXP.DEF where the first lesson would
stand is the course directory, as with --dir. In a window, a course opened with no lesson
named runs its only lesson, or shows a chooser when it has several.

Options (they stand before the first argument that does not begin with --):
  --dir DIR        the course directory (default: the current directory)
  --headless       no window and no sound; time is virtual
  --script FILE    input events read from FILE (headless: the only input; in a window:
                   played first, then live input follows)
  --trace FILE     write the trace of the run to FILE ("-" for standard error)
  --shot FILE      when the program ends, save the screen to FILE as PNG
  --no-mouse       behave as if there were no mouse: arrow keys move a cross, Enter clicks
  --record FILE    in a window: write the live input as a script that replays the session
  --list           print the lessons of the course folder given after it (or of the
                   course directory) and exit
  --choose         show the lesson chooser even headless or with one lesson
  --scale N        window size: N times 320x200 (default 3)
  --fullscreen     start in fullscreen (Alt+Enter toggles)
  --fit            fill a large window or the screen at a non-whole scale
  --aspect         stretch the picture to 4:3 as a CRT showed it
  --mute           no tones (Ctrl+M toggles in a window)
  --no-fullscreen, --no-fit, --no-aspect, --no-mute
                   turn off what the config file turns on
  --config FILE    read window settings from FILE
                   (default: $XDG_CONFIG_HOME/slate/slate.conf or ~/.config/slate/slate.conf)
  --no-config      read no config file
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
