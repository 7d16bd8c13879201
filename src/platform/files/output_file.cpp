// Output files written whole or not at all: a temporary file beside the target, renamed over
// it once written, flushed and closed without error. Streams are written straight through.
#include "platform/files/output_file.h"

#include "lang/system_error.h"
#include "lang/words.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/files/stop_signal.h"

namespace slate::platform {

using lang::Tr;
namespace {

constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;
constexpr int kTempNameAttempts = 100;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file
// Enough of the target's name to recognise a left-over temporary file, short enough that the
// temporary name stays within the longest name a directory takes.
constexpr std::size_t kTempNameStem = 100;

bool IsDash(const std::filesystem::path& target, DashTarget dash) {
  return dash != DashTarget::kFileNamedDash && target == "-";
}

std::string Named(const std::filesystem::path& target, const std::string& what) {
  return target.string() + ": " + what;
}

WriteResult Refused(const std::filesystem::path& target, const std::string& what) {
  return WriteResult{WriteFailure::kRefusedTarget, Named(target, what)};
}

// Streams are written as they come; a pipe or a terminal has no whole file to put in place.
bool IsStreamMode(mode_t mode) { return S_ISFIFO(mode) || S_ISCHR(mode); }

// What kind of thing other than a regular file or a stream stands at a path, for the refusal.
std::string KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return Tr("is a symbolic link; it is not written through");
  if (S_ISDIR(mode)) return Tr("is a directory, not a file");
  if (S_ISBLK(mode)) return Tr("is a block device, not a file");
  if (S_ISSOCK(mode)) return Tr("is a socket, not a file");
  return Tr("is not a regular file");
}

std::filesystem::path DirectoryOf(const std::filesystem::path& target) {
  const std::filesystem::path parent = target.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

// Writes all of `bytes` to `fd`, again after interruptions and short writes.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Some outputs (a pipe, a terminal) cannot be flushed to a disk; that is no failure.
bool FlushFailed(int fd) {
  if (::fsync(fd) == 0) return false;
  return errno != EINVAL && errno != ENOTSUP && errno != EROFS;
}

// A fresh name beside the target that no other file has; the file is created at once.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path* temp) {
  std::random_device random;
  const std::filesystem::path dir = DirectoryOf(target);
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    *temp = dir / ("." + target.filename().string().substr(0, kTempNameStem) + ".tmp-" +
                   std::to_string(::getpid()) + "-" + std::to_string(random()));
    const int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Opens a stream target for writing; a FIFO waits here for its reader, as any pipe's writer
// does, unless the run is asked to stop meanwhile. Only a stream is written through: should
// something else stand there by now, nothing is written to it.
int OpenStream(const std::filesystem::path& target) {
  int fd = -1;
  do {
    fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR && StopSignal() == 0);
  if (fd < 0) return fd;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !IsStreamMode(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

}  // namespace

WriteResult CheckOutputTarget(const std::filesystem::path& target, DashTarget dash) {
  if (IsDash(target, dash)) return {};
  if (target.empty()) return Refused(target, Tr("no file name given"));
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) && !IsStreamMode(st.st_mode)) return Refused(target, KindOf(st.st_mode));
    return {};
  }
  if (errno != ENOENT) return WriteResult{WriteFailure::kIoError, Named(target, lang::SystemErrorText(errno))};
  struct stat dir {};
  if (::stat(DirectoryOf(target).c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode))
    return Refused(target, Tr("its directory does not exist"));
  return {};
}

bool IsStreamTarget(const std::filesystem::path& target, DashTarget dash) {
  if (IsDash(target, dash)) return true;
  struct stat st {};
  return ::lstat(target.c_str(), &st) == 0 && IsStreamMode(st.st_mode);
}

WriteResult WriteOutputFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                            DashTarget dash) {
  OutputFile out(target, dash);
  out.Write(bytes);
  return out.Commit();
}

WriteResult WriteOutputFile(const std::filesystem::path& target, std::string_view text, DashTarget dash) {
  return WriteOutputFile(
      target, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), dash);
}

OutputFile::OutputFile(std::filesystem::path target, DashTarget dash) : target_(std::move(target)) {
  status_ = CheckOutputTarget(target_, dash);
  if (!status_.ok()) return;
  if (IsDash(target_, dash)) {
    stream_ = true;
    fd_ = dash == DashTarget::kStandardError ? kStandardError : kStandardOutput;
    return;
  }
  if (IsStreamTarget(target_)) {
    stream_ = true;
    fd_ = OpenStream(target_);
    owns_fd_ = fd_ >= 0;
    if (fd_ < 0) Fail(WriteFailure::kIoError, Tr("cannot open: %s", lang::SystemErrorText(errno)));
    return;
  }
  fd_ = CreateTemporary(target_, &temp_);
  owns_fd_ = fd_ >= 0;
  if (fd_ < 0) {
    temp_.clear();
    Fail(WriteFailure::kIoError, Tr("cannot create a file beside it: %s", lang::SystemErrorText(errno)));
    return;
  }
  // An existing file keeps its permissions when it is replaced.
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) (void)::fchmod(fd_, st.st_mode & 07777);
}

OutputFile::~OutputFile() {
  if (!committed_) Discard();
}

void OutputFile::Fail(WriteFailure failure, const std::string& what) {
  if (!status_.ok()) return;
  status_ = WriteResult{failure, Named(target_, what)};
}

// Closes and removes the temporary file, the only path this object ever created; a stream is
// only closed.
void OutputFile::Discard() {
  if (fd_ >= 0 && owns_fd_) ::close(fd_);
  fd_ = -1;
  owns_fd_ = false;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool OutputFile::Write(std::span<const std::uint8_t> bytes) {
  if (!status_.ok() || finished_ || committed_ || fd_ < 0) return false;
  const int error = WriteAll(fd_, bytes);
  if (error != 0) {
    Fail(WriteFailure::kIoError, Tr("cannot write: %s", lang::SystemErrorText(error)));
    Discard();
    return false;
  }
  return true;
}

bool OutputFile::Write(std::string_view text) {
  return Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

WriteResult OutputFile::Finish() {
  if (finished_ || committed_ || !status_.ok()) return status_;
  finished_ = true;
  if (FlushFailed(fd_)) {
    Fail(WriteFailure::kIoError, Tr("cannot write: %s", lang::SystemErrorText(errno)));
    Discard();
    return status_;
  }
  const int fd = fd_;
  const bool owned = owns_fd_;
  fd_ = -1;
  owns_fd_ = false;
  if (owned && ::close(fd) != 0) {
    Fail(WriteFailure::kIoError, Tr("cannot write: %s", lang::SystemErrorText(errno)));
    Discard();
  }
  return status_;
}

WriteResult OutputFile::Commit() {
  if (committed_) return status_;
  Finish();
  committed_ = true;
  if (!status_.ok() || stream_) {
    Discard();
    return status_;
  }
  // The target may have changed since it was checked; a non-file there now, a stream among
  // them, is not replaced.
  WriteResult still = CheckOutputTarget(target_);
  if (still.ok() && IsStreamTarget(target_)) still = Refused(target_, Tr("is not a regular file"));
  if (!still.ok()) {
    status_ = still;
    Discard();
    return status_;
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    Fail(WriteFailure::kIoError, Tr("cannot put the file in place: %s", lang::SystemErrorText(errno)));
    Discard();
    return status_;
  }
  temp_.clear();
  // The new name is made durable too; a directory that cannot be flushed is no failure.
  const int dir = ::open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return status_;
}

StreamFile::StreamFile(std::filesystem::path target) : target_(std::move(target)) {
  if (target_ == "-") {
    fd_ = kStandardOutput;
    standard_output_ = true;
    return;
  }
  if (target_.empty()) {
    status_ = Refused(target_, Tr("no file name given"));
    return;
  }
  // No link is followed and a directory is not opened, so that nothing but the named file (or
  // pipe, or terminal) is ever written.
  fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, kNewFileMode);
  if (fd_ < 0) {
    const int error = errno;
    struct stat st {};
    if (::lstat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      status_ = Refused(target_, KindOf(st.st_mode));
    } else {
      status_ = WriteResult{WriteFailure::kIoError, Named(target_, lang::SystemErrorText(error))};
    }
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
    status_ = Refused(target_, KindOf(st.st_mode));
    ::close(fd_);
    fd_ = -1;
  }
}

StreamFile::~StreamFile() {
  if (fd_ >= 0 && !standard_output_) ::close(fd_);
}

bool StreamFile::Write(std::string_view bytes) {
  if (!status_.ok() || fd_ < 0) return false;
  const int error = WriteAll(fd_, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (error == 0) return true;
  status_ = WriteResult{WriteFailure::kIoError, Named(target_, Tr("cannot write: %s", lang::SystemErrorText(error)))};
  return false;
}

}  // namespace slate::platform
