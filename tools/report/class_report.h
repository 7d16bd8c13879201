// A class's learner records taken together: for every lesson, every learner and every exercise
// of its path, whether it was completed, the answers judged right and wrong, the checks asked
// for, the time spent and the answers picked in their order.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "record/statement.h"

namespace slate::tools::report {

// One answer picked or pair tried, as a report lists it.
struct Answer {
  std::string response;         // the key picked, or the pair "1[.]A"; code-page bytes
  std::optional<bool> success;  // right or wrong, where the lesson judged it
  bool repeated = false;        // picked before: counted no more
};

// What one learner did in one exercise of a lesson (one path entry), over all their runs of it.
struct ExerciseRow {
  int entry = 0;
  record::Exercise exercise = record::Exercise::kNone;
  std::string kind;      // code-page bytes, as the path names it
  std::string argument;
  bool completed = false;
  int right = 0;         // first picks judged right, pairs made
  int wrong = 0;         // first picks judged wrong, pairs tried wrong
  int hints = 0;         // checks asked for
  std::uint64_t time_ms = 0;  // spent in it, over every run
  std::vector<Answer> answers;
};

// A lesson of a course, as the records name it.
struct LessonKey {
  std::string course;  // UTF-8
  std::string lesson;  // code-page bytes
  auto operator<=>(const LessonKey&) const = default;
};

// One learner in one lesson: each exercise by its entry number, and the lesson's own state.
struct LearnerLesson {
  bool completed = false;
  std::uint64_t time_ms = 0;
  std::map<int, ExerciseRow> exercises;
};

// Every lesson, with every learner that has a record of it (by name).
struct ClassReport {
  std::map<LessonKey, std::map<std::string, LearnerLesson>> lessons;
};

// Adds a statement of one learner's record to the report.
void AddStatement(ClassReport& report, const record::Statement& s);

// A name as the lessons give it (code-page bytes) in UTF-8, to be read.
std::string Readable(std::string_view code_page);
// An exercise's name as the report shows it: the argument of its path entry ("D1"), else its
// kind as the path names it.
std::string ExerciseName(const ExerciseRow& row);

// The exercises of a lesson that any learner met, by entry number, for the columns of its table.
std::map<int, ExerciseRow> ExercisesOf(const std::map<std::string, LearnerLesson>& learners);

}  // namespace slate::tools::report
