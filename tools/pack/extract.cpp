// Planning where a course file's files go, before anything is written.
#include "pack/extract.h"

#include <set>
#include <system_error>

#include "lang/system_error.h"
#include "lang/words.h"

namespace slate::pack {

using lang::Tr;

namespace {

namespace fs = std::filesystem;

ExtractPlan Refused(platform::ExitStatus status, std::string why) {
  ExtractPlan plan;
  plan.problem = std::move(why);
  plan.status = status;
  return plan;
}

}  // namespace

ExtractPlan PlanExtract(const platform::Archive& archive, const fs::path& folder, Replace replace) {
  ExtractPlan plan;
  std::error_code ec;
  const fs::file_status top = fs::status(folder, ec);
  if (fs::exists(top) && !fs::is_directory(top))
    return Refused(platform::ExitStatus::kBadCommandLine, Tr("%s: is there and is not a folder", folder.string()));
  if (!fs::exists(top)) {
    const fs::path parent = folder.parent_path().empty() ? fs::path(".") : folder.parent_path();
    if (!fs::is_directory(parent, ec))
      return Refused(platform::ExitStatus::kFailed, Tr("%s: its parent folder does not exist", folder.string()));
    plan.folders.push_back(folder);
  }
  std::set<fs::path> planned(plan.folders.begin(), plan.folders.end());
  for (const platform::ArchiveFile& file : archive.files) {
    // The reader lets no name climb out or be absolute; each folder on the way is checked so
    // that no link that is there already leads the file elsewhere.
    fs::path at = folder;
    const fs::path name = fs::path(file.name);
    for (auto part = name.begin(); part != name.end(); ++part) {
      at /= *part;
      const bool last = std::next(part) == name.end();
      if (planned.contains(at)) continue;
      const fs::file_status here = fs::symlink_status(at, ec);
      if (fs::is_symlink(here))
        return Refused(platform::ExitStatus::kFailed,
                       Tr("%s: is a symbolic link; nothing is written through it", at.string()));
      if (!last && fs::exists(here) && !fs::is_directory(here))
        return Refused(platform::ExitStatus::kFailed, Tr("%s: is there and is not a folder", at.string()));
      if (!last && !fs::exists(here)) {
        plan.folders.push_back(at);
        planned.insert(at);
      }
      if (last && fs::exists(here) && (replace == Replace::kNever || !fs::is_regular_file(here)))
        return Refused(platform::ExitStatus::kFailed,
                       fs::is_regular_file(here) ? Tr("%s: is there already (--force replaces it)", at.string())
                                                 : Tr("%s: is there and is not a file", at.string()));
    }
    plan.targets.push_back(at);
  }
  return plan;
}

std::string MakeFolders(const ExtractPlan& plan) {
  for (const fs::path& folder : plan.folders) {
    std::error_code ec;
    if (!fs::create_directory(folder, ec) && ec) return Tr("%s: cannot be made: %s", folder.string(), lang::SystemErrorText(ec.value()));
  }
  return {};
}

}  // namespace slate::pack
