// Fuzz target: any bytes as a learner record. Every statement read writes back as a line that
// reads as the same statement, every input text it holds writes back as itself, the input of
// every lesson in it can be taken for a replay, and the chooser's reading of a learner's progress
// in a course gives a point to continue each lesson from, or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "record/input_log.h"
#include "record/json.h"
#include "record/record_reader.h"
#include "record/replay.h"
#include "shell/lesson_progress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate::record;
  const RecordRead read = ReadRecord(std::string_view(reinterpret_cast<const char*>(data), size));
  for (std::size_t i = 0; i < read.statements.size(); ++i) {
    const Statement& s = read.statements[i].statement;
    const std::string line = FormatStatement(s);
    const RecordRead again = ReadRecord(line);
    if (again.statements.size() != 1 || FormatStatement(again.statements[0].statement) != line) std::abort();
    const InputRead input = DecodeInput(s.input);
    if (input.error.empty()) {
      std::string text;
      for (const TakenInput& in : input.events) AppendInput(text, in);
      if (DecodeInput(text).events.size() != input.events.size()) std::abort();
    }
    std::string problem;
    InputOfLesson(read.statements, i, 1, &problem);
  }
  const std::string learner = read.statements.empty() ? "" : read.statements[0].statement.learner;
  const std::string course = read.statements.empty() ? "" : read.statements[0].statement.course;
  const slate::shell::CourseProgress progress =
      slate::shell::ReadCourseProgress(std::string_view(reinterpret_cast<const char*>(data), size), learner, course);
  for (const auto& [lesson, state] : progress.lessons) {
    (void)slate::shell::LessonStateOf(progress, lesson);
    (void)slate::shell::PointToContinue(progress, lesson);
  }
  return 0;
}
