// Walking a course folder for packing.
#include "common/folder_files.h"

#include <algorithm>
#include <sys/stat.h>

#include <ctime>
#include <system_error>

#include "lang/system_error.h"
#include "lang/words.h"
#include "platform/files/archive.h"
#include "platform/files/input_file.h"

namespace slate::pack {

namespace {

namespace fs = std::filesystem;

// The file's modification time in local time, as a zip archive keeps it.
std::tm LocalTime(const fs::path& path) {
  std::tm local{};
  struct stat st {};
  // stat follows links, so a linked file gets its target's time; when stat fails, the tm stays all
  // zero and no error is reported.
  if (::stat(path.c_str(), &st) != 0) return local;
  localtime_r(&st.st_mtime, &local);
  return local;
}

}  // namespace

FolderFiles ReadFolderFiles(const fs::path& folder, const std::string& top) {
  FolderFiles out;
  std::uint64_t total = 0;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, ec);
  if (ec) return {{}, {}, lang::Tr("%s: cannot be read: %s", folder.string(), lang::SystemErrorText(ec.value()))};
  for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return {{}, {}, lang::Tr("%s: cannot be read: %s", folder.string(), lang::SystemErrorText(ec.value()))};
    const fs::path& path = it->path();
    // Relative to the folder and with '/' separators: for folder "course", "course/a/b.txt"
    // becomes "a/b.txt".
    const std::string name = path.lexically_relative(folder).generic_string();
    std::error_code kind_ec;
    if (platform::IsHiddenName(path.filename().string())) {
      out.skipped.push_back(name);
      // The walk would otherwise still go down into a hidden folder; this way only the folder's
      // own name is listed as skipped.
      if (it->is_directory(kind_ec) && !it->is_symlink(kind_ec)) it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory(kind_ec) && !it->is_symlink(kind_ec)) continue;
    // Both a link to a folder and a broken link end up here, since the test follows links and a
    // failed test counts as false.
    if (!it->is_regular_file(kind_ec)) {
      out.skipped.push_back(name);
      continue;
    }
    // Tested before the read, so a folder holding exactly the limit still packs.
    if (out.files.size() == platform::kMaxArchiveFiles)
      return {{}, {}, folder.string() + ": holds more than " + std::to_string(platform::kMaxArchiveFiles) + " files"};
    platform::InputResult read = platform::ReadInputFile(path, platform::kMaxUnpackedBytes);
    if (!read.ok()) return {{}, {}, read.reason};
    // The read limit applies to one file at a time, so the sum over all files is checked
    // separately.
    total += read.bytes.size();
    if (total > platform::kMaxUnpackedBytes)
      return {
          {}, {}, folder.string() + ": holds more than " + std::to_string(platform::kMaxUnpackedBytes >> 20) + " MB"};
    out.files.push_back({top + name, std::move(read.bytes), LocalTime(path)});
  }
  // Directory iteration has no fixed order; sorting makes the result independent of it.
  std::sort(out.files.begin(), out.files.end(),
            [](const PackedFile& a, const PackedFile& b) { return a.name < b.name; });
  std::sort(out.skipped.begin(), out.skipped.end());
  return out;
}

}  // namespace slate::pack
