// Stands in for the window backend in a build without one (no SDL2, or the node player).
#include "platform/window_platform.h"

namespace slate::platform {

std::unique_ptr<Platform> CreateWindowPlatform(const WindowOptions&, Trace&, std::string* error) {
  if (error) *error = "this slate was built without window support; use --headless";
  return nullptr;
}

}  // namespace slate::platform
