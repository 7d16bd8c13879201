// The standard streams of a program, held and checked.
#include "platform/files/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "lang/system_error.h"
#include "lang/words.h"

namespace slate::platform {

using lang::Tr;

namespace {

constexpr int kStandardInput = 0;
constexpr int kStandardDescriptors[] = {kStandardInput, 1, 2};

}  // namespace

// The null device opened the wrong way round: standard input for writing, the others for reading.
void HoldClosedStandardStreams() {
  for (const int fd : kStandardDescriptors) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = ::open("/dev/null", (fd == kStandardInput ? O_WRONLY : O_RDONLY) | O_NOCTTY);
    if (held < 0 || held == fd) continue;
    ::dup2(held, fd);
    ::close(held);
  }
}

// The failure is told once: the stream's error is cleared, so that a later check finds only a
// later failure. A write that failed before the flush left no error number behind; a write of
// nothing finds it again for a closed descriptor (a full disk takes such a write).
std::optional<std::string> StandardOutputFailure() {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && !std::ferror(stdout)) return std::nullopt;
  int error = flushed ? 0 : errno;
  if (error == 0 && ::write(::fileno(stdout), "", 0) < 0) error = errno;
  std::clearerr(stdout);
  if (error == 0) return Tr("cannot write the standard output");
  return Tr("cannot write the standard output: %s", lang::SystemErrorText(error));
}

}  // namespace slate::platform
