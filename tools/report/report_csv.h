// The class report as a table for spreadsheets: one row per learner and exercise.
#pragma once

#include <string>

#include "report/class_report.h"

namespace slate::tools::report {

// The rows of the report, UTF-8 with a byte-order mark (which spreadsheets read UTF-8 by), a
// header line and one line per learner and exercise, ordered by course, lesson, learner and
// entry. A field that a spreadsheet would take for a formula is kept as text.
std::string FormatCsv(const ClassReport& report);

}  // namespace slate::tools::report
