// The course browser: the player's own screens for finding a course to open, from the places
// the learner has (the demo course, the courses opened last, the home folder, mounted media,
// a typed path) down through the folders under them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "core/runtime_fwd.h"
#include "shell/chooser.h"
#include "shell/places.h"

namespace slate::shell {

// A folder's menu shows at most this many of its folders: the rest is said in a note.
inline constexpr std::size_t kMaxFolderRows = 500;

// The browser's first menu: a row for each place, and one to type a path; the course opened
// last is highlighted, else the demo course.
ChooserMenu PlacesMenu(const Places& places);

// The menu of a folder: a row up to the folder above it, then the courses in it (each opens),
// then the other folders in it (each shows what it holds), by name; hidden folders are left out.
ChooserMenu FolderMenu(const std::filesystem::path& folder);

// Runs the browser from its places until the learner opens a course, whose folder it gives, or
// leaves it (Esc on the places), which gives nothing. `note` is said on the places (why the
// browser came up); `back` says that Esc returns to a screen before the browser.
std::optional<std::filesystem::path> BrowseForCourse(Runtime& rt, const Places& places, const std::string& note,
                                                     bool back);

}  // namespace slate::shell
