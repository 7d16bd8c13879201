// The site's folder and its record.
#include "index/site.h"

#include <vector>
#include <system_error>

#include "index/card.h"
#include "lang/system_error.h"
#include "lang/words.h"
#include "platform/files/input_file.h"
#include "platform/files/text_lines.h"

namespace slate::index {

using lang::Tr;

namespace {

namespace fs = std::filesystem;

// 64 MiB, the limit passed when reading one player file or the record.
constexpr std::size_t kMaxPlayerFile = std::size_t{64} << 20;

}  // namespace

std::string MakeFolder(const fs::path& folder) {
  std::error_code ec;
  // symlink_status looks at the link itself; a plain status would follow it, and a link to a
  // folder would pass for a folder.
  const fs::file_status st = fs::symlink_status(folder, ec);
  if (fs::is_symlink(st)) return Tr("%s: is a symbolic link; nothing is written through it", folder.string());
  if (fs::exists(st) && !fs::is_directory(st)) return Tr("%s: is there and is not a folder", folder.string());
  // Makes one level only, so the parent must be there. create_directory also returns false, with
  // no error, when the folder has appeared meanwhile; only false with an error is a failure.
  if (!fs::exists(st) && !fs::create_directory(folder, ec) && ec)
    return Tr("%s: cannot be made: %s", folder.string(), lang::SystemErrorText(ec.value()));
  return {};
}

std::string PrepareSite(const fs::path& out) {
  std::error_code ec;
  if (!fs::is_directory(out, ec)) {
    // A bare name such as "site" has an empty parent path, which stands for the current folder.
    const fs::path parent = out.parent_path().empty() ? fs::path(".") : out.parent_path();
    if (!fs::is_directory(parent, ec)) return Tr("%s: its parent folder does not exist", out.string());
    if (fs::exists(out, ec)) return Tr("%s: is there and is not a folder", out.string());
    if (!fs::create_directory(out, ec) && ec) return Tr("%s: cannot be made: %s", out.string(), lang::SystemErrorText(ec.value()));
  }
  // Comes after the site's own folder, since MakeFolder does not make parents.
  for (const char* part : kPartFolders)
    if (std::string why = MakeFolder(out / part); !why.empty()) return why;
  return {};
}

// The whole deploy folder, as the page's service worker lists it: its files and folders (the
// bundled demo, the precompressed copies), never a link.
platform::WriteResult CopyPlayer(const fs::path& dir, const fs::path& out) {
  std::error_code ec;
  fs::recursive_directory_iterator it(dir, ec);
  // The walk gives a folder before what is in it, so each target's parent is made by the time it
  // is needed; the player folder itself comes from PrepareSite. A failed increment ends the loop
  // and leaves its error in ec for the check below.
  for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::error_code kind_ec;
    // With dir "deploy", the file deploy/demo/a.js goes to player/demo/a.js in the site.
    const fs::path target = out / "player" / it->path().lexically_relative(dir);
    // Has to come first, because is_directory and is_regular_file follow links.
    if (it->is_symlink(kind_ec)) continue;
    if (it->is_directory(kind_ec)) {
      if (std::string why = MakeFolder(target); !why.empty()) return {platform::WriteFailure::kIoError, why};
      continue;
    }
    if (!it->is_regular_file(kind_ec)) continue;
    platform::InputResult read = platform::ReadInputFile(it->path(), kMaxPlayerFile);
    if (!read.ok()) return {platform::WriteFailure::kIoError, read.reason};
    const std::string bytes(read.bytes.begin(), read.bytes.end());
    if (platform::WriteResult w = WriteIfChanged(target, bytes); !w.ok()) return w;
  }
  if (ec) return {platform::WriteFailure::kIoError, Tr("%s: cannot be read: %s", dir.string(), lang::SystemErrorText(ec.value()))};
  return {};
}

platform::WriteResult WriteIfChanged(const fs::path& target, std::string_view bytes) {
  std::error_code ec;
  // Sizes are compared first, so a file of another length is not read at all. A link is not
  // compared even if its target holds the same bytes.
  if (fs::is_regular_file(target, ec) && !fs::is_symlink(target, ec) && fs::file_size(target, ec) == bytes.size()) {
    const platform::InputResult there = platform::ReadInputFile(target, bytes.size());
    if (there.ok() && std::string_view(reinterpret_cast<const char*>(there.bytes.data()), there.bytes.size()) == bytes)
      return {};
  }
  // Also reached when the file there could not be read.
  return platform::WriteOutputFile(target, bytes);
}

Record ReadRecord(const fs::path& out) {
  Record record;
  const platform::InputResult read = platform::ReadInputFile(out / kRecordFile, kMaxPlayerFile);
  if (!read.ok()) return record;
  const std::string text(read.bytes.begin(), read.bytes.end());
  for (const std::string_view line : platform::SplitLines(text)) {
    std::vector<std::string> fields;
    // Splits at each tab and keeps empty fields, so a line with three tabs always gives four
    // fields.
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    // Skips the heading and any line of another shape; a course on such a line counts as not
    // recorded.
    if (line.starts_with('#') || fields.size() != 4) continue;
    record[fields[0]] = {fields[1], fields[2], fields[3]};
  }
  return record;
}

// The form ReadRecord reads back, so the order of the fields must match and no field may hold a
// tab or a line break. The map is sorted by id, so equal records give equal text.
std::string RecordText(const Record& record) {
  std::string text =
      "# slate-index: each course's id, the stamp of what it was made from, its verdict, its course file\n";
  for (const auto& [id, made] : record)
    text += id + "\t" + made.stamp + "\t" + made.verdict + "\t" + made.course_file + "\n";
  return text;
}

void RemoveCourseFiles(const fs::path& out, const std::string& id, const Made& made) {
  std::vector<std::string> parts = {ThumbnailOf(id), CoursePageOf(id), CardFileOf(id)};
  // Only a course file of the course's own folder, which the run made.
  if (made.course_file.starts_with("courses/" + id + "/")) parts.push_back(made.course_file);
  for (const std::string& part : parts) {
    std::error_code ec;
    // The status is that of the path itself, so a link or a folder under one of these names is
    // left alone, and a missing file is passed over.
    if (fs::is_regular_file(fs::symlink_status(out / part, ec))) fs::remove(out / part, ec);
  }
  std::error_code ec;
  const fs::path folder = out / "courses" / id;
  // Comes after the files, since the folder goes only once it is empty; anything else in it keeps
  // it there.
  if (fs::is_directory(fs::symlink_status(folder, ec)) && fs::is_empty(folder, ec)) fs::remove(folder, ec);
}

}  // namespace slate::index
