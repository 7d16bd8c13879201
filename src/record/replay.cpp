// The input of a lesson run, taken from its record.
#include "record/replay.h"

#include "lang/words.h"

namespace slate::record {

// Turns a learner record's lines back into input to replay and into the state of each lesson.
// InputOfLesson walks forward from a beginning line, putting that line's own input in lead_in and
// the following lines' in lesson; ResumePointOf joins the two into one script, and LessonStates
// finds the index to start either from. All of them rest on the test here: a run begins at an
// attempted or resumed statement with entry 0, since a higher entry marks an exercise of the path.
bool BeginsALesson(const Statement& s) {
  return (s.verb == Verb::kAttempted || s.verb == Verb::kResumed) && s.entry == 0;
}

namespace {

// Appends the events of one line's input text to `to`; false, with `problem`, when it is bad.
bool TakeInput(const RecordLine& line, std::vector<TakenInput>& to, std::string* problem) {
  const InputRead read = DecodeInput(line.statement.input);
  if (!read.error.empty()) {
    *problem = lang::Tr("line %d: the input %s", line.line, read.error);
    return false;
  }
  to.insert(to.end(), read.events.begin(), read.events.end());
  return true;
}

}  // namespace

std::optional<LessonInput> InputOfLesson(std::span<const RecordLine> statements, std::size_t first, int entry,
                                         std::string* problem) {
  if (first >= statements.size() || !BeginsALesson(statements[first].statement)) {
    *problem = lang::Tr("no lesson begins there");
    return std::nullopt;
  }
  const Statement& start = statements[first].statement;
  LessonInput input;
  input.pointer = start.pointer;
  // A statement carries the input taken since the one before it, so the beginning line's input
  // came before the lesson.
  if (!TakeInput(statements[first], input.lead_in, problem)) return std::nullopt;
  for (std::size_t i = first + 1; i < statements.size(); ++i) {
    const Statement& s = statements[i].statement;
    if (s.learner != start.learner || s.course != start.course) continue;
    // Tested before the lesson's name, so that starting a different lesson ends the run too,
    // instead of being skipped as a foreign line.
    if (BeginsALesson(s)) break;
    if (s.lesson != start.lesson) continue;
    if (!TakeInput(statements[i], input.lesson, problem)) return std::nullopt;
    // The line's input is already taken at this point, because it led up to the entry. For entry
    // 2, the input of the "attempted" line of entry 2 is the last one in.
    if (entry > 0 && s.verb == Verb::kAttempted && s.entry == entry) break;
  }
  return input;
}

std::optional<ResumePoint> ResumePointOf(std::span<const RecordLine> statements, std::size_t first,
                                         std::string* problem) {
  std::optional<LessonInput> input = InputOfLesson(statements, first, 0, problem);
  if (!input) return std::nullopt;
  ResumePoint point;
  point.lesson = statements[first].statement.lesson;
  point.input = input->lead_in.empty() ? PassTheOpening(input->pointer) : std::move(input->lead_in);
  point.input.insert(point.input.end(), input->lesson.begin(), input->lesson.end());
  return point;
}

std::map<std::string, LessonState> LessonStates(std::span<const RecordLine> statements, std::string_view learner,
                                                std::string_view course) {
  std::map<std::string, LessonState> states;
  for (std::size_t i = 0; i < statements.size(); ++i) {
    const Statement& s = statements[i].statement;
    if (s.learner != learner || s.course != course || s.entry != 0) continue;
    LessonState& state = states[s.lesson];
    // A later beginning replaces an earlier one, and completing clears it while the completed mark
    // stays. Attempted at 3, completed at 9 and resumed at 12 gives completed with to_continue 12.
    if (BeginsALesson(s)) state.to_continue = i;
    if (s.verb == Verb::kCompleted) {
      state.completed = true;
      state.to_continue.reset();
    }
  }
  return states;
}

}  // namespace slate::record
