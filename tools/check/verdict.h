// The checker run over a whole course, as the programs that take courses in bulk (slate-pack,
// slate-index) need it: every lesson the course lists, and the findings counted.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "check/report.h"

namespace slate::platform {
class CourseDir;
}

namespace slate::check {

// What the checker said of a course.
struct Verdict {
  std::size_t errors = 0;
  std::size_t warnings = 0;
  std::vector<Finding> findings;  // every finding kept, in the order slate-check prints them
  std::size_t files = 0;          // the files read
};

// Checks the course as `slate-check --dir DIR LESSON...` does with every lesson of the course
// named; findings name files below `shown_dir` when it is not empty, else as the course names them.
Verdict CheckCourse(const platform::CourseDir& dir, const std::string& shown_dir);

}  // namespace slate::check
