// Stands in for the window backend in a build without SDL2.
#include "platform/sdl/sdl_platform.h"

namespace slate::platform {

std::unique_ptr<Platform> CreateSdlPlatform(const WindowOptions&, Trace&, std::string* error) {
  if (error) *error = "this slate was built without window support; use --headless";
  return nullptr;
}

}  // namespace slate::platform
