// The checks a script's shot passes before it is written.
#include "platform/files/shot_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "lang/words.h"
#include "platform/files/script.h"

namespace slate::platform {

using lang::Tr;

namespace {

// The eight bytes every PNG file begins with.
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Whether a regular file stands at `file` that does not begin as a PNG does. A stream (a FIFO)
// is written through, not replaced, and anything else is refused when it is written.
bool HoldsOtherThanPng(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  std::array<std::uint8_t, kPngSignature.size()> head{};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const bool png = regular && ::read(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size()) &&
                   head == kPngSignature;
  ::close(fd);
  return regular && !png;
}

}  // namespace

std::optional<std::string> ShotPathProblem(std::string_view file) {
  std::size_t end = 0;
  while (end < file.size()) {
    end = file.find('/', end + 1);
    if (end == std::string_view::npos) end = file.size();
    const std::string part(file.substr(0, end));
    struct stat st {};
    if (::lstat(part.c_str(), &st) != 0) return std::nullopt;  // nothing is there yet, nor beyond
    if (S_ISLNK(st.st_mode))
      return Tr("the shot file %s passes through the symbolic link %s; a shot is never written through one",
                QuoteScriptWord(file), part);
  }
  return std::nullopt;
}

std::optional<std::string> ShotTargetProblem(const std::string& file) {
  if (auto problem = ShotNameProblem(file)) return problem;
  if (auto problem = ShotPathProblem(file)) return problem;
  if (HoldsOtherThanPng(file)) return Tr("is there already and is not a PNG; a shot replaces only a PNG");
  return std::nullopt;
}

}  // namespace slate::platform
