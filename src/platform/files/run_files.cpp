// Telling the files of a run apart.
#include "platform/files/run_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "lang/words.h"

namespace slate::platform {

using lang::Tr;

namespace {

// The noted entry that `key` is, or nothing.
template <typename Noted, typename Key>
const Noted* Find(const std::vector<Noted>& noted, const Key& key) {
  // The pointer leads into the vector and holds only until something is added to it; the callers
  // use it at once.
  const auto it = std::find_if(noted.begin(), noted.end(), [&](const Noted& n) { return n.key == key; });
  return it == noted.end() ? nullptr : &*it;
}

WriteResult Refused(const std::filesystem::path& output, const std::string& what) {
  return WriteResult{WriteFailure::kRefusedTarget, output.string() + ": " + what};
}

}  // namespace

std::optional<RunFiles::Key> RunFiles::KeyOf(const std::filesystem::path& path, DashTarget dash) {
  // Having no key means that there is nothing to compare: the checks then succeed and the Add
  // methods note nothing.
  if (path.empty() || IsStreamTarget(path, dash)) return std::nullopt;
  struct stat st {};
  // stat follows symbolic links, so a link and the file it leads to get the same key.
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    return Key{st.st_dev, st.st_ino, {}};
  }
  // Only a missing file goes on to be keyed by its directory; any other error gives no key.
  if (errno != ENOENT) return std::nullopt;
  // A bare name such as "a" has an empty parent, which stat cannot look up, so "." stands in for
  // it. "a" and "./a" then both get the current directory's inode and the name "a".
  const std::filesystem::path parent = path.parent_path();
  struct stat dir {};
  if (::stat((parent.empty() ? std::filesystem::path(".") : parent).c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode))
    return std::nullopt;
  return Key{dir.st_dev, dir.st_ino, path.filename().string()};
}

void RunFiles::AddInput(const std::filesystem::path& path) {
  const std::optional<Key> key = KeyOf(path, DashTarget::kFileNamedDash);
  // Only a file that is there is read; the same file read again is noted once.
  if (!key || !key->name.empty() || Find(inputs_, *key)) return;
  inputs_.push_back(Noted{*key, path});
}

WriteResult RunFiles::InputClashOf(const Key& key, const std::filesystem::path& output) const {
  if (const Noted* input = Find(inputs_, key))
    return Refused(output, Tr("is the input %s of this run too; an output never replaces an input", input->path.string()));
  return {};
}

WriteResult RunFiles::ClashOf(const Key& key, const std::filesystem::path& output) const {
  // Inputs are tried first, so a file noted on both sides is reported as the input.
  if (WriteResult input = InputClashOf(key, output); !input.ok()) return input;
  if (const Noted* other = Find(outputs_, key))
    return Refused(output, Tr("is the output %s of this run too; two outputs cannot share a file", other->path.string()));
  return {};
}

WriteResult RunFiles::InputClash(const std::filesystem::path& output, DashTarget dash) const {
  const std::optional<Key> key = KeyOf(output, dash);
  // The key is handed on rather than worked out again, so one call judges one state of the disk.
  return key ? InputClashOf(*key, output) : WriteResult{};
}

WriteResult RunFiles::Clash(const std::filesystem::path& output, DashTarget dash) const {
  const std::optional<Key> key = KeyOf(output, dash);
  return key ? ClashOf(*key, output) : WriteResult{};
}

// The output's key is taken once, for the check and the note alike.
WriteResult RunFiles::AddOutput(const std::filesystem::path& output, DashTarget dash) {
  const std::optional<Key> key = KeyOf(output, dash);
  // A stream succeeds without being noted, so several outputs may name the same one.
  if (!key) return {};
  WriteResult clash = ClashOf(*key, output);
  // A refused output is not noted and so cannot clash with later ones. Adding an accepted file a
  // second time is refused, since it then matches its own entry.
  if (clash.ok()) outputs_.push_back(Noted{*key, output});
  return clash;
}

}  // namespace slate::platform
