// The slate command line: options first, then the player's own arguments.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/config.h"

namespace slate::shell {

struct Options {
  std::string dir = ".";
  bool dir_named = false;  // the course directory was named (--dir, or a folder argument)
  bool headless = false;
  std::string script;
  std::string trace;
  std::string shot;
  bool no_mouse = false;
  std::string record;
  std::string text;       // --text FILE: the text stream of what the learner sees
  std::string record_progress;  // --record-progress FILE: the learner record appended to FILE
  std::string learner;          // --learner NAME: whose record it is
  bool no_progress = false;     // --no-progress: a window run keeps no learner record
  std::string resume;           // --resume FILE: the resume point the lesson is continued from
  std::string window_module;  // --window-module NAME: the window of slate-NAME.so; empty for the default
  WindowSettings window;  // only what the command line says; the config file fills the rest
  std::string config;     // --config FILE
  bool no_config = false;
  bool list = false;      // print the course's lessons and exit
  bool choose = false;    // show the lesson chooser, also headless
  bool browse = false;    // show the course browser first when no course is named
  bool help = false;
  bool version = false;
  std::vector<std::string> args;  // the player's own command line
};

// Parses argv[1..]. On a bad option returns nothing and sets `error` to one line.
std::optional<Options> ParseOptions(const std::vector<std::string>& argv, std::string* error);
// The language a `--lang` among the options names, read before the options are, so that even
// a refusal of the command line is said in it; nothing when none names one.
std::optional<lang::Language> RequestedLanguage(const std::vector<std::string>& argv);
// What --help prints.
std::string HelpText();
// What --version prints.
std::string VersionText();

}  // namespace slate::shell
