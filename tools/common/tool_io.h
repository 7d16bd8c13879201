// Input and output files of the authoring tools: inputs read only when they are files,
// outputs written whole through the player's safe-writing unit, and every failure said in one
// line that names the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/exit.h"
#include "platform/files/output_file.h"

namespace slate::tools {

// The largest input any tool reads: far above any lesson file, picture or library.
inline constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;

// Prints "TOOL: MESSAGE" as one line on standard error (control characters in MESSAGE shown as
// \0 and \xNN).
void SayError(std::string_view tool, std::string_view message);

// Says on standard error what is wrong with the command line, pointing to the tool's --help;
// the status for a bad command line.
platform::ExitStatus BadCommandLine(std::string_view tool, std::string_view what);

// The bytes of an input file, or nothing after one line on standard error that says why.
std::optional<std::vector<std::uint8_t>> ReadInput(std::string_view tool, const std::string& path,
                                                   std::size_t max_bytes = kMaxInputBytes);

// Whether the outputs of a run may be written, checked before any work is done: each is a file
// or a stream (output_file.h), and none is the same file as one of the run's `inputs` or as
// another output (streams may be shared). A refusal is said in one line on standard error; its
// status is a bad command line's.
bool OutputsAllowed(std::string_view tool, const std::vector<std::string>& inputs,
                    const std::vector<std::string>& outputs,
                    platform::DashTarget dash = platform::DashTarget::kFileNamedDash);

// Writes a whole output file; the status to exit with (clean, problems for a failed write,
// bad command line for a refused target) after one line on standard error when it failed.
platform::ExitStatus WriteOutput(std::string_view tool, const std::string& path, std::span<const std::uint8_t> bytes,
                                 platform::DashTarget dash = platform::DashTarget::kFileNamedDash);
platform::ExitStatus WriteOutput(std::string_view tool, const std::string& path, std::string_view bytes,
                                 platform::DashTarget dash = platform::DashTarget::kFileNamedDash);

// One output file of several: where it goes and its whole content.
struct Output {
  std::filesystem::path target;
  std::vector<std::uint8_t> bytes;
};
// Writes several output files so that none replaces its target before every one is written
// whole; the status to exit with, after one line on standard error when one failed.
platform::ExitStatus WriteOutputs(std::string_view tool, const std::vector<Output>& outputs);

// The status to exit with after a report printed on standard output: `status`, unless the
// standard output could not be written (closed, a full disk), which is said on standard error
// and makes a clean end status 1.
platform::ExitStatus FinishStandardOutput(std::string_view tool, platform::ExitStatus status);

// The status that a failed write's kind calls for.
platform::ExitStatus StatusOf(const platform::WriteResult& result);

}  // namespace slate::tools
