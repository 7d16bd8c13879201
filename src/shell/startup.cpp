// Placeholder bodies until this file is written.
#include "shell/startup.h"

#include "shell/runtime.h"

namespace slate::shell {
int Start([[maybe_unused]] int argc, [[maybe_unused]] char** argv) { return {}; }
void StartDevices([[maybe_unused]] Runtime& rt) { }
int RunPlayer([[maybe_unused]] Runtime& rt, [[maybe_unused]] const std::vector<std::string>& args) { return {}; }
void InstallHebrewFont([[maybe_unused]] Runtime& rt) { }

}  // namespace slate::shell
