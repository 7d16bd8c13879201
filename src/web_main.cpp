// The browser player's entry: the shell over the page's arguments, and the page told the end.
#include <string>
#include <vector>

#include "platform/web/web_platform.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  // The page sizes the screen and keeps the mute itself: a page reads no settings file.
  std::vector<std::string> arguments = {"--no-config"};
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  const int status = slate::shell::Start(arguments);
  slate::platform::web::TellPageTheRunEnded(status);
  return status;
}
