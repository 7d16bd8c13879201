// The checker's scan of a file's text: the lines the player reads differently from how they look,
// and each fixed capacity the file exceeds, read line by line as the loader reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "check/report.h"

namespace slate::check {

// An FRA line and the slot it declares.
struct FraLine {
  int slot = 0;
  int line = 0;
};

// What the scan notes beyond its findings.
struct FileScan {
  int pat_line = 0;              // the last PAT line, 0 when none
  int pat_column = 0;            // where its path begins, after its "="
  std::vector<FraLine> fra_lines;  // the FRA lines for slots 1 to 15, in file order
  bool foreign_text = false;     // its Hebrew is in UTF-8 or Windows-1255, not in the code page
};

// Where the file goes: the windows already in the table and the capacity of its line store.
struct ScanPlace {
  int windows_before = 0;
  std::size_t capacity = 0;
  bool shared = false;   // the shared definitions file, whose PAT line has no effect
  int include_line = 0;  // the line the include search reads, 0 when it reads none of this file
  // A name for the file's text beside it that no file of the course has (as findings name
  // files), for the commands that convert a file written in another code page.
  std::string text_name;
};

// Scans the file `file` (as findings name it) and adds its findings to the report.
FileScan ScanFile(Report& report, const std::string& file, std::span<const std::uint8_t> bytes, ScanPlace place);

}  // namespace slate::check
