// Fuzz target: any bytes as a learner record handed in to slate-report, read twice over (as
// two learners' records), taken into the class report and written as its CSV and HTML pages.
// A record of strangers' bytes must neither crash the report nor break out of a cell.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "record/record_reader.h"
#include "report/class_report.h"
#include "report/report_csv.h"
#include "report/report_html.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate;
  const record::RecordRead read = record::ReadRecord(std::string_view(reinterpret_cast<const char*>(data), size));
  tools::report::ClassReport report;
  for (int copy = 0; copy < 2; ++copy)
    for (const record::RecordLine& line : read.statements) {
      record::Statement s = line.statement;
      if (copy == 1) s.learner += "-2";
      tools::report::AddStatement(report, s);
    }
  const std::string csv = tools::report::FormatCsv(report);
  const std::string html = tools::report::FormatHtml(report);
  // The page's markup is the report's own: a record gives it no element of its own.
  if (html.find("<script") != std::string::npos) std::abort();
  return 0;
}
