// The browser build's program: the shell over the page's arguments, and the page told the end.
#include <emscripten.h>

#include "shell/startup.h"

EM_JS(void, slate_web_ended, (int status), {
  if (Module.onRunEnd) Module.onRunEnd(status);
});

int main(int argc, char** argv) {
  const int status = slate::shell::Start(argc, argv);
  slate_web_ended(status);
  return status;
}
