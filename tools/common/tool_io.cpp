// Input and output files of the authoring tools.
#include "common/tool_io.h"

#include <cstdio>
#include <memory>

#include "lang/words.h"
#include "platform/files/input_file.h"
#include "platform/files/run_files.h"
#include "platform/files/say.h"
#include "platform/files/standard_streams.h"

namespace slate::tools {

using lang::Tr;
namespace {

// The status a write's result calls for, after one line on standard error when it failed.
platform::ExitStatus Reported(std::string_view tool, const platform::WriteResult& result) {
  if (!result.ok()) SayError(tool, result.reason);
  return StatusOf(result);
}

}  // namespace

void SayError(std::string_view tool, std::string_view message) {
  // Only the message goes through PrintableLine; the closing newline is added afterwards so that
  // it stays a real line end.
  const std::string line = std::string(tool) + ": " + platform::PrintableLine(message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

platform::ExitStatus BadCommandLine(std::string_view tool, std::string_view what) {
  SayError(tool, Tr("%s (see %s --help)", what, tool));
  return platform::ExitStatus::kBadCommandLine;
}

std::optional<std::vector<std::uint8_t>> ReadInput(std::string_view tool, const std::string& path,
                                                   std::size_t max_bytes) {
  platform::InputResult in = platform::ReadInputFile(path, max_bytes);
  if (!in.ok()) {
    SayError(tool, in.reason);
    return std::nullopt;
  }
  // `bytes` is a member of a local, which a plain return would copy; the move avoids copying a
  // large file.
  return std::move(in.bytes);
}

bool OutputsAllowed(std::string_view tool, const std::vector<std::string>& inputs,
                    const std::vector<std::string>& outputs, platform::DashTarget dash) {
  platform::RunFiles files;
  // All inputs are registered before the first output, so that each output is compared with every
  // one of them.
  for (const std::string& input : inputs) files.AddInput(input);
  for (const std::string& output : outputs) {
    platform::WriteResult r = platform::CheckOutputTarget(output, dash);
    // Runs only when the target itself is acceptable, so `r` keeps the first reason for a refusal.
    if (r.ok()) r = files.AddOutput(output, dash);
    if (!r.ok()) {
      SayError(tool, r.reason);
      return false;
    }
  }
  return true;
}

platform::ExitStatus FinishStandardOutput(std::string_view tool, platform::ExitStatus status) {
  // Call this after the last of the report is printed, since a write that fails later would go
  // unnoticed here.
  const auto failure = platform::StandardOutputFailure();
  if (!failure) return status;
  SayError(tool, *failure);
  // Only a normal status is replaced; a run that had already failed keeps its own status, though
  // the output failure is still said.
  return status == platform::ExitStatus::kNormal ? platform::ExitStatus::kStandardOutputFailed : status;
}

platform::ExitStatus StatusOf(const platform::WriteResult& result) {
  // An I/O error leaves the switch and takes the general failure status below.
  switch (result.failure) {
    case platform::WriteFailure::kNone: return platform::ExitStatus::kNormal;
    case platform::WriteFailure::kRefusedTarget: return platform::ExitStatus::kBadCommandLine;
    case platform::WriteFailure::kIoError: break;
  }
  return platform::ExitStatus::kFailed;
}

platform::ExitStatus WriteOutput(std::string_view tool, const std::string& path, std::span<const std::uint8_t> bytes,
                                 platform::DashTarget dash) {
  return Reported(tool, platform::WriteOutputFile(path, bytes, dash));
}

platform::ExitStatus WriteOutput(std::string_view tool, const std::string& path, std::string_view bytes,
                                 platform::DashTarget dash) {
  // The explicit span selects the other overload; passing a string_view again would make this
  // function call itself.
  return WriteOutput(
      tool, path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
      dash);
}

// Every file is finished in its temporary place before the first is renamed over its target.
platform::ExitStatus WriteOutputs(std::string_view tool, const std::vector<Output>& outputs) {
  std::vector<std::unique_ptr<platform::OutputFile>> files;
  for (const Output& output : outputs) {
    files.push_back(std::make_unique<platform::OutputFile>(output.target));
    files.back()->Write(output.bytes);
    const platform::WriteResult finished = files.back()->Finish();
    // Returning here leaves every target as it was, because no Commit has run yet.
    if (!finished.ok()) return Reported(tool, finished);
  }
  for (const auto& file : files) {
    const platform::WriteResult committed = file->Commit();
    // Commits run in the order of `outputs`, and the first failure ends them: if the second of
    // three fails, the first target is already replaced and the third is not tried.
    if (!committed.ok()) return Reported(tool, committed);
  }
  return platform::ExitStatus::kNormal;
}

}  // namespace slate::tools
