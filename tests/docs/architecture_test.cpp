// The map of the house against the house: every include of src/ and tools/ points down the
// floors the map's table gives, no file reaches itself through its includes, and only the
// backends' own folders name their libraries.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace slate::docs {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = SLATE_SOURCE_DIR;

// A folder (or a file) of the map's table and its floor.
struct Place {
  std::string path;  // relative to the source tree: "src/defs/", "src/main.cpp", "tools/"
  int floor = 0;
};

// The places of the table under "Layers, bottom to top": each row's floor, and every name in
// backquotes in its second column.
std::vector<Place> FloorsOfTheMap() {
  std::ifstream in(kSource / "docs" / "architecture.md");
  std::vector<Place> places;
  bool in_table = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) in_table = line == "## Layers, bottom to top";
    if (!in_table || line.rfind("| ", 0) != 0) continue;
    const std::size_t second = line.find('|', 1);
    const std::size_t third = second == std::string::npos ? second : line.find('|', second + 1);
    if (third == std::string::npos) continue;
    int floor = 0;
    try {
      floor = std::stoi(line.substr(1, second - 1));
    } catch (const std::exception&) {
      continue;  // the header row and its rule
    }
    const std::string folders = line.substr(second + 1, third - second - 1);
    for (std::size_t open = folders.find('`'); open != std::string::npos; open = folders.find('`', open + 1)) {
      const std::size_t close = folders.find('`', open + 1);
      if (close == std::string::npos) break;
      places.push_back(Place{folders.substr(open + 1, close - open - 1), floor});
      open = close;
    }
  }
  return places;
}

// The place a file of the tree belongs to: the longest path of the map it lies under. A path
// ending in "*/" stands for each folder there that no longer path names, each a place of its own.
std::optional<Place> PlaceOf(const std::vector<Place>& places, const std::string& file) {
  std::optional<Place> best;
  std::size_t best_length = 0;
  for (const Place& place : places) {
    std::string path = place.path;
    if (path.size() >= 2 && path.compare(path.size() - 2, 2, "*/") == 0) {
      path.resize(path.size() - 2);
      const std::size_t slash = file.find('/', path.size());
      if (file.rfind(path, 0) != 0 || slash == std::string::npos) continue;
      path = file.substr(0, slash + 1);
    }
    const bool under = path.back() == '/' ? file.rfind(path, 0) == 0 : file == path;
    // A named folder wins over the "*/" that also covers it.
    const std::size_t length = place.path.size();
    if (under && (!best || length > best_length)) {
      best = Place{path, place.floor};
      best_length = length;
    }
  }
  return best;
}

// The source files of src/ and tools/, relative to the tree.
std::vector<std::string> SourceFiles() {
  std::vector<std::string> files;
  for (const char* root : {"src", "tools"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kSource / root)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
        files.push_back(fs::relative(entry.path(), kSource).generic_string());
      }
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The names a file includes in quotes, and in angle brackets.
struct Includes {
  std::vector<std::string> quoted;
  std::vector<std::string> angled;
};
Includes IncludesOf(const std::string& file) {
  std::ifstream in(kSource / file);
  Includes out;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#include ", 0) != 0 || line.size() < 12) continue;
    const char open = line[9];
    const std::size_t close = line.find(open == '"' ? '"' : '>', 10);
    if (close == std::string::npos) continue;
    (open == '"' ? out.quoted : out.angled).push_back(line.substr(10, close - 10));
  }
  return out;
}

// The file of the tree a quoted include names: the build's include folders are src/ and tools/.
std::string Resolve(const std::string& name) {
  for (const char* root : {"src/", "tools/"}) {
    if (fs::is_regular_file(kSource / (root + name))) return root + name;
  }
  return {};
}

TEST(ArchitectureTest, TheMapGivesEveryFileOfTheHouseAFloor) {
  const std::vector<Place> places = FloorsOfTheMap();
  ASSERT_GT(places.size(), 10u) << "the table of floors was not found";
  for (const std::string& file : SourceFiles()) EXPECT_TRUE(PlaceOf(places, file).has_value()) << file;
}

// A file includes files of its own place or of a lower floor: never a higher one, never
// another place of the same floor (so one backend never reaches into another).
TEST(ArchitectureTest, EveryIncludePointsDownTheFloors) {
  const std::vector<Place> places = FloorsOfTheMap();
  for (const std::string& file : SourceFiles()) {
    const std::optional<Place> from = PlaceOf(places, file);
    if (!from) continue;
    for (const std::string& name : IncludesOf(file).quoted) {
      const std::string target = Resolve(name);
      const std::optional<Place> to = target.empty() ? std::nullopt : PlaceOf(places, target);
      if (!to || to->path == from->path) continue;
      EXPECT_LT(to->floor, from->floor) << file << " (" << from->path << ", floor " << from->floor << ") includes "
                                        << target << " (" << to->path << ", floor " << to->floor << ")";
    }
  }
}

// Following includes never leads back to where it started.
TEST(ArchitectureTest, NoFileReachesItselfThroughItsIncludes) {
  std::map<std::string, std::vector<std::string>> graph;
  for (const std::string& file : SourceFiles()) {
    for (const std::string& name : IncludesOf(file).quoted) {
      if (const std::string target = Resolve(name); !target.empty()) graph[file].push_back(target);
    }
  }
  std::map<std::string, int> state;  // 1 on the path being followed, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& file) {
    state[file] = 1;
    path.push_back(file);
    for (const std::string& next : graph[file]) {
      if (state[next] == 1) {
        ADD_FAILURE() << "an include circle: " << [&] {
          std::string circle;
          for (auto at = std::find(path.begin(), path.end(), next); at != path.end(); ++at) circle += *at + " -> ";
          return circle + next;
        }();
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[file] = 2;
  };
  for (const auto& [file, targets] : graph) {
    if (state[file] == 0) visit(file);
  }
}

// SDL appears only in the SDL backend's folder and emscripten only in the browser backend's and
// the browser build's programs (src/web_*.cpp), and
// nothing between the backends and the programs includes a file of a backend (the browser
// player's entry tells the page through its backend).
TEST(ArchitectureTest, OnlyABackendsFolderNamesItsLibraryOrItsHeaders) {
  const std::vector<Place> places = FloorsOfTheMap();
  const std::optional<Place> programs = PlaceOf(places, "src/main.cpp");
  const std::optional<Place> backends = PlaceOf(places, "src/platform/sdl/module.cpp");
  ASSERT_TRUE(programs && backends);
  struct Library {
    std::vector<std::string> homes;    // the paths it may appear under
    std::vector<std::string> headers;  // the angled includes that are the library's
  };
  const Library libraries[] = {{{"src/platform/sdl/"}, {"SDL.h", "SDL2/"}},
                               {{"src/platform/web/", "src/web_"}, {"emscripten"}}};
  for (const std::string& file : SourceFiles()) {
    const Includes includes = IncludesOf(file);
    for (const Library& library : libraries) {
      const auto at_home = [&](const std::string& home) { return file.rfind(home, 0) == 0; };
      if (std::any_of(library.homes.begin(), library.homes.end(), at_home)) continue;
      for (const std::string& name : includes.angled) {
        for (const std::string& own : library.headers) EXPECT_NE(name.rfind(own, 0), 0u) << file << " includes <" << name << ">";
      }
    }
    const std::optional<Place> from = PlaceOf(places, file);
    if (!from || from->floor <= backends->floor || from->floor >= programs->floor) continue;
    for (const std::string& name : includes.quoted) {
      const std::string target = Resolve(name);
      const std::optional<Place> to = target.empty() ? std::nullopt : PlaceOf(places, target);
      EXPECT_FALSE(to && to->floor == backends->floor) << file << " includes " << target;
    }
  }
}

}  // namespace
}  // namespace slate::docs
