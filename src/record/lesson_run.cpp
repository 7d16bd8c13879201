// The lesson run as the page reads it.
#include "record/lesson_run.h"

#include "record/json.h"

namespace slate::record {

std::string FormatLessonRun(const LessonRun& run) {
  std::string out = "{\"lesson\":";
  // The lesson's name is code-page bytes, so AppendJsonText would turn its Hebrew letters into
  // U+FFFD.
  AppendJsonCodePage(out, run.lesson);
  out += ",\"input\":";
  AppendJsonText(out, run.input);
  out += ",\"cuts\":[";
  // Each cut is a byte length of run.input before JSON escaping; no cuts give an empty array.
  for (std::size_t i = 0; i < run.cuts.size(); ++i) out += (i > 0 ? "," : "") + std::to_string(run.cuts[i]);
  out += "],\"right\":" + std::to_string(run.right) + ",\"wrong\":" + std::to_string(run.wrong);
  out += std::string(",\"completed\":") + (run.completed ? "true" : "false") + "}";
  return out;
}

}  // namespace slate::record
