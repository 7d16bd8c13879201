// Loads the window module when a window is asked for: beside the program in a build tree, in
// the module folder of an install (found from where the program lies, so an install can move).
#include "platform/machine/window_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "lang/words.h"
#include "platform/machine/window_platform.h"

namespace slate::platform {

using lang::Tr;

#ifdef SLATE_WINDOW_MODULE

namespace {

namespace fs = std::filesystem;

// Where the module may lie, the first that exists wins: beside the program, then the folder the
// install rules put it in.
std::vector<fs::path> ModuleCandidates() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const fs::path dir = program.parent_path();
  return {dir / SLATE_WINDOW_MODULE, dir / SLATE_WINDOW_MODULE_DIR / SLATE_WINDOW_MODULE};
}

// The module's entry, or nothing with `error` set. The module stays loaded for the life of the
// process: the platform it makes runs its code to the end.
WindowEntry LoadEntry(std::string* error) {
  std::error_code ec;
  for (const fs::path& candidate : ModuleCandidates()) {
    if (!fs::is_regular_file(candidate, ec)) continue;
    void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      const char* why = dlerror();
      *error = Tr("cannot load the window module %s (%s); use --headless to run without a window", candidate.string(),
                  why ? why : "unknown");
      return nullptr;
    }
    if (void* entry = dlsym(module, kWindowEntryName)) return reinterpret_cast<WindowEntry>(entry);
    *error = Tr("the window module %s has no entry; use --headless to run without a window", candidate.string());
    return nullptr;
  }
  *error = Tr("the window module %s is not installed beside the player; use --headless to run without a window",
              SLATE_WINDOW_MODULE);
  return nullptr;
}

}  // namespace

std::unique_ptr<Platform> CreateWindowPlatform(const WindowOptions& options, Trace& trace, std::string* error) {
  std::string why;
  const WindowEntry entry = LoadEntry(&why);
  std::unique_ptr<Platform> platform(entry ? entry(options, trace, &why) : nullptr);
  if (!platform && error) *error = why;
  return platform;
}

#else

std::unique_ptr<Platform> CreateWindowPlatform(const WindowOptions&, Trace&, std::string* error) {
  if (error) *error = Tr("this slate was built without window support; use --headless");
  return nullptr;
}

#endif

}  // namespace slate::platform
