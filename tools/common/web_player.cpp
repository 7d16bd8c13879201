// The web player's deploy folder.
#include "common/web_player.h"

#include <array>
#include <string_view>
#include <system_error>

#include "lang/words.h"

namespace slate::tools {

using lang::Tr;

namespace {

namespace fs = std::filesystem;

// What a deploy folder holds (its page and player), and what only a build folder holds.
constexpr std::array<std::string_view, 3> kPlayerNeeds = {"index.html", "slate.js", "slate.wasm"};
constexpr std::string_view kBuildMark = "CMakeCache.txt";

}  // namespace

fs::path ProgramFolder() {
  std::error_code ec;
  // If the link cannot be read, `ec` takes the error and the result is an empty path;
  // InstalledWebPlayer then gives the relative path share/slate/web.
  return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

// A program in /usr/local/bin leads to /usr/local/share/slate/web.
fs::path InstalledWebPlayer() { return ProgramFolder().parent_path() / "share" / "slate" / "web"; }

std::string WebPlayerProblem(const fs::path& dir) {
  std::error_code ec;
  // With `ec` these tests do not throw; a folder that cannot be examined is reported as not there.
  if (!fs::is_directory(dir, ec))
    return Tr("the web player is not at %s (make web writes it to build-web/site; name it with --player DIR)",
              dir.string());
  // Comes before the file tests so that a build folder gets this message instead of one about a
  // missing page.
  if (fs::exists(dir / kBuildMark, ec))
    return Tr("%s is a build folder, not the web player's deploy folder (make web writes that to its site/)",
              dir.string());
  for (const std::string_view need : kPlayerNeeds)
    if (!fs::is_regular_file(dir / need, ec))
      return Tr("%s is not the web player's folder: it holds no %s (make web writes it)", dir.string(), need);
  return {};
}

}  // namespace slate::tools
