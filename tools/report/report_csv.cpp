// The class report as comma-separated values.
#include "report/report_csv.h"

#include <cstdio>

namespace slate::tools::report {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kHeader =
    "learner,course,lesson,entry,exercise,kind,completed,right,wrong,hints,time_s\r\n";

// One field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line's end. A name
// that begins like a formula (=, +, -, @) gets a quote mark first, so that a spreadsheet shows it
// rather than runs it.
void AppendField(std::string& out, std::string_view field) {
  std::string text(field);
  if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@')) text.insert(0, "'");
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    out += text;
  } else {
    out += '"';
    for (char c : text) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
}

std::string Seconds(std::uint64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%llu.%03llu", static_cast<unsigned long long>(ms / 1000),
                static_cast<unsigned long long>(ms % 1000));
  return text;
}

}  // namespace

std::string FormatCsv(const ClassReport& report) {
  std::string out(kByteOrderMark);
  out += kHeader;
  for (const auto& [key, learners] : report.lessons) {
    for (const auto& [learner, lesson] : learners) {
      for (const auto& [entry, row] : lesson.exercises) {
        const std::string fields[] = {learner,
                                      key.course,
                                      Readable(key.lesson),
                                      std::to_string(entry),
                                      ExerciseName(row),
                                      std::string(record::ExerciseWord(row.exercise)),
                                      row.completed ? "yes" : "no",
                                      std::to_string(row.right),
                                      std::to_string(row.wrong),
                                      std::to_string(row.hints),
                                      Seconds(row.time_ms)};
        for (std::size_t i = 0; i < std::size(fields); ++i) {
          if (i > 0) out += ',';
          AppendField(out, fields[i]);
        }
        out += "\r\n";
      }
    }
  }
  return out;
}

}  // namespace slate::tools::report
