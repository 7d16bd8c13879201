// Input and output files of the authoring tools.
#include "common/tool_io.h"

#include <cstdio>

#include "platform/input_file.h"

namespace slate::tools {

void SayError(std::string_view tool, std::string_view message) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(tool.size()), tool.data(), static_cast<int>(message.size()),
               message.data());
}

std::optional<std::vector<std::uint8_t>> ReadInput(std::string_view tool, const std::string& path,
                                                   std::size_t max_bytes) {
  platform::InputResult in = platform::ReadInputFile(path, max_bytes);
  if (!in.ok()) {
    SayError(tool, in.reason);
    return std::nullopt;
  }
  return std::move(in.bytes);
}

bool OutputAllowed(std::string_view tool, const std::string& path, platform::DashTarget dash) {
  const platform::WriteResult r = platform::CheckOutputTarget(path, dash);
  if (!r.ok()) SayError(tool, r.reason);
  return r.ok();
}

ToolStatus FinishStandardOutput(std::string_view tool, ToolStatus status) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  SayError(tool, "cannot write the standard output");
  return kStatusProblems;
}

ToolStatus StatusOf(const platform::WriteResult& result) {
  switch (result.failure) {
    case platform::WriteFailure::kNone: return kStatusClean;
    case platform::WriteFailure::kRefusedTarget: return kStatusBadCommandLine;
    case platform::WriteFailure::kIoError: break;
  }
  return kStatusProblems;
}

ToolStatus WriteOutput(std::string_view tool, const std::string& path, std::span<const std::uint8_t> bytes,
                       platform::DashTarget dash) {
  const platform::WriteResult r = platform::WriteOutputFile(path, bytes, dash);
  if (!r.ok()) SayError(tool, r.reason);
  return StatusOf(r);
}

ToolStatus WriteOutput(std::string_view tool, const std::string& path, std::string_view bytes,
                       platform::DashTarget dash) {
  return WriteOutput(
      tool, path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
      dash);
}

}  // namespace slate::tools
