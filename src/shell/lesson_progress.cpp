// The learner's progress where a lesson is picked.
#include "shell/lesson_progress.h"

#include <algorithm>
#include <cctype>

#include "lang/words.h"
#include "shell/lesson_loop.h"
#include "shell/progress.h"

namespace slate::shell {

using lang::Tr;

// LessonFileOf adds ".DEF" to a name without a dot, so "intro" matches a record key "INTRO.DEF"
// but not "INTRO". The sizes are compared first because std::equal reads as many characters of
// `file` as `loaded` has. The casts keep bytes above 127 from reaching toupper as negative values.
bool LoadsLessonFile(std::string_view lesson, std::string_view file) {
  const std::string loaded = LessonFileOf(std::string(lesson));
  return loaded.size() == file.size() && std::equal(loaded.begin(), loaded.end(), file.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

CourseProgress ReadCourseProgress(std::string_view record, std::string_view learner, std::string_view course) {
  CourseProgress progress;
  progress.statements = record::ReadRecord(record).statements;
  // The states are worked out from the statements kept beside them; PointToContinue later hands
  // both to ResumePointOf, so they must come from the same reading.
  progress.lessons = record::LessonStates(progress.statements, learner, course);
  return progress;
}

const record::LessonState* LessonStateOf(const CourseProgress& progress, std::string_view lesson) {
  // A map lookup by key would miss names that differ in letter case or lack the extension, so the
  // entries are compared one by one. The pointer returned points into `progress` and lasts no
  // longer than it.
  for (const auto& [file, state] : progress.lessons) {
    if (LoadsLessonFile(lesson, file)) return &state;
  }
  return nullptr;
}

std::optional<record::ResumePoint> PointToContinue(const CourseProgress& progress, std::string_view lesson) {
  const record::LessonState* state = LessonStateOf(progress, lesson);
  if (state == nullptr || !state->to_continue) return std::nullopt;
  std::string problem;
  return record::ResumePointOf(progress.statements, *state->to_continue, &problem);
}

void MarkLessons(ChooserMenu& menu, const CourseProgress& progress) {
  for (ChooserRow& row : menu.rows) {
    if (row.choice.kind != ChooserChoice::Kind::kLesson) continue;
    const record::LessonState* state = LessonStateOf(progress, row.choice.lesson);
    // A lesson with a point to continue is marked begun even when it is also completed. A row
    // without a state loses any earlier mark.
    row.mark = state == nullptr ? "" : state->to_continue ? Tr("begun") : state->completed ? Tr("done") : "";
  }
}

ChooserMenu ContinueMenu(const std::string& course, const std::string& label, bool back) {
  ChooserMenu menu;
  menu.course = course;
  menu.heading = Tr("You left this lesson before its end");
  menu.notes = {label};
  menu.back = back;
  menu.enter_hint = Tr("Up/Down: choose   Enter: go on");
  // The order matters: OfferToContinue takes row 0 for continuing and any other row for starting
  // afresh. Neither row names a lesson, so only the position tells them apart.
  for (const std::string& words : {Tr("Continue where you left it"), Tr("Start it afresh")}) {
    ChooserRow row;
    row.label = words;
    row.label_direction = LineDirection::kLanguage;
    row.choice.kind = ChooserChoice::Kind::kLesson;
    menu.rows.push_back(std::move(row));
  }
  return menu;
}

ContinueAnswer OfferToContinue(Runtime& rt, const std::string& course, const std::string& label, bool back) {
  const ChooserMenu menu = ContinueMenu(course, label, back);
  // A choice that is neither a row nor leaving shows the same menu again.
  for (;;) {
    const ChooserChoice choice = RunChooser(rt, menu);
    if (choice.kind == ChooserChoice::Kind::kLesson) return choice.row == 0 ? ContinueAnswer::kContinue : ContinueAnswer::kAfresh;
    if (choice.kind == ChooserChoice::Kind::kLeave) return ContinueAnswer::kBack;
  }
}

LineEntry NameEntry(const std::string& course) {
  return LineEntry{course, Tr("Type your name"), Tr("Your progress in the course is kept under it."), Tr("Done"),
                   LineDirection::kOwn, kMaxLearnerNameBytes};
}

}  // namespace slate::shell
