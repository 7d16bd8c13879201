// The window backend as a module of its own: the player loads it (and SDL with it) only when a
// window is asked for, so that a headless run loads no window or sound library.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/trace.h"
#include "platform/machine/platform.h"
#include "platform/machine/window_platform.h"

namespace slate::platform {

// The name under which the module exports its entry.
inline constexpr const char* kWindowEntryName = "slate_open_window";

// The window module a run opens unless --window-module names another: SDL2's.
inline constexpr std::string_view kDefaultWindowModule = "window";
inline constexpr std::string_view kWindowModulePrefix = "slate-";
inline constexpr std::string_view kWindowModuleSuffix = ".so";

// Whether `name` can name a window module: letters, digits, "-" and "_", at most 32 of them, so
// that the file it names lies in the module folders and nowhere else.
inline constexpr bool IsWindowModuleName(std::string_view name) {
  if (name.empty() || name.size() > 32) return false;
  for (const char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '-' && c != '_') return false;
  }
  return true;
}
// The file of the window module called `name` (the default one when `name` is empty):
// slate-NAME.so.
inline std::string WindowModuleFile(std::string_view name) {
  return std::string(kWindowModulePrefix) + std::string(name.empty() ? kDefaultWindowModule : name) +
         std::string(kWindowModuleSuffix);
}

// The module's entry: opens the window, or gives nothing and sets `error` to one line. The
// caller owns the platform it gives.
using WindowEntry = Platform* (*)(const WindowOptions& options, Trace& trace, std::string* error);

}  // namespace slate::platform
