// The files of one run: what it reads and what it writes, so that an output never replaces an
// input of the same run nor another of its outputs. Files are told apart by device and inode,
// and a file not made yet by its directory's device and inode and its own name, so that two
// names for one file (a hard link, "./a" and "a", a link to it) are seen to be one. A stream (a
// pipe, a terminal, "-" where it means a standard stream) replaces nothing and may be shared.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/output_file.h"

namespace slate::platform {

class RunFiles {
 public:
  // Notes a file the run reads; one that is not there, or is no regular file, is no input a
  // write could replace.
  void AddInput(const std::filesystem::path& path);
  // The refusal (kRefusedTarget, one line naming both files) when `output` is the same file as
  // an input or an output noted so far; success when it is neither.
  WriteResult Clash(const std::filesystem::path& output, DashTarget dash = DashTarget::kFileNamedDash) const;
  // The same against the inputs only (an output checked again once the run has read more).
  WriteResult InputClash(const std::filesystem::path& output, DashTarget dash = DashTarget::kFileNamedDash) const;
  // Notes a file the run writes once Clash finds nothing against it; the refusal otherwise.
  WriteResult AddOutput(const std::filesystem::path& output, DashTarget dash = DashTarget::kFileNamedDash);

 private:
  // Where a path leads: an existing file's device and inode (with no name), or a file to be
  // made by its directory's and its own name.
  struct Key {
    dev_t device = 0;
    ino_t inode = 0;
    std::string name;
    bool operator==(const Key&) const = default;
  };
  struct Noted {
    Key key;
    std::filesystem::path path;
  };

  // The key of `path`; nothing for a stream, or for what no write could replace.
  static std::optional<Key> KeyOf(const std::filesystem::path& path, DashTarget dash);
  // InputClash and Clash for the output `output`, whose key is `key`.
  WriteResult InputClashOf(const Key& key, const std::filesystem::path& output) const;
  WriteResult ClashOf(const Key& key, const std::filesystem::path& output) const;

  std::vector<Noted> inputs_;
  std::vector<Noted> outputs_;
};

}  // namespace slate::platform
