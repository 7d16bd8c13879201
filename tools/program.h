// What the authoring tools do alike: their arguments, their usage text, and the way each runs
// and ends.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "common/tool_io.h"
#include "lang/words.h"
#include "platform/files/exit.h"
#include "platform/files/say.h"
#include "platform/files/standard_streams.h"
#include "platform/files/stop_signal.h"

namespace slate::tools {

// The tools end with the statuses the player ends with.
using platform::Code;
using platform::ExitStatus;

// The arguments after the program's name.
inline std::vector<std::string> Arguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

// Whether the first argument asks for the usage text.
inline bool AsksForHelp(const std::vector<std::string>& a) { return !a.empty() && (a[0] == "--help" || a[0] == "-h"); }

// The last words of the usage text of a tool that writes its outputs as the house writes them.
inline constexpr std::string_view kOutputNote = lang::TrMark(
    "An output that is a pipe or a terminal (a FIFO, a character device) is written straight\n"
    "through; any other is written whole or not at all, beside its target first.\n");

// A usage text: its paragraphs, each a message of the catalogs.
using Usage = std::initializer_list<std::string_view>;

// Prints the usage text in the run's language: when asked for, on standard output with status
// 0; after a bad command line, on standard error with status 64.
inline ExitStatus PrintUsage(std::FILE* to, Usage usage) {
  for (const std::string_view part : usage) {
    const std::string_view text = lang::Translate(part);
    std::fwrite(text.data(), 1, text.size(), to);
  }
  return to == stdout ? ExitStatus::kNormal : ExitStatus::kBadCommandLine;
}

// The tools speak the locale's language, as the player does when no --lang names one.
inline void UseLocaleLanguage() { lang::UseLanguage(lang::LanguageOfLocale(platform::LocaleOfEnvironment())); }

// Runs a tool's `work` (a callable giving an ExitStatus) as every tool runs: a standard stream
// that was closed is held, so that no output file takes its place; a write past the file-size
// limit is a failed write, not the end of the process; the locale's language is spoken; memory
// that runs out is said in one line (status 203); and what was printed on standard output is
// known to be written (1 with one line when it was not). The status to end with.
template <typename Work>
int RunGuarded(const char* tool, Work work) {
  platform::HoldClosedStandardStreams();
  platform::IgnoreFileSizeLimit();
  UseLocaleLanguage();
  try {
    return Code(FinishStandardOutput(tool, work()));
  } catch (const platform::ProgramExit& e) {
    // A reader of the player's that ends the run (a course file over its bound), said as a tool.
    SayError(tool, e.message);
    return e.status;
  } catch (const std::bad_alloc&) {
    SayError(tool, lang::Tr("out of memory"));
    return Code(ExitStatus::kOutOfMemory);
  }
}

// A tool's command line carried out: the status it ends with.
using Command = ExitStatus (*)(const std::vector<std::string>& args);

// What a tool's main returns: its usage text when asked for help, else the status of `run` on
// its arguments, run as RunGuarded runs it.
inline int RunTool(int argc, char** argv, const char* tool, Usage usage, Command run) {
  return RunGuarded(tool, [&] {
    const std::vector<std::string> args = Arguments(argc, argv);
    if (AsksForHelp(args)) return PrintUsage(stdout, usage);
    return run(args);
  });
}

}  // namespace slate::tools
