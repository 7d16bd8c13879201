// The reasons of the C library that the catalogs carry, each under the words the C library says
// for it, which are its msgid: under English the line reads as strerror's own.
#include "lang/system_error.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "lang/words.h"

namespace slate::lang {

namespace {

// An error number and the words of GNU libc for it.
struct SystemError {
  int error;
  std::string_view words;
};

// The errors of opening, reading, writing, renaming and listing files and folders.
constexpr auto kSystemErrors = std::to_array<SystemError>({
    {ENOENT, TrMark("No such file or directory")},
    {EACCES, TrMark("Permission denied")},
    {EPERM, TrMark("Operation not permitted")},
    {EISDIR, TrMark("Is a directory")},
    {ENOTDIR, TrMark("Not a directory")},
    {ENOSPC, TrMark("No space left on device")},
    {EDQUOT, TrMark("Disk quota exceeded")},
    {EROFS, TrMark("Read-only file system")},
    {EEXIST, TrMark("File exists")},
    {ENOTEMPTY, TrMark("Directory not empty")},
    {ELOOP, TrMark("Too many levels of symbolic links")},
    {ENAMETOOLONG, TrMark("File name too long")},
    {EMFILE, TrMark("Too many open files")},
    {ENFILE, TrMark("Too many open files in system")},
    {EFBIG, TrMark("File too large")},
    {EIO, TrMark("Input/output error")},
    {EXDEV, TrMark("Invalid cross-device link")},
    {EBUSY, TrMark("Device or resource busy")},
    {ETXTBSY, TrMark("Text file busy")},
    {ENOMEM, TrMark("Cannot allocate memory")},
    {EINVAL, TrMark("Invalid argument")},
    {EPIPE, TrMark("Broken pipe")},
    {ENXIO, TrMark("No such device or address")},
    {ENODEV, TrMark("No such device")},
    {EAGAIN, TrMark("Resource temporarily unavailable")},
    {EINTR, TrMark("Interrupted system call")},
    {EBADF, TrMark("Bad file descriptor")},
    {ESTALE, TrMark("Stale file handle")},
});

}  // namespace

// Another C library words its errors in its own way: its words are then said as they are.
std::string SystemErrorText(int error) {
  const std::string_view said = std::strerror(error);
  for (const SystemError& known : kSystemErrors) {
    if (known.error == error && known.words == said) return std::string(Translate(known.words));
  }
  return std::string(said);
}

}  // namespace slate::lang
