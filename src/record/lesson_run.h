// The lesson run in progress as a learning platform is told of it (the page's SCORM): where to
// continue it from, how far its answers went, whether it ran to its end.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace slate::record {

struct LessonRun {
  std::string lesson;  // the lesson file, code-page bytes
  // The input (input_log.h) that brings a fresh run of the course to where the lesson is now,
  // and the lengths at which it may be cut, in order, to continue from an earlier point when the
  // whole will not fit where it is kept: the start of each path entry since the lesson began or
  // was resumed, and the end of the replay it was resumed from.
  std::string input;
  std::vector<std::size_t> cuts;
  // Answers judged right and wrong at their first pick (CountedJudgement), through every run of
  // the lesson that a replay brought back.
  int right = 0;
  int wrong = 0;
  bool completed = false;  // the lesson's path ran to its end
};

// The run as one JSON object, for the page:
//   {"lesson":"DEMO.DEF","input":"k13 ...","cuts":[10,52],"right":2,"wrong":1,"completed":false}
std::string FormatLessonRun(const LessonRun& run);

}  // namespace slate::record
