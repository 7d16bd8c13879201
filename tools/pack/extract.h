// Unpacking a course file into a folder: every target inside the folder, none through a link,
// none replacing a file unless asked, and each file written whole.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/archive.h"
#include "platform/files/exit.h"

namespace slate::pack {

// Whether files that are there already are replaced.
enum class Replace { kNever, kFiles };

// Where the archive's files go below `folder`, and the folders to make first; or the one line
// that says why nothing is written.
struct ExtractPlan {
  std::vector<std::filesystem::path> folders;  // in the order they are to be made
  std::vector<std::filesystem::path> targets;  // one for each file of the archive
  std::string problem;
  platform::ExitStatus status = platform::ExitStatus::kNormal;  // of the problem
};

// Plans the unpacking of `archive` into `folder` (which need not exist yet); looks, writes nothing.
ExtractPlan PlanExtract(const platform::Archive& archive, const std::filesystem::path& folder, Replace replace);

// Makes the plan's folders; the one line that says why one could not be made, or empty.
std::string MakeFolders(const ExtractPlan& plan);

}  // namespace slate::pack
