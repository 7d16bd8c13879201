// Placeholder bodies until this file is written.
#include "shell/options.h"

#include "shell/runtime.h"

namespace slate::shell {
std::optional<Options> ParseOptions([[maybe_unused]] const std::vector<std::string>& argv, [[maybe_unused]] std::string* error) { return {}; }
std::string HelpText() { return {}; }
std::string VersionText() { return {}; }

}  // namespace slate::shell
