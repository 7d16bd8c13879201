// What the learner record says of a course's lessons where the learner picks one: the chooser's
// marks (a lesson done, a lesson begun and left before its end), the offer to continue a lesson
// where the learner left it or to start it afresh, and the point it is continued from.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime_fwd.h"
#include "record/record_reader.h"
#include "record/replay.h"
#include "record/resume_point.h"
#include "shell/chooser.h"
#include "shell/path_entry.h"

namespace slate::shell {

// A learner's progress in a course, as the record tells it.
struct CourseProgress {
  std::vector<record::RecordLine> statements;
  std::map<std::string, record::LessonState> lessons;  // by lesson file, as the record names it
};

// The progress of `learner` in `course` that the record's text `record` holds; the lines that
// are no statements are passed over (the report says them).
CourseProgress ReadCourseProgress(std::string_view record, std::string_view learner, std::string_view course);

// Whether the lesson name `lesson` loads the lesson file `file` (letter case aside, as the
// course's names are matched).
bool LoadsLessonFile(std::string_view lesson, std::string_view file);

// The state of the lesson a name loads (letter case aside), when the record holds one.
const record::LessonState* LessonStateOf(const CourseProgress& progress, std::string_view lesson);

// The point to continue the lesson a name loads from, when the learner left its last run before
// its end; nothing otherwise.
std::optional<record::ResumePoint> PointToContinue(const CourseProgress& progress, std::string_view lesson);

// The menu's lesson rows marked: "begun" for a lesson left before its end, else "done" for one
// whose path ran to its end.
void MarkLessons(ChooserMenu& menu, const CourseProgress& progress);

// What the learner answers the offer to continue.
enum class ContinueAnswer { kContinue, kAfresh, kBack };

// The offer to continue the lesson `label` of the course `course` as the chooser shows it: the
// lesson's label under the heading, "continue" on the first row and "afresh" on the second; Esc
// goes back (`back`) or leaves.
ChooserMenu ContinueMenu(const std::string& course, const std::string& label, bool back);

// Offers to continue the lesson `label` (as the chooser shows it) of the course `course` where
// the learner left it, or to start it afresh; Esc goes back (or, when `back` is false, leaves).
ContinueAnswer OfferToContinue(Runtime& rt, const std::string& course, const std::string& label, bool back);

// The line the learner's name is typed into on the chooser of the course `course`: read the
// way the name's own letters go, at most as long as a learner's name may be.
LineEntry NameEntry(const std::string& course);

}  // namespace slate::shell
