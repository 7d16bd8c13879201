// The browser build's program: the shell over the page's arguments, and the page told the end.
#include <emscripten.h>

#include <string>
#include <vector>

#include "shell/startup.h"

EM_JS(void, slate_web_ended, (int status), {
  if (Module.onRunEnd) Module.onRunEnd(status);
});

int main(int argc, char** argv) {
  // The page sizes the screen and keeps the mute itself: a page reads no settings file.
  std::vector<std::string> arguments = {"--no-config"};
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  const int status = slate::shell::Start(arguments);
  slate_web_ended(status);
  return status;
}
