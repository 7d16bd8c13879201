// The class report as a page to read and print: a table per lesson, a row per learner, and for
// every exercise whether it was completed, its counts and each answer picked, in the language
// (and its direction) of the run.
#pragma once

#include <string>

#include "report/class_report.h"

namespace slate::tools::report {

// The whole page: HTML that is also well-formed XML (so that an XML parser can hold it), with
// its own style for the screen and for print.
std::string FormatHtml(const ClassReport& report);

}  // namespace slate::tools::report
