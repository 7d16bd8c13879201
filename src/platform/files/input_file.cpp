// Whole input files read with plain system calls, so that a directory, a device or a file
// that changes while it is read gives a reason instead of an exception.
#include "platform/files/input_file.h"

#include "lang/system_error.h"
#include "lang/words.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace slate::platform {

using lang::Tr;
namespace {

InputResult Failed(const std::filesystem::path& path, const std::string& what) {
  return InputResult{{}, path.string() + ": " + what};
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return Tr("is a directory, not a file");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return Tr("is a device, not a file");
  if (S_ISFIFO(mode)) return Tr("is a FIFO, not a file");
  return Tr("is not a regular file");
}

// Closes the descriptor whichever way the read ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

// The descriptor is opened without blocking, so that a FIFO named as input cannot hang the
// program before it is found not to be a file.
InputResult ReadInputFile(const std::filesystem::path& path, std::size_t max_bytes) {
  if (path.empty()) return Failed(path, Tr("no file name given"));
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    if (errno == ENOENT) return Failed(path, Tr("no such file"));
    return Failed(path, Tr("cannot open: %s", lang::SystemErrorText(errno)));
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Failed(path, Tr("cannot read: %s", lang::SystemErrorText(errno)));
  if (!S_ISREG(st.st_mode)) return Failed(path, KindOf(st.st_mode));
  if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
    InputResult refused = Failed(path, Tr("is %s bytes; more than the %s this reader takes", std::to_string(st.st_size),
                                          std::to_string(max_bytes)));
    refused.too_large = static_cast<std::uintmax_t>(st.st_size);
    return refused;
  }
  InputResult out;
  out.bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < out.bytes.size()) {
    const ssize_t n = ::read(fd.get(), out.bytes.data() + done, out.bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failed(path, Tr("cannot read: %s", lang::SystemErrorText(errno)));
    if (n == 0) break;  // the file shrank while it was read: what is there is the file
    done += static_cast<std::size_t>(n);
  }
  out.bytes.resize(done);
  return out;
}

}  // namespace slate::platform
