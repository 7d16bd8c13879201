// The slate command line.
#include "shell/options.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "lang/words.h"
#include "platform/machine/window_module.h"
#include "shell/progress.h"

namespace slate::shell {

using lang::Tr;

namespace {

// The options that take no value, each with the setting it turns on.
struct Flag {
  std::string_view name;
  // A pointer to member lets one loop in TakeSwitch set whichever bool the row names, so a new
  // flag needs a field in Options and a row in the table, but no branch of its own.
  bool Options::*setting;
};
constexpr Flag kFlags[] = {
    {"--headless", &Options::headless}, {"--no-mouse", &Options::no_mouse}, {"--no-config", &Options::no_config},
    {"--list", &Options::list},         {"--choose", &Options::choose},     {"--browse", &Options::browse},
    {"--help", &Options::help},         {"--version", &Options::version},   {"--no-progress", &Options::no_progress},
};

// The window switches, each with the form that turns it off again (over the config file).
struct WindowSwitch {
  std::string_view name;
  // The setting stays empty until a switch names it, so "not mentioned" can be told from an
  // explicit false.
  std::optional<bool> WindowSettings::*setting;
  bool value;
};
// Both forms write the same field, so the later one on the command line wins: "--mute --no-mute"
// leaves mute at false.
constexpr WindowSwitch kWindowSwitches[] = {
    {"--fullscreen", &WindowSettings::fullscreen, true}, {"--no-fullscreen", &WindowSettings::fullscreen, false},
    {"--aspect", &WindowSettings::aspect, true},         {"--no-aspect", &WindowSettings::aspect, false},
    {"--fit", &WindowSettings::fit, true},               {"--no-fit", &WindowSettings::fit, false},
    {"--mute", &WindowSettings::mute, true},             {"--no-mute", &WindowSettings::mute, false},
    {"--speak", &WindowSettings::speak, true},           {"--no-speak", &WindowSettings::speak, false},
};

// The options that take the next argument as their value.
struct Valued {
  std::string_view name;
  // The value is stored as the text given. What must be checked first, as for --learner and
  // --window-module, is checked in TakeOption before the table is used.
  std::string Options::*setting;
};
// --scale and --lang have no row here because their values are parsed into typed settings of the
// window; TakeOption names them itself.
constexpr Valued kValued[] = {
    {"--dir", &Options::dir},       {"--script", &Options::script}, {"--trace", &Options::trace},
    {"--shot", &Options::shot},     {"--record", &Options::record}, {"--config", &Options::config},
    {"--text", &Options::text},     {"--record-progress", &Options::record_progress},
    {"--learner", &Options::learner}, {"--resume", &Options::resume},
    {"--window-module", &Options::window_module},
};

// The short forms that every program answers: -h for --help, -V for --version.
struct ShortForm {
  std::string_view name;
  std::string_view long_name;
};
// TakeOption expands a short form only for TakeSwitch, so an entry here has to stand for an option
// without a value. One that stood for a valued option would be reported as unknown.
constexpr ShortForm kShortForms[] = {{"-h", "--help"}, {"-V", "--version"}};

// The option a short form stands for, or the argument itself.
std::string_view LongForm(std::string_view a) {
  // The view returned points either at the table's literal or at the caller's own argument, so in
  // the second case it lives only as long as that argument.
  for (const ShortForm& s : kShortForms) {
    if (a == s.name) return s.long_name;
  }
  return a;
}

// A bare "--" counts as an option here, and both callers test for it themselves. A single dash
// counts only for the short forms in the table: "-h" is an option, while "-x" ends the options and
// becomes the first of the player's own arguments.
bool IsOption(std::string_view a) { return a.rfind("--", 0) == 0 || LongForm(a) != a; }

// Sets the flag or window switch named `a`; false when `a` is neither.
bool TakeSwitch(std::string_view a, Options& o) {
  // Names are compared whole, so neither an abbreviation nor a form such as "--mute=1" matches.
  for (const Flag& f : kFlags) {
    if (a != f.name) continue;
    o.*f.setting = true;
    return true;
  }
  for (const WindowSwitch& s : kWindowSwitches) {
    if (a != s.name) continue;
    o.window.*s.setting = s.value;
    return true;
  }
  return false;
}

// Takes option argv[i] (and its value) into `o`; false, with `error` set, for a bad one.
bool TakeOption(const std::vector<std::string>& argv, std::size_t& i, Options& o, std::string* error) {
  // `a` refers to the element of argv, not to the position, so it still names the option after `i`
  // has moved on to the value. `error` is written without a test for null, so the caller must pass
  // a string.
  const std::string& a = argv[i];
  if (TakeSwitch(LongForm(a), o)) return true;
  // Whether the option exists is settled before its value is looked for, so an unknown option at
  // the end of the line is reported as unknown and not as lacking a value.
  const bool valued = a == "--scale" || a == "--lang" || std::any_of(std::begin(kValued), std::end(kValued),
                                                    [&](const Valued& v) { return a == v.name; });
  if (!valued) {
    *error = Tr("unknown option %s (see slate --help)", a);
    return false;
  }
  // Only the presence of a next argument is tested, not its look: in "--dir --headless" the
  // directory is "--headless" and the flag is not set.
  if (i + 1 >= argv.size()) {
    *error = Tr("option %s needs a value", a);
    return false;
  }
  // This leaves `i` on the value, and the caller's own ++i then steps past it. With "--scale 2" at
  // positions 0 and 1, `i` becomes 1 here and 2 in the caller's loop.
  const std::string& value = argv[++i];
  if (a == "--scale") {
    // An unreadable value leaves the setting empty, and that emptiness is both the test for the
    // error and the result. The branch returns here, so the table below is not reached for
    // --scale; --lang works the same way.
    o.window.scale = ParseScale(value);
    if (!o.window.scale) *error = NotAScale(a, value);
    return o.window.scale.has_value();
  }
  if (a == "--window-module" && !platform::IsWindowModuleName(value)) {
    *error = Tr("%s: %s is no module name (letters, digits, - and _)", a, value);
    return false;
  }
  if (a == "--lang") {
    o.window.language = lang::ParseLanguage(value);
    if (!o.window.language) *error = NotALanguage(a, value);
    return o.window.language.has_value();
  }
  if (a == "--learner") {
    // BadLearnerName gives the reason when the name is refused and nothing when it is acceptable,
    // in which case the name goes on to be stored by the table below.
    if (const auto bad = BadLearnerName(value)) {
      *error = Tr("%s: %s", a, *bad);
      return false;
    }
  }
  // By now the option is known to be in the table, since --scale and --lang have returned. An
  // option given twice keeps its last value.
  for (const Valued& v : kValued) {
    if (a == v.name) o.*v.setting = value;
  }
  // Records that the option was given at all, which the directory's text alone cannot show.
  if (a == "--dir") o.dir_named = true;
  return true;
}

}  // namespace

// An option written after the lesson names would be taken for a lesson of that name and run
// as a missing one: it is refused instead. After "--" every argument is the player's own.
std::optional<Options> ParseOptions(const std::vector<std::string>& argv, std::string* error) {
  Options o;
  std::size_t i = 0;
  bool options_ended = false;
  // TakeOption moves `i` over a value, so each turn starts at an option or at the end of them. For
  // "--scale 2 N L1" the turns start at 0 and 2; "N" stops the loop and the player's arguments
  // become "N" and "L1".
  for (; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    if (!IsOption(a)) break;
    // This has to come before TakeOption, which would refuse "--" as an unknown option. The marker
    // itself is stepped over and does not reach the player's arguments.
    if (a == "--") {
      ++i;
      options_ended = true;
      break;
    }
    if (!TakeOption(argv, i, o, error)) return std::nullopt;
  }
  // When options use up the whole line, `i` equals the size of argv and the list is simply empty.
  o.args.assign(argv.begin() + static_cast<std::ptrdiff_t>(i), argv.end());
  for (const std::string& a : o.args) {
    // Only two dashes are refused here, so a "-h" after a lesson name stays among the player's
    // arguments.
    if (options_ended || a.rfind("--", 0) != 0) continue;
    *error = Tr("options go before the lesson names: %s (see slate --help)", a);
    return std::nullopt;
  }
  // Checked once the whole line is read, so the order of the two options makes no difference.
  if (o.no_progress && !o.record_progress.empty()) {
    *error = Tr("--no-progress and --record-progress ask for opposite things: give one of them");
    return std::nullopt;
  }
  return o;
}

// Goes over the options as ParseOptions does, but a bad one ends the search instead of failing it,
// and its message is dropped. "--lang en --bogus" still gives English, while "--bogus --lang en"
// gives nothing because the search stops first. The other settings gathered on the way are thrown
// away.
std::optional<lang::Language> RequestedLanguage(const std::vector<std::string>& argv) {
  Options o;
  std::string ignored;
  for (std::size_t i = 0; i < argv.size() && IsOption(argv[i]) && argv[i] != "--"; ++i) {
    // Going through TakeOption steps over values, so in "--dir --lang" the second word is taken as
    // a directory and not as a request for a language.
    if (!TakeOption(argv, i, o, &ignored)) break;
  }
  return o.window.language;
}

// The sections are passed to Tr one at a time, and the "\n" between them adds the blank line
// outside the translated words. The option names are written out by hand, so a row added to the
// tables above appears in the help only when it is added here too.
std::string HelpText() {
  return Tr(R"(Usage: slate [OPTION ...] [N|n] [LESSON ...]
       slate [OPTION ...] [N|n] COURSE-FOLDER [LESSON ...]
       slate --list [COURSE-FOLDER]
)") + "\n" +
         Tr(R"(Plays Hebrew courseware made for DOS PCs: the shared definitions QKEXP.DEF, then each
LESSON (LESSON.DEF, or LESSON itself when it holds a dot) in turn, from the course directory.
A first argument N or n turns on authoring mode: every window shows its name and missing
windows are reported on the screen. A folder where the first lesson would stand is the
course directory, as with --dir. In a window, a course opened with no lesson named runs its
only lesson, or shows a chooser when it has several; a lesson started there comes back to
it, and the closing window comes when the learner leaves it.
)") + "\n" +
         Tr(R"(Options (they stand before the first argument that does not begin with --):
  --dir DIR        the course directory (default: the current directory)
  --headless       no window and no sound; time is virtual
  --script FILE    input events read from FILE (headless: the only input; in a window:
                   played first, then live input follows)
  --trace FILE     write the trace of the run to FILE ("-" for standard error)
  --shot FILE      when the program ends, save the screen to FILE as PNG
  --no-mouse       behave as if there were no mouse: arrow keys move a cross, Enter clicks
  --record FILE    in a window: write the live input as a script that replays the session
  --text FILE      write what the learner sees as UTF-8 lines in reading order while the
                   run goes: each window's title and text lines, the hot spots of the window
                   waited on with their labels, the marks picks give ("-" for standard output)
  --record-progress FILE
                   append the learner record (JSON lines shaped as xAPI statements) to
                   FILE as the run goes; headless and scripted runs keep none without it
  --learner NAME   whose learner record the run keeps (default: the login name)
  --no-progress    keep no learner record (a window keeps one per course and learner in
                   $XDG_STATE_HOME/slate/progress, or ~/.local/state/slate/progress)
  --window-module NAME
                   open the window of the module slate-NAME.so (default: window, SDL2's)
  --list           print the lessons of the course folder given after it (or of the
                   course directory) and exit
  --choose         show the lesson chooser even headless or with one lesson
  --browse         start in the course browser when no course folder is named (as the
                   desktop menu does): the demo course, courses opened last, your folders
  --lang LANG      the language of the player's own words: he (Hebrew) or en (English)
                   (default: from the locale, LANGUAGE, LC_ALL, LC_MESSAGES or LANG)
  --scale N        window size: N times 320x200 (default 3)
  --fullscreen     start in fullscreen (Alt+Enter toggles)
  --fit            fill a large window or the screen at a non-whole scale
  --aspect         stretch the picture to 4:3 as a CRT showed it
  --mute           no tones (Ctrl+M toggles in a window)
  --speak          read each new window aloud through speech-dispatcher, where it is
                   installed (F2 reads the screen whenever it is asked)
  --no-fullscreen, --no-fit, --no-aspect, --no-mute, --no-speak
                   turn off what the config file turns on
  --config FILE    read window settings from FILE
                   (default: $XDG_CONFIG_HOME/slate/slate.conf or ~/.config/slate/slate.conf)
  --no-config      read no config file
  -h, --help       print this text
  -V, --version    print the version
)") + "\n" +
         Tr(R"(Continuing a lesson:
  --resume FILE    continue the lesson of the resume point in FILE (as the page keeps it
                   for a learning platform) where the learner left it: the learner's input
                   is replayed first, in the player's own time, then the script or the
                   learner's own input follows
)") + "\n" +
         Tr(R"(Keys in a window:
  Tab, Shift+Tab   the pointer to the next or the previous hot spot of the window waited on
  Enter            a click where the pointer is
  Alt+Enter        fullscreen on and off
  F2               read the screen aloud: the window waited on and its choices
  F12              save the screen as PNG in the pictures folder
  F1               the help: the keys, opening a course, where saved screens go
  Ctrl+M           tones off and on (remembered for the next run, as Alt+Enter is)
  Ctrl+Q           end the program (as closing the window does)
)") + "\n" +
         Tr(R"(Script lines: click X Y | rclick X Y | move X Y |
              key ENTER|ESC|TAB|BACKTAB|UP|DOWN|LEFT|RIGHT|F1|BACKSPACE|SPACE|C |
              wait MS | shot FILE     (# starts a comment)
)") + "\n" +
         Tr(R"(Exit status: 0 normal end, 2 QKEXP.DEF cannot be opened or is not there, 3 headless script
used up, 5 a course file exceeds a fixed capacity, 64 bad command line or script, or an
output that cannot be written or is an input of the run, 104 a named include or lesson file
cannot be read, 203 out of memory, 1 no window or no standard output, 128+N headless run
stopped by signal N.
)");
}

// Starting from a std::string makes each + join text.
std::string VersionText() { return std::string("slate ") + SLATE_VERSION + "\n"; }

}  // namespace slate::shell
