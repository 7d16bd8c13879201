// Placeholder bodies until this file is written.
#include "platform/script.h"

namespace slate::platform {

std::optional<std::vector<ScriptEvent>> ParseScript(std::string_view, std::string* error) {
  if (error) *error = "1: scripts are not read yet";
  return std::nullopt;
}

std::string FormatScript(const std::vector<ScriptEvent>&) { return {}; }

}  // namespace slate::platform
