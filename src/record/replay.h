// The input a learner record keeps of a lesson, as a replay takes it: what was taken before the
// lesson began, and in the lesson up to the start of one of its path entries. Replayed in order
// as an input script, it brings the player to where the learner was (the player is
// deterministic, and every wait it makes ends on input alone).
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record/input_log.h"
#include "record/record_reader.h"
#include "record/resume_point.h"

namespace slate::record {

struct LessonInput {
  std::vector<TakenInput> lead_in;  // taken before the lesson began (its opening, a chooser)
  std::vector<TakenInput> lesson;   // taken in the lesson, up to the entry asked for
  std::string pointer;              // the pointer when the lesson began, "X,Y" in mouse units
};

// Whether the statement begins a lesson run: a lesson begun ("attempted"), or one continued
// where it was left ("resumed", whose input brings a fresh run there).
bool BeginsALesson(const Statement& s);

// For the lesson run that statements[first] begins (its "attempted" or "resumed" line): the input
// up to the start of path entry `entry` (what was taken before its "attempted" line), or for 0,
// or an entry the run never reached, all the input the record holds of the run. The run's lines
// are those of the same learner and lesson that follow, up to the learner's next lesson.
// Nothing, with `problem` set, when statements[first] begins no lesson or an input text is bad.
std::optional<LessonInput> InputOfLesson(std::span<const RecordLine> statements, std::size_t first, int entry,
                                         std::string* problem);

// The point from which to continue the lesson run that statements[first] begins: its lesson, and
// all the input the record holds of the run, after what took the run through the course's opening
// (what was taken before the lesson, or, for a lesson another one led to, PassTheOpening).
// Nothing, with `problem` set, as InputOfLesson.
std::optional<ResumePoint> ResumePointOf(std::span<const RecordLine> statements, std::size_t first,
                                         std::string* problem);

// What a record says of one lesson for one learner: whether its path was ever run to its end,
// and the lesson run to continue, when the last one was left before its end.
struct LessonState {
  bool completed = false;
  std::optional<std::size_t> to_continue;  // the index of that run's "attempted" line
};

// The state of every lesson of `course` that `learner` began, by lesson file, as a chooser
// shows them (its completed marks) and offers to continue one (InputOfLesson of to_continue).
std::map<std::string, LessonState> LessonStates(std::span<const RecordLine> statements, std::string_view learner,
                                                std::string_view course);

}  // namespace slate::record
