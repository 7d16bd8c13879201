// One course of the site: what its card and its page show, and the work that finds it out (the
// playable course file, the lessons and their titles, the checker's verdict, the opening
// picture as the player shows it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "index/sources.h"

namespace slate::index {

// What the checker made of a course, and whether it could be played at all.
enum class Verdict { kClean, kWarnings, kErrors, kBroken };

struct Lesson {
  std::string name;   // as the command line names it
  std::string title;  // LessonTitle, in UTF-8 reading order
};

// Everything a card and a course page say, all text in UTF-8.
struct Card {
  std::string id;
  std::string name;         // the folder's or course file's name
  std::string course_file;  // the site's course file of it, below the site (CourseFileOf)
  std::string relative;     // its place in the archive
  Verdict verdict = Verdict::kBroken;
  std::string problem;  // kBroken: why the course cannot be played
  std::vector<Lesson> lessons;
  std::size_t errors = 0;
  std::size_t warnings = 0;
  std::vector<std::string> findings;  // as slate-check prints them, in its order
  std::uint64_t bytes = 0;            // the course's size as the archive holds it
  std::size_t files = 0;
  std::vector<std::string> skipped;  // names left out of the course file
  bool thumbnail = false;
};

// Where the site's parts go and what makes them.
struct Site {
  std::filesystem::path out;
  std::filesystem::path player_program;  // the slate program, which takes the opening shots
};

// The site's files of a course, below the site's folder. The course file is in a folder of its
// own under the course's name, which the page shows as the course's name.
std::string CourseFileOf(const std::string& id, const std::string& name);
std::string ThumbnailOf(const std::string& id);
std::string CoursePageOf(const std::string& id);
std::string CardFileOf(const std::string& id);

// Indexes one course: writes its course file and its thumbnail into the site, and gives its card.
// A course that cannot be read gives a card that says why; nothing of the archive is written.
Card IndexCourse(const Source& source, const Site& site);

}  // namespace slate::index
