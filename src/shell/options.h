// The slate command line: options first, then the player's own arguments.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace slate::shell {

struct Options {
  std::string dir = ".";
  bool headless = false;
  std::string script;
  std::string trace;
  std::string shot;
  bool no_mouse = false;
  std::string record;
  int scale = 3;
  bool fullscreen = false;
  bool aspect = false;
  bool mute = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> args;  // the player's own command line
};

// Parses argv[1..]. On a bad option returns nothing and sets `error` to one line.
std::optional<Options> ParseOptions(const std::vector<std::string>& argv, std::string* error);
// What --help prints.
std::string HelpText();
// What --version prints.
std::string VersionText();

}  // namespace slate::shell
