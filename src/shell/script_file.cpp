// Reading the --script file.
#include "shell/script_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "lang/system_error.h"
#include "lang/words.h"
#include "platform/files/shot_target.h"
#include "platform/files/stop_signal.h"

namespace slate::shell {

namespace {

using lang::Tr;
using platform::ExitStatus;

// A script is read in pieces of this size, so that no more of a stream is held than its lines.
constexpr std::size_t kScriptChunkBytes = std::size_t{64} << 10;

// Closes the descriptor whichever way the read ends.
struct OpenScript {
  int fd = -1;
  ~OpenScript() {
    if (fd >= 0) ::close(fd);
  }
};

ScriptRead Refused(std::string why) { return {{}, platform::ProgramExit{ExitStatus::kBadCommandLine, std::move(why)}}; }

// The refusal of a script that cannot be opened or read because of `error`. A FIFO waits for
// its writer, and a stop signal then interrupts the wait: the run stops as it was asked to.
ScriptRead Unreadable(const Options& o, int error) {
  if (error == EINTR) {
    if (std::optional<platform::ProgramExit> stop = platform::StopExit()) return {{}, std::move(*stop)};
  }
  return Refused(Tr("cannot read the script %s: %s", o.script, lang::SystemErrorText(error)));
}

// Whether a system call that failed with `error` is tried again: interrupted, and no stop asked.
bool TryAgain(int error) { return error == EINTR && platform::StopSignal() == 0; }

// The first shot of the script that would be written through a symbolic link, as its line.
std::optional<std::string> LinkedShot(const Options& o, const platform::Script& script) {
  for (const platform::ScriptEvent& event : script) {
    if (event.kind != platform::ScriptEvent::Kind::kShot) continue;
    const std::string& file = script.ShotFile(event);
    if (const auto problem = platform::ShotPathProblem(file))
      return o.script + ":" + std::to_string(event.line) + ": " + *problem;
  }
  return std::nullopt;
}

}  // namespace

ScriptRead ReadScriptFile(const Options& o) {
  if (o.script.empty()) return {};
  platform::ScriptParser parser(platform::ScriptRules{!o.no_mouse});
  OpenScript in;
  do {
    in.fd = ::open(o.script.c_str(), O_RDONLY | O_CLOEXEC);
  } while (in.fd < 0 && TryAgain(errno));
  if (in.fd < 0) return Unreadable(o, errno);
  std::array<char, kScriptChunkBytes> chunk{};
  for (;;) {
    const ssize_t n = ::read(in.fd, chunk.data(), chunk.size());
    if (n < 0 && TryAgain(errno)) continue;
    if (n < 0) return Unreadable(o, errno);
    if (n == 0) break;
    if (!parser.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(n)))) break;
  }
  std::optional<platform::Script> script = parser.Finish();
  if (!script) return Refused(o.script + ":" + parser.Error());
  if (std::optional<std::string> linked = LinkedShot(o, *script)) return Refused(std::move(*linked));
  return {std::move(*script), std::nullopt};
}

}  // namespace slate::shell
