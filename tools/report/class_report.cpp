// A class's learner records taken together.
#include "report/class_report.h"

#include "text/codepage.h"

namespace slate::tools::report {

namespace {

using record::Verb;

// The row of the exercise a statement is about, made when it is the first word of it.
ExerciseRow& RowOf(LearnerLesson& lesson, const record::Statement& s) {
  ExerciseRow& row = lesson.exercises[s.entry];
  row.entry = s.entry;
  if (s.exercise != record::Exercise::kNone) row.exercise = s.exercise;
  if (!s.kind.empty()) row.kind = s.kind;
  if (!s.argument.empty()) row.argument = s.argument;
  return row;
}

// An answer or a pair: listed, and counted when it was judged and new.
void AddAnswer(ExerciseRow& row, const record::Statement& s) {
  // A pick that a gate, a jump or a redirection took elsewhere gave no response: its key stands.
  row.answers.push_back(Answer{s.response.empty() ? s.key : s.response, s.success, s.repeated});
  if (const std::optional<bool> judged = record::CountedJudgement(s)) ++(*judged ? row.right : row.wrong);
}

}  // namespace

std::string Readable(std::string_view code_page) { return text::EncodeUtf8(text::FromCodePage(code_page)); }

std::string ExerciseName(const ExerciseRow& row) {
  return Readable(row.argument.empty() ? row.kind : row.argument);
}

void AddStatement(ClassReport& report, const record::Statement& s) {
  LearnerLesson& lesson = report.lessons[LessonKey{s.course, s.lesson}][s.learner];
  if (s.entry == 0) {
    if (s.verb == Verb::kCompleted) lesson.completed = true;
    if (s.duration_ms && (s.verb == Verb::kCompleted || s.verb == Verb::kSuspended)) lesson.time_ms += *s.duration_ms;
    return;
  }
  ExerciseRow& row = RowOf(lesson, s);
  switch (s.verb) {
    case Verb::kCompleted:
      row.completed = true;
      [[fallthrough]];
    case Verb::kSuspended:
      row.time_ms += s.duration_ms.value_or(0);
      break;
    case Verb::kAnswered:
      AddAnswer(row, s);
      break;
    case Verb::kAsked:
      ++row.hints;
      break;
    case Verb::kAttempted:
    case Verb::kInteracted:
    case Verb::kResumed:
      break;
  }
}

std::map<int, ExerciseRow> ExercisesOf(const std::map<std::string, LearnerLesson>& learners) {
  std::map<int, ExerciseRow> columns;
  for (const auto& [name, lesson] : learners) {
    for (const auto& [entry, row] : lesson.exercises) {
      ExerciseRow& column = columns[entry];
      column.entry = entry;
      if (column.kind.empty()) {
        column.exercise = row.exercise;
        column.kind = row.kind;
        column.argument = row.argument;
      }
    }
  }
  return columns;
}

}  // namespace slate::tools::report
