// What the authoring tools do alike: their arguments and their usage text.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "lang/words.h"
#include "platform/files/exit.h"
#include "platform/files/say.h"

namespace slate::tools {

// The tools end with the statuses the player ends with.
using platform::Code;
using platform::ExitStatus;

// The arguments after the program's name.
inline std::vector<std::string> Arguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

// Whether the first argument asks for the usage text.
inline bool AsksForHelp(const std::vector<std::string>& a) { return !a.empty() && (a[0] == "--help" || a[0] == "-h"); }

// Prints the usage text: when asked for, on standard output with status 0; after a bad command
// line, on standard error with status 64.
inline int PrintUsage(std::FILE* to, const char* text) {
  std::fputs(text, to);
  return platform::Code(to == stdout ? platform::ExitStatus::kNormal : platform::ExitStatus::kBadCommandLine);
}

// The tools speak the locale's language, as the player does when no --lang names one.
inline void UseLocaleLanguage() { lang::UseLanguage(lang::LanguageOfLocale(platform::LocaleOfEnvironment())); }

// A tool's command line carried out: the status it ends with.
using Command = ExitStatus (*)(const std::vector<std::string>& args);

// What a tool's main returns: its usage text when asked for help, else the status of `run` on
// its arguments.
inline int RunTool(int argc, char** argv, const char* usage, Command run) {
  UseLocaleLanguage();
  const std::vector<std::string> args = Arguments(argc, argv);
  if (AsksForHelp(args)) return PrintUsage(stdout, usage);
  return Code(run(args));
}

}  // namespace slate::tools
