// The class report as an HTML page.
#include "report/report_html.h"

#include <cstdio>

#include "common/html_text.h"
#include "lang/language.h"
#include "lang/words.h"

namespace slate::tools::report {

namespace {

using lang::Tr;

// FormatHtml puts this text into the style element unescaped, so it must stay free of "<" and "&"
// for the page to remain well-formed XML. The sheet uses start and inline-end instead of left and
// right, so the page's dir attribute alone turns the layout round for a right-to-left language.
constexpr std::string_view kStyle = R"(body { font-family: "DejaVu Sans", Arial, sans-serif; margin: 1em; color: #000; background: #fff; }
h1 { font-size: 1.5em; }
h2 { font-size: 1.2em; margin-top: 1.5em; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 1px solid #444; padding: 0.3em 0.5em; vertical-align: top; text-align: start; }
thead th { background: #e8e8e8; }
ol.answers { margin: 0.3em 0 0; padding: 0; list-style: none; }
ol.answers li { display: inline-block; margin-inline-end: 0.8em; white-space: nowrap; }
.right { color: #005a00; }
.wrong { color: #a00000; }
.again { color: #555; }
.state { font-weight: bold; }
@page { size: A4 landscape; margin: 1cm; }
@media print { section { break-inside: auto; } tr { break-inside: avoid; } thead { display: table-header-group; } }
)";

// Appends `text` (UTF-8) with the characters that mean something in HTML written as references.
void AppendEscaped(std::string& out, std::string_view text) { out += EscapeHtml(text); }

// A name isolated from the text around it, so that a Latin name reads right in a Hebrew page.
std::string Isolated(std::string_view text) {
  // Takes raw text: the escaping happens here, inside the element, so a caller that escaped first
  // would show the references themselves.
  std::string out = "<bdi>";
  AppendEscaped(out, text);
  out += "</bdi>";
  return out;
}

// What kind of exercise an entry runs, in the run's language.
std::string KindWord(record::Exercise exercise) {
  switch (exercise) {
    case record::Exercise::kPresentation: return Tr("presentation");
    case record::Exercise::kNumbered: return Tr("numbered exercise");
    case record::Exercise::kData: return Tr("data exercise");
    case record::Exercise::kMatching: return Tr("matching exercise");
    case record::Exercise::kNone: break;
  }
  // Reached by kNone, and by a value outside the enumeration; the column heading then has nothing
  // under the exercise's name.
  return {};
}

// Minutes and seconds: "0:07", "12:30".
std::string Clock(std::uint64_t ms) {
  // Rounding to the nearest second comes before the split into minutes, so 59500 ms becomes 60
  // seconds and reads "1:00", not "0:60". Minutes do not roll over into hours: 3600000 ms reads
  // "60:00".
  const std::uint64_t seconds = (ms + 500) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(seconds / 60),
                static_cast<unsigned long long>(seconds % 60));
  return text;
}

// An answer as the learner saw it: the key picked, or a pair written as the lesson names it
// (destination letter, then source digit: "A1").
std::string AnswerText(const Answer& a) {
  // A pair is stored source first, with "[.]" between the halves. For "1[.]A" the separator is at
  // 1, the text from 1 + 3 is "A" and the text before it "1", which gives "A1". A response without
  // the separator is a single key.
  const std::size_t sep = a.response.find("[.]");
  if (sep == std::string::npos) return Readable(a.response);
  return Readable(a.response.substr(sep + 3)) + Readable(a.response.substr(0, sep));
}

void AppendAnswer(std::string& out, const Answer& a) {
  // The success field has three states: absent means the answer was not judged, otherwise it holds
  // the verdict. A repeated answer takes the "again" look whatever its verdict, and an unjudged
  // one gets no class at all.
  const char* look = a.repeated ? "again" : !a.success ? "" : *a.success ? "right" : "wrong";
  out += *look != 0 ? std::string("<li class=\"") + look + "\">" : std::string("<li>");
  out += Isolated(AnswerText(a));
  if (a.success) {
    const std::string word = *a.success ? Tr("right") : Tr("wrong");
    // The tick or cross is only a sign, so the word goes into the label for screen readers. A
    // repeated answer that was judged gets its sign too, before the "(again)" below.
    out += " <span role=\"img\" aria-label=\"";
    AppendEscaped(out, word);
    out += *a.success ? "\">\u2713</span>" : "\">\u2717</span>";
  }
  if (a.repeated) {
    out += " (";
    AppendEscaped(out, Tr("again"));
    out += ")";
  }
  out += "</li>";
}

void AppendExerciseCell(std::string& out, const ExerciseRow* row) {
  out += "<td>";
  // Null means that this learner has no row for the column's exercise. The cell is still written,
  // with a dash, to keep the later cells under their own headings.
  if (row == nullptr) {
    out += "\u2014</td>";
    return;
  }
  out += "<span class=\"state\">";
  AppendEscaped(out, row->completed ? Tr("completed") : Tr("not completed"));
  out += "</span><br/>";
  AppendEscaped(out, Tr("right %d, wrong %d, hints %d, time %s", row->right, row->wrong, row->hints, Clock(row->time_ms)));
  bool any = false;
  for (const Answer& a : row->answers) {
    // The list is opened at the first answer, so an exercise without answers leaves no empty list
    // in the cell.
    if (!any) out += "<ol class=\"answers\">";
    any = true;
    AppendAnswer(out, a);
  }
  if (any) out += "</ol>";
  out += "</td>";
}

void AppendLesson(std::string& out, const LessonKey& key, const std::map<std::string, LearnerLesson>& learners) {
  // The columns are worked out from all the learners of the lesson together. The heading and each
  // learner's row then walk this same map, which is what keeps the cells in line.
  const std::map<int, ExerciseRow> columns = ExercisesOf(learners);
  out += "<section>\n<h2>" + Isolated(key.course) + " \u2014 " + Isolated(Readable(key.lesson)) + "</h2>\n<table>\n";
  out += "<thead><tr><th scope=\"col\">";
  AppendEscaped(out, Tr("Learner"));
  out += "</th><th scope=\"col\">";
  AppendEscaped(out, Tr("Lesson"));
  out += "</th>";
  for (const auto& [entry, column] : columns) {
    out += "<th scope=\"col\">" + Isolated(ExerciseName(column)) + "<br/>";
    AppendEscaped(out, KindWord(column.exercise));
    out += "</th>";
  }
  out += "</tr></thead>\n<tbody>\n";
  for (const auto& [learner, lesson] : learners) {
    out += "<tr><th scope=\"row\">" + Isolated(learner) + "</th><td><span class=\"state\">";
    AppendEscaped(out, lesson.completed ? Tr("completed") : Tr("not completed"));
    out += "</span><br/>";
    AppendEscaped(out, Tr("time %s", Clock(lesson.time_ms)));
    out += "</td>";
    for (const auto& [entry, column] : columns) {
      // Looked up by entry, not by position, since a learner may have done only some of the
      // lesson's exercises.
      const auto found = lesson.exercises.find(entry);
      AppendExerciseCell(out, found == lesson.exercises.end() ? nullptr : &found->second);
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n</section>\n";
}

}  // namespace

std::string FormatHtml(const ClassReport& report) {
  const lang::Language language = lang::CurrentLanguage();
  const std::string code(lang::Code(language));
  const char* dir = lang::WritingDirection(language) == lang::Direction::kRightToLeft ? "rtl" : "ltr";
  // The language is given twice, as lang for HTML and as xml:lang for XML. For the same reason
  // empty elements are closed with a slash here and in the cells.
  std::string out = "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"" + code + "\" xml:lang=\"" +
                    code + "\" dir=\"" + dir + "\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>";
  AppendEscaped(out, Tr("Class report"));
  out += "</title>\n<style>\n";
  out += kStyle;
  out += "</style>\n</head>\n<body>\n<main>\n<h1>";
  AppendEscaped(out, Tr("Class report"));
  out += "</h1>\n";
  if (report.lessons.empty()) {
    out += "<p>";
    AppendEscaped(out, Tr("The records hold no lesson."));
    out += "</p>\n";
  }
  for (const auto& [key, learners] : report.lessons) AppendLesson(out, key, learners);
  out += "</main>\n</body>\n</html>\n";
  return out;
}

}  // namespace slate::tools::report
