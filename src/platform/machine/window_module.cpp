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

// The build names the default module's file; the other modules' files follow the same pattern.
constexpr std::string_view kBuiltModule = SLATE_WINDOW_MODULE;
static_assert(kBuiltModule.size() == kWindowModulePrefix.size() + kDefaultWindowModule.size() + kWindowModuleSuffix.size() &&
                  kBuiltModule.starts_with(kWindowModulePrefix) && kBuiltModule.ends_with(kWindowModuleSuffix) &&
                  kBuiltModule.substr(kWindowModulePrefix.size(), kDefaultWindowModule.size()) == kDefaultWindowModule,
              "the build's window module is slate-window.so");

// Where the module `file` may lie, the first that exists wins: beside the program, then the
// folder the install rules put it in.
std::vector<fs::path> ModuleCandidates(const std::string& file) {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const fs::path dir = program.parent_path();
  return {dir / file, dir / SLATE_WINDOW_MODULE_DIR / file};
}

// The entry of the module called `name`, or nothing with `error` set. The module stays loaded
// for the life of the process: the platform it makes runs its code to the end.
WindowEntry LoadEntry(const std::string& name, std::string* error) {
  std::error_code ec;
  const std::string file = WindowModuleFile(name);
  if (!IsWindowModuleName(name.empty() ? kDefaultWindowModule : name)) {
    *error = Tr("%s: no such window module; use --headless to run without a window", name);
    return nullptr;
  }
  for (const fs::path& candidate : ModuleCandidates(file)) {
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
              file);
  return nullptr;
}

}  // namespace

std::unique_ptr<Platform> CreateWindowPlatform(const WindowOptions& options, Trace& trace, std::string* error) {
  std::string why;
  const WindowEntry entry = LoadEntry(options.module, &why);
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
