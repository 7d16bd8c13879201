// The files of a course folder as a course file takes them: every regular file below it but
// hidden ones (platform::IsHiddenName), within the limits a course file is read with.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/zip_writer.h"

namespace slate::pack {

// The folder's files, named below `top` ("" or a folder name ending in '/'), in byte order; or
// the one line that says why the folder cannot be packed.
struct FolderFiles {
  std::vector<PackedFile> files;
  std::vector<std::string> skipped;  // hidden names and what is no file, below the folder
  std::string problem;
};

// Reads every file below `folder` (links to files followed, links to folders not).
FolderFiles ReadFolderFiles(const std::filesystem::path& folder, const std::string& top);

}  // namespace slate::pack
