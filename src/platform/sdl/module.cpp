// The window module's entry, the one name it exports: the player finds it by kWindowEntryName.
#include <type_traits>

#include "lang/words.h"
#include "platform/machine/window_module.h"
#include "platform/sdl/sdl_window.h"

extern "C" __attribute__((visibility("default"))) slate::platform::Platform* slate_open_window(
    const slate::platform::WindowOptions& options, slate::platform::Trace& trace, std::string* error) {
  slate::lang::UseLanguage(options.language);
  return slate::platform::sdl::SdlPlatform::Open(options, trace, error).release();
}

// The entry has the type the player calls it with.
static_assert(std::is_same_v<decltype(&slate_open_window), slate::platform::WindowEntry>);
