// The checker over a whole course, on a headless player of its own.
#include "check/verdict.h"

#include "check/checker.h"
#include "core/runtime.h"
#include "platform/files/course_dir.h"
#include "platform/files/exit.h"
#include "platform/machine/headless.h"
#include "platform/files/trace.h"
#include "shell/course_list.h"

namespace slate::check {

// Runs the checker with every lesson the course lists, then takes the findings from the report.
Verdict CheckCourse(const platform::CourseDir& dir, const std::string& shown_dir) {
  Options o;
  // Findings name files from here; "." stands in for an empty name, and dir_given keeps the two
  // cases apart.
  o.dir = shown_dir.empty() ? "." : shown_dir;
  o.dir_given = !shown_dir.empty();
  for (const shell::LessonEntry& lesson : shell::ListLessons(dir)) o.lessons.push_back(lesson.name);
  platform::Trace trace;
  platform::HeadlessPlatform plat(trace);
  Runtime rt(plat, dir, trace);
  Report report;
  Checker checker(o, rt, report);
  checker.Run();
  Verdict verdict;
  verdict.findings = report.Final();
  verdict.files = report.FileCount();
  // The conditional picks one of the two counters and ++ raises it, so warnings that Final()
  // dropped are not counted.
  for (const Finding& f : verdict.findings) (f.severity == Severity::kError ? verdict.errors : verdict.warnings)++;
  return verdict;
}

}  // namespace slate::check
